#pragma once

// A small reader of the resources of a 32-bit PE file, for checking the skin
// modules the build makes. Every read is bounds-checked; a malformed file
// gives an error text and no resources.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PeResources {
    // "TYPE/NAME" upper-cased (numeric ids as "#N") -> the resource's bytes.
    std::map<std::string, std::vector<std::uint8_t>> items;
    std::string error;                    // empty when the file read cleanly
    std::vector<std::string> sections;    // section names in file order
    std::uint32_t entryPoint = 0;         // AddressOfEntryPoint
    std::uint32_t importSize = 0;         // size of the import directory

    static PeResources Read(const std::vector<std::uint8_t>& file);

    const std::vector<std::uint8_t>* Find(const std::string& type, const std::string& name) const;
};

#pragma once

#include "platform/res/Resources.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A resource-only module file (a 32-bit PE library holding a resource
// section) read as data: the file is never mapped as code, nothing of it runs.
// Every offset of the file is checked before it is followed; a malformed
// structure loses the resources behind it, never more.
class ResourceModule {
public:
    struct Entry {
        std::string type; // canonical keys, see CanonicalResourceKey
        std::string name;
        std::uint16_t language = 0;
        std::size_t offset = 0; // into the file's bytes
        std::size_t size = 0;
    };

    // Null when the file cannot be read or holds no resource section. A '\'
    // in the path is taken as a folder separator.
    static std::unique_ptr<ResourceModule> Load(const std::string& path);
    static std::unique_ptr<ResourceModule> FromBytes(std::vector<std::uint8_t> bytes);

    // The first language of the resource, as the system's lookup takes it.
    std::optional<ResourceBytes> Find(std::string_view type, std::string_view name) const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    const std::string& Path() const { return m_path; }

private:
    ResourceModule() = default;
    bool Parse();

    std::vector<std::uint8_t> m_bytes;
    std::vector<Entry> m_entries;
    std::string m_path;
};

} // namespace plat

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Reading the committed resource files of a program: its manifests, the
// files they name, the words of layout texts and the headers of pictures.
namespace resfiles {

struct Entry {
    std::string type;   // as written in the manifest
    std::string name;
    std::string path;   // relative to resources/
};

// Every manifest of one program ("chess" or "server"), keyed by upper-case
// type and name, as the resource lookup matches them.
struct Program {
    std::map<std::string, Entry> entries;
    std::vector<std::string> duplicates;   // "TYPE NAME" listed more than once
    const Entry* Find(const std::string& type, const std::string& name) const;
};

struct Picture {
    int width = 0;
    int height = 0;
    int components = 0;
    bool baseline = false;
    bool fullChroma = false;   // every component sampled 1x1
};

std::string ResourceDir();
std::string Upper(std::string s);
std::optional<std::string> ReadFile(const std::string& path);
Program LoadProgram(const std::string& program);
std::optional<Picture> ReadJpeg(const std::string& bytes);
// Width and height of a Windows bitmap file, when it is one.
std::optional<std::pair<int, int>> ReadBitmapSize(const std::string& bytes);
// The text's lines, cut at CR LF (a last line without a break included).
std::vector<std::string> Lines(const std::string& text);
std::vector<std::string> Words(const std::string& line);

}  // namespace resfiles

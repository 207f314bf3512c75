/*
 * Finds and decodes resource files for tests. LoadProgram reads the manifests in a program's
 * directory into a map keyed by upper-case type and name, and Program::Find looks entries up under
 * the same key. The path of an entry is joined to ResourceDir and read whole by ReadFile, and the
 * bytes then go to Lines and Words for texts or to the two header readers for pictures. Missing or
 * malformed input is reported as an empty result or nullopt, not by an exception.
 */
#include "tests/resources/ResourceFiles.h"

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>

namespace resfiles {

std::string ResourceDir()
{
    const char* src = std::getenv("CHESS_SOURCE_DIR");
    return std::string(src ? src : ".") + "/resources";
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::optional<std::string> ReadFile(const std::string& path)
{
    // Binary mode keeps CR LF pairs and picture bytes unchanged on platforms that translate line
    // ends.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const Entry* Program::Find(const std::string& type, const std::string& name) const
{
    // Builds the key as LoadProgram does, type, blank, name in upper case; the two must stay alike
    // or lookups fail.
    auto it = entries.find(Upper(type) + " " + Upper(name));
    return it == entries.end() ? nullptr : &it->second;
}

Program LoadProgram(const std::string& program)
{
    Program p;
    std::string dir = ResourceDir() + "/" + program + ".d";
    DIR* d = opendir(dir.c_str());
    // A directory that can't be opened gives a program without entries, so callers have to check
    // for emptiness.
    if (!d)
        return p;
    std::vector<std::string> manifests;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        // The suffix has 9 characters, so a file named just ".manifest" is skipped.
        if (n.size() > 9 && n.compare(n.size() - 9, 9, ".manifest") == 0)
            manifests.push_back(dir + "/" + n);
    }
    closedir(d);
    for (const std::string& m : manifests) {
        auto text = ReadFile(m);
        if (!text)
            continue;
        std::istringstream in(*text);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // The blank after # is part of the comment mark; a first word that merely begins with
            // # is not a comment.
            if (line.empty() || line.compare(0, 2, "# ") == 0)
                continue;
            auto w = Words(line);
            if (w.size() != 3)
                continue;
            std::string key = Upper(w[0]) + " " + Upper(w[1]);
            // The key is noted as a duplicate before the entry is overwritten, so the last line
            // read wins.
            if (p.entries.count(key))
                p.duplicates.push_back(key);
            p.entries[key] = Entry{w[0], w[1], w[2]};
        }
    }
    return p;
}

// The caller must make sure that i + 1 is inside the string. The casts keep bytes above 127 from
// turning negative.
static int Be16(const std::string& b, size_t i)
{
    return (static_cast<unsigned char>(b[i]) << 8) | static_cast<unsigned char>(b[i + 1]);
}

std::optional<Picture> ReadJpeg(const std::string& b)
{
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    size_t i = 2;
    // Two marker bytes and two length bytes must be present before a segment can be read.
    while (i + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF)
            return std::nullopt;
        int marker = static_cast<unsigned char>(b[i + 1]);
        if (marker == 0xFF) {   // fill byte
            ++i;
            continue;
        }
        int len = Be16(b, i + 2);
        // The length counts its own two bytes but not the marker, so less than 2 is malformed, and
        // the segment ends at i + 2 + len.
        if (len < 2 || i + 2 + len > b.size())
            return std::nullopt;
        // C0 to CF are frame headers, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditioning).
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // s is at the sample precision byte; height, width and component count follow it.
            size_t s = i + 4;
            if (len < 8)
                return std::nullopt;
            Picture p;
            p.baseline = marker == 0xC0;
            p.height = Be16(b, s + 1);
            p.width = Be16(b, s + 3);
            p.components = static_cast<unsigned char>(b[s + 5]);
            // Each component takes three bytes after the 8 fixed ones: a colour picture with three
            // components needs a length of at least 17.
            if (len < 8 + 3 * p.components)
                return std::nullopt;
            p.fullChroma = true;
            // The second byte of a component holds its horizontal and vertical sampling factors,
            // one in each half; 0x11 means 1x1.
            for (int c = 0; c < p.components; ++c)
                if (static_cast<unsigned char>(b[s + 6 + 3 * c + 1]) != 0x11)
                    p.fullChroma = false;
            return p;
        }
        // Steps over marker and segment: a segment of length 16 at offset 2 leads to offset 20.
        i += 2 + len;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> ReadBitmapSize(const std::string& b)
{
    // BITMAPFILEHEADER (14 bytes) then BITMAPINFOHEADER: width at 18, height at 22, little-endian
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
        return std::nullopt;
    auto le32 = [&](size_t i) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(b[i])) |
                                    static_cast<uint32_t>(static_cast<unsigned char>(b[i + 1])) << 8 |
                                    static_cast<uint32_t>(static_cast<unsigned char>(b[i + 2])) << 16 |
                                    static_cast<uint32_t>(static_cast<unsigned char>(b[i + 3])) << 24);
    };
    // A negative height marks a bitmap stored top row first; the size is its absolute value.
    int h = le32(22);
    return std::make_pair(le32(18), h < 0 ? -h : h);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    // Text ending in CR LF gives no empty last line: "a\r\nb\r\n" yields two lines. A line feed on
    // its own does not cut.
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    // Extraction skips runs of white space, so repeated blanks between words are lost.
    while (in >> w)
        out.push_back(w);
    return out;
}

}  // namespace resfiles

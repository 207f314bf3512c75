// rescomp: reads resource manifests and writes one C++ source that embeds the
// listed files and registers them as the program's resources at start-up.
//
//   rescomp --root <resources folder> --out <file.cpp> <manifest>...
//
// A manifest line is "TYPE NAME PATH": PATH relative to the root (the rest of
// the line, so it may hold blanks), NAME a name or "#N" / all digits for a
// numeric id. Blank lines and lines starting with "#" and a blank are
// comments.
// Type BITMAP becomes the numeric bitmap type and loses the 14-byte file
// header of a .bmp, as resource compilers do. The file data is pulled in by
// the assembler (.incbin), so large pictures cost no compile time.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct Item {
    std::string type;
    std::string name;
    std::string path;
    long skip = 0;
    std::string where; // manifest:line, for messages
};

std::string Canonical(const std::string& key)
{
    std::string out = key;
    bool digits = !key.empty();
    for (char c : key)
        digits = digits && c >= '0' && c <= '9';
    if (digits && key.size() <= 5 && std::stoul(key) <= 0xFFFF)
        return "#" + std::to_string(std::stoul(key));
    if (key.size() >= 2 && key.size() <= 6 && key[0] == '#' &&
        std::all_of(key.begin() + 1, key.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        std::stoul(key.substr(1)) <= 0xFFFF)
        return "#" + std::to_string(std::stoul(key.substr(1)));
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string CString(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool ReadManifest(const std::string& manifest, const std::string& root, std::vector<Item>& items)
{
    std::ifstream in(manifest);
    if (!in) {
        std::fprintf(stderr, "rescomp: cannot read %s\n", manifest.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        if (line[first] == '#' && (first + 1 == line.size() || line[first + 1] == ' ' || line[first + 1] == '\t'))
            continue;
        std::istringstream words(line);
        Item item;
        words >> item.type;
        item.where = manifest + ":" + std::to_string(number);
        std::string rest;
        if (!(words >> item.name) || !std::getline(words >> std::ws, rest) || rest.empty()) {
            std::fprintf(stderr, "%s: expected TYPE NAME PATH\n", item.where.c_str());
            ok = false;
            continue;
        }
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
            rest.pop_back();
        if (rest.find('\n') != std::string::npos || rest.find('"') != std::string::npos) {
            std::fprintf(stderr, "%s: unusable path\n", item.where.c_str());
            ok = false;
            continue;
        }
        item.path = rest[0] == '/' ? rest : root + "/" + rest;
        struct stat st {};
        if (stat(item.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            std::fprintf(stderr, "%s: no such file %s\n", item.where.c_str(), item.path.c_str());
            ok = false;
            continue;
        }
        const std::string upperType = Canonical(item.type);
        if (upperType == "BITMAP") {
            item.type = "#2";
            std::ifstream f(item.path, std::ios::binary);
            char bm[2] = {0, 0};
            f.read(bm, 2);
            if (bm[0] == 'B' && bm[1] == 'M')
                item.skip = 14;
        } else {
            item.type = upperType;
        }
        item.name = Canonical(item.name);
        items.push_back(item);
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    std::string root = ".";
    std::string out;
    std::vector<std::string> manifests;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--root" && i + 1 < argc)
            root = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            manifests.push_back(a);
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: rescomp --root <folder> --out <file.cpp> <manifest>...\n");
        return 2;
    }
    // The assembler resolves .incbin paths from its own folder: make them absolute.
    root = std::filesystem::absolute(root).lexically_normal().string();
    if (root.size() > 1 && root.back() == '/')
        root.pop_back();
    std::sort(manifests.begin(), manifests.end());
    std::vector<Item> items;
    bool ok = true;
    for (const std::string& m : manifests)
        ok = ReadManifest(m, root, items) && ok;
    std::map<std::pair<std::string, std::string>, std::string> seen;
    for (const Item& item : items) {
        auto [it, fresh] = seen.emplace(std::make_pair(item.type, item.name), item.where);
        if (!fresh) {
            std::fprintf(stderr, "%s: %s %s already given at %s\n", item.where.c_str(), item.type.c_str(),
                         item.name.c_str(), it->second.c_str());
            ok = false;
        }
    }
    if (!ok)
        return 1;

    std::ostringstream src;
    src << "// Generated by rescomp from the resource manifests; do not edit.\n"
           "#include \"platform/res/Resources.h\"\n\n";
    if (!items.empty()) {
        src << "asm(\".section .rodata.embedded_resources,\\\"a\\\",@progbits\\n\"\n";
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string path;
            for (char c : items[i].path) {
                if (c == '\\' || c == '"')
                    path += "\\\\\\";
                path += c;
            }
            src << "    \".balign 16\\n\"\n"
                << "    \"embedded_resource_" << i << ":\\n\"\n"
                << "    \".incbin \\\"" << path << "\\\"" << (items[i].skip ? ", 14" : "") << "\\n\"\n"
                << "    \"embedded_resource_" << i << "_end:\\n\"\n"
                << "    \".byte 0\\n\"\n"; // a terminator past the end, never part of the size
        }
        src << "    \".previous\\n\");\n\n";
        src << "extern \"C\" {\n";
        for (std::size_t i = 0; i < items.size(); ++i)
            src << "__attribute__((visibility(\"hidden\"))) extern const unsigned char embedded_resource_" << i
                << "[], embedded_resource_" << i << "_end[];\n";
        src << "}\n\n";
    }
    src << "namespace {\n\n";
    if (!items.empty()) {
        src << "const plat::EmbeddedResource g_table[] = {\n";
        for (std::size_t i = 0; i < items.size(); ++i)
            src << "    {" << CString(items[i].type) << ", " << CString(items[i].name) << ", embedded_resource_" << i
                << ", static_cast<std::size_t>(embedded_resource_" << i << "_end - embedded_resource_" << i
                << ")}, // " << items[i].where.substr(items[i].where.find_last_of('/') + 1) << "\n";
        src << "};\n\n";
        src << "const bool g_registered = (plat::RegisterEmbeddedResources(g_table, sizeof g_table / sizeof g_table[0]), true);\n\n";
    }
    src << "} // namespace\n";

    // Always rewritten: a changed picture must rebuild the object that pulls it in.
    const std::string text = src.str();
    std::ofstream f(out, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f) {
        std::fprintf(stderr, "rescomp: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

/*
 * Reads the resources out of a 32-bit PE file held in memory. Read goes from the headers to the
 * section table, then walks the resource tree and copies each resource under an upper-cased
 * "TYPE/NAME" key. Find builds its key the same way, so lookups ignore case. The helpers report a
 * malformed file by throwing, and Read turns that into an error text.
 */
#include "tests/resources/skin/PeResources.h"

#include <cctype>
#include <stdexcept>

namespace {

// Little-endian reads over a vector it only refers to, so the vector must outlive it. The wider
// reads go through U8 and so share its bounds check: bytes 4D 5A read as 0x5a4d.
struct Bytes {
    const std::vector<std::uint8_t>& b;
    std::uint32_t U8(std::size_t at) const
    {
        if (at >= b.size())
            throw std::runtime_error("read past the end of the file");
        return b[at];
    }
    std::uint32_t U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
};

std::string Upper(std::string s)
{
    // toupper is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A directory entry's name: a length-prefixed UTF-16 string when the high bit
// is set (offset from the start of the resource directory), else a numeric id.
std::string EntryName(const Bytes& in, std::size_t dirBase, std::uint32_t nameField)
{
    if (!(nameField & 0x80000000u))
        return "#" + std::to_string(nameField);
    std::size_t at = dirBase + (nameField & 0x7fffffffu);
    std::uint32_t length = in.U16(at);
    std::string name;
    for (std::uint32_t i = 0; i < length; ++i) {
        std::uint32_t ch = in.U16(at + 2 + 2 * i);
        // Characters outside ASCII become '?', so names that differ only in those share a key.
        name += ch < 128 ? static_cast<char>(ch) : '?';
    }
    return name;
}

} // namespace

PeResources PeResources::Read(const std::vector<std::uint8_t>& file)
{
    PeResources out;
    try {
        Bytes in{file};
        if (in.U16(0) != 0x5a4d)
            throw std::runtime_error("no MZ header");
        std::size_t pe = in.U32(0x3c);
        if (in.U32(pe) != 0x00004550)
            throw std::runtime_error("no PE signature");
        std::size_t coff = pe + 4;
        std::uint32_t sectionCount = in.U16(coff + 2);
        std::uint32_t optionalSize = in.U16(coff + 16);
        std::size_t opt = coff + 20;
        // The offsets 92 and 96 used below hold only for the 32-bit optional header.
        if (in.U16(opt) != 0x10b)
            throw std::runtime_error("not a 32-bit PE file");
        out.entryPoint = in.U32(opt + 16);
        std::uint32_t dirCount = in.U32(opt + 92);
        if (dirCount < 3)
            throw std::runtime_error("no resource directory entry");
        // Directory entries are 8 bytes each from offset 96: entry 1 is imports, entry 2
        // resources, and the size follows the address.
        out.importSize = in.U32(opt + 96 + 8 + 4);
        std::uint32_t resRva = in.U32(opt + 96 + 16);
        std::uint32_t resSize = in.U32(opt + 96 + 16 + 4);

        // Section table: virtual address and size, raw offset and size.
        struct Section { std::uint32_t va, vsize, raw, rawSize; };
        std::vector<Section> table;
        std::size_t sec = opt + optionalSize;
        for (std::uint32_t i = 0; i < sectionCount; ++i, sec += 40) {
            std::string name;
            // A section name that fills all 8 bytes has no terminator.
            for (int k = 0; k < 8 && in.U8(sec + k); ++k)
                name += static_cast<char>(in.U8(sec + k));
            out.sections.push_back(name);
            table.push_back({in.U32(sec + 12), in.U32(sec + 8), in.U32(sec + 20), in.U32(sec + 16)});
        }
        // Maps an address to a file offset: with va 0x1000 and raw 0x400, rva 0x1010 gives 0x410.
        // The range must fit the section's raw bytes, and the 64-bit sums keep a huge size from
        // wrapping past the check.
        auto rvaToOffset = [&](std::uint32_t rva, std::uint32_t size) -> std::size_t {
            for (const Section& s : table)
                if (rva >= s.va && std::uint64_t(rva) + size <= std::uint64_t(s.va) + s.rawSize)
                    return s.raw + (rva - s.va);
            throw std::runtime_error("address outside every section");
        };
        if (resRva == 0 || resSize == 0)
            throw std::runtime_error("no resources");
        std::size_t base = rvaToOffset(resRva, resSize);

        // Three levels: type, name, language. Directory and string offsets are
        // relative to the resource directory; a data entry's address is an RVA.
        auto entries = [&](std::size_t dir) {
            std::vector<std::pair<std::uint32_t, std::uint32_t>> list;
            // Named and numeric entries are counted separately but stored in one run after the
            // 16-byte header.
            std::uint32_t n = in.U16(dir + 12) + in.U16(dir + 14);
            if (n > 4096)
                throw std::runtime_error("implausible directory");
            for (std::uint32_t i = 0; i < n; ++i)
                list.emplace_back(in.U32(dir + 16 + 8 * i), in.U32(dir + 16 + 8 * i + 4));
            return list;
        };
        for (auto [typeName, typeOff] : entries(base)) {
            if (!(typeOff & 0x80000000u))
                throw std::runtime_error("type entry is not a directory");
            std::string type = Upper(EntryName(in, base, typeName));
            for (auto [nameName, nameOff] : entries(base + (typeOff & 0x7fffffffu))) {
                if (!(nameOff & 0x80000000u))
                    throw std::runtime_error("name entry is not a directory");
                std::string name = Upper(EntryName(in, base, nameName));
                // Only the first language of a resource is kept.
                auto langs = entries(base + (nameOff & 0x7fffffffu));
                if (langs.empty() || (langs[0].second & 0x80000000u))
                    throw std::runtime_error("bad language level");
                std::size_t data = base + langs[0].second;
                std::uint32_t rva = in.U32(data), size = in.U32(data + 4);
                std::size_t at = rvaToOffset(rva, size);
                // The section table may claim more bytes than the file holds, so the range is
                // checked again before copying.
                if (at + size > file.size())
                    throw std::runtime_error("resource data past the end");
                out.items[type + "/" + name].assign(file.begin() + at, file.begin() + at + size);
            }
        }
    } catch (const std::exception& e) {
        // Resources gathered before the failure are dropped, while section names and header values
        // already read stay.
        out.items.clear();
        out.error = e.what();
    }
    return out;
}

// The pointer refers into items, so it lasts only as long as that entry; null means no such
// resource.
const std::vector<std::uint8_t>* PeResources::Find(const std::string& type, const std::string& name) const
{
    auto it = items.find(Upper(type) + "/" + Upper(name));
    return it == items.end() ? nullptr : &it->second;
}

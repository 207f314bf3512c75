#include "platform/res/ResourceModule.h"

#include "platform/base/CodePage.h"
#include "platform/base/FileIo.h"

namespace plat {
namespace {

// A resource module is read whole; skins are a few megabytes.
constexpr std::size_t MAX_MODULE_FILE = 256u << 20;

// Bounds-checked little-endian reads from a byte range.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::size_t Size() const { return m_size; }
    bool Has(std::size_t offset, std::size_t count) const
    {
        return offset <= m_size && count <= m_size - offset;
    }
    bool U16(std::size_t offset, std::uint32_t& v) const
    {
        if (!Has(offset, 2))
            return false;
        v = static_cast<std::uint32_t>(m_data[offset]) | (static_cast<std::uint32_t>(m_data[offset + 1]) << 8);
        return true;
    }
    bool U32(std::size_t offset, std::uint32_t& v) const
    {
        if (!Has(offset, 4))
            return false;
        v = static_cast<std::uint32_t>(m_data[offset]) | (static_cast<std::uint32_t>(m_data[offset + 1]) << 8) |
            (static_cast<std::uint32_t>(m_data[offset + 2]) << 16) |
            (static_cast<std::uint32_t>(m_data[offset + 3]) << 24);
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t virtualSize;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

constexpr std::uint32_t HIGH_BIT = 0x80000000u;
constexpr std::uint32_t MAX_ENTRIES = 4096; // per directory; far beyond any real module
// Directory entries read in one module, all levels together. Directories may
// point back at each other, so without a total the three levels could make a
// small file cost billions of steps; a real module needs a few hundred.
constexpr std::size_t MAX_TOTAL_ENTRIES = 1 << 16;

// A directory entry's name or id as a canonical key; the string form is
// UTF-16 at an offset relative to the resource directory.
bool EntryKey(const Reader& rsrc, std::uint32_t nameField, std::string& key)
{
    if (!(nameField & HIGH_BIT)) {
        key = "#" + std::to_string(nameField & 0xFFFF);
        return true;
    }
    const std::size_t at = nameField & ~HIGH_BIT;
    std::uint32_t length = 0;
    if (!rsrc.U16(at, length) || !rsrc.Has(at + 2, static_cast<std::size_t>(length) * 2))
        return false;
    std::string utf8;
    for (std::uint32_t i = 0; i < length; ++i) {
        std::uint32_t c = 0;
        rsrc.U16(at + 2 + 2 * i, c);
        // Names are plain text; surrogates stand for nothing a name can hold.
        if (c >= 0xD800 && c <= 0xDFFF)
            c = '?';
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // A numeric-looking string name stays a string: keep its '#' distinct
    // from an id by the way ids are canonicalised only from the id form.
    key = CanonicalResourceKey(Utf8ToCp1251(utf8));
    if (!key.empty() && key[0] == '#')
        key.insert(key.begin(), '\x01'); // never equal to a looked-up "#N"
    return true;
}

struct DirEntry {
    std::uint32_t nameField;
    std::uint32_t target;
};

// The entries of the directory at offset (relative to the resource section),
// taken from budget (the entries the module may still read).
bool ReadDirectory(const Reader& rsrc, std::size_t offset, std::vector<DirEntry>& out, std::size_t& budget)
{
    out.clear();
    std::uint32_t named = 0;
    std::uint32_t ids = 0;
    if (!rsrc.U16(offset + 12, named) || !rsrc.U16(offset + 14, ids))
        return false;
    const std::uint32_t count = named + ids;
    if (count > MAX_ENTRIES || count > budget || !rsrc.Has(offset + 16, static_cast<std::size_t>(count) * 8))
        return false;
    budget -= count;
    for (std::uint32_t i = 0; i < count; ++i) {
        DirEntry e{};
        rsrc.U32(offset + 16 + 8 * i, e.nameField);
        rsrc.U32(offset + 20 + 8 * i, e.target);
        out.push_back(e);
    }
    return true;
}

// Where the headers put the section table and the resource directory.
struct Headers {
    std::size_t sectionTable = 0;
    std::uint32_t sectionCount = 0;
    std::uint32_t rsrcRva = 0;
};

// The DOS header "MZ", the PE signature it points at (offset 0x3C), the COFF
// header and the optional header (PE32 or PE32+) with its data directories;
// the third of these is the resource directory.
bool ReadHeaders(const Reader& file, Headers& out)
{
    std::uint32_t v = 0;
    if (!file.U16(0, v) || v != 0x5A4D)
        return false;
    std::uint32_t pe = 0;
    if (!file.U32(0x3C, pe) || !file.U32(pe, v) || v != 0x00004550)
        return false;
    const std::size_t coff = static_cast<std::size_t>(pe) + 4;
    std::uint32_t optionalSize = 0;
    if (!file.U16(coff + 2, out.sectionCount) || !file.U16(coff + 16, optionalSize))
        return false;
    const std::size_t optional = coff + 20;
    std::uint32_t magic = 0;
    if (!file.U16(optional, magic))
        return false;
    std::size_t countAt = 0;
    std::size_t dirsAt = 0;
    if (magic == 0x10B) { // PE32
        countAt = optional + 92;
        dirsAt = optional + 96;
    } else if (magic == 0x20B) { // PE32+
        countAt = optional + 108;
        dirsAt = optional + 112;
    } else {
        return false;
    }
    std::uint32_t dirCount = 0;
    if (!file.U32(countAt, dirCount) || dirCount < 3 || dirsAt + 3 * 8 > optional + optionalSize)
        return false;
    std::uint32_t rsrcSize = 0;
    if (!file.U32(dirsAt + 16, out.rsrcRva) || !file.U32(dirsAt + 20, rsrcSize) || out.rsrcRva == 0)
        return false;
    out.sectionTable = optional + optionalSize;
    return true;
}

using Sections = std::vector<Section>;

// The section table: 40 bytes a section, all of them inside the file.
bool ReadSections(const Reader& file, const Headers& headers, Sections& out)
{
    const std::size_t tableSize = static_cast<std::size_t>(headers.sectionCount) * 40;
    if (headers.sectionCount > 96 || !file.Has(headers.sectionTable, tableSize))
        return false;
    for (std::uint32_t i = 0; i < headers.sectionCount; ++i) {
        Section s{};
        const std::size_t at = headers.sectionTable + 40 * i;
        file.U32(at + 8, s.virtualSize);
        file.U32(at + 12, s.virtualAddress);
        file.U32(at + 16, s.rawSize);
        file.U32(at + 20, s.rawOffset);
        out.push_back(s);
    }
    return true;
}

// A range given by RVA, mapped to the file: it must lie inside the raw data
// of one section and inside the file.
bool RvaToOffset(const Reader& file, const Sections& sections, std::uint32_t rva, std::size_t size,
                 std::size_t& offset)
{
    for (const Section& s : sections) {
        if (rva < s.virtualAddress)
            continue;
        const std::size_t rel = rva - s.virtualAddress;
        if (rel > s.rawSize || size > s.rawSize - rel)
            continue;
        const std::size_t at = static_cast<std::size_t>(s.rawOffset) + rel;
        if (!file.Has(at, size))
            continue;
        offset = at;
        return true;
    }
    return false;
}

// The resource directory reaches to the end of its section's raw data (the
// size field of the data directory is not to be trusted more), and no
// further than the file.
bool LocateResources(const Sections& sections, std::size_t fileSize, std::uint32_t rsrcRva, std::size_t& offset,
                     std::size_t& length)
{
    for (const Section& s : sections) {
        if (rsrcRva < s.virtualAddress || rsrcRva - s.virtualAddress >= s.rawSize)
            continue;
        offset = static_cast<std::size_t>(s.rawOffset) + (rsrcRva - s.virtualAddress);
        if (offset >= fileSize)
            return false;
        length = std::min<std::size_t>(s.rawSize - (rsrcRva - s.virtualAddress), fileSize - offset);
        return length != 0;
    }
    return false;
}

// Three levels: type, name, language; the leaves are data entries whose data
// offset is an RVA, while every directory and string offset counts from the
// start of the resource directory. A damaged branch loses its own entries.
bool WalkDirectory(const Reader& file, const Sections& sections, const Reader& rsrc,
                   std::vector<ResourceModule::Entry>& out)
{
    std::vector<DirEntry> types;
    std::vector<DirEntry> names;
    std::vector<DirEntry> languages;
    std::size_t budget = MAX_TOTAL_ENTRIES;
    if (!ReadDirectory(rsrc, 0, types, budget))
        return false;
    for (const DirEntry& t : types) {
        std::string typeKey;
        if (!(t.target & HIGH_BIT) || !EntryKey(rsrc, t.nameField, typeKey))
            continue;
        if (!ReadDirectory(rsrc, t.target & ~HIGH_BIT, names, budget))
            continue;
        for (const DirEntry& n : names) {
            std::string nameKey;
            if (!(n.target & HIGH_BIT) || !EntryKey(rsrc, n.nameField, nameKey))
                continue;
            if (!ReadDirectory(rsrc, n.target & ~HIGH_BIT, languages, budget))
                continue;
            for (const DirEntry& l : languages) {
                if (l.target & HIGH_BIT)
                    continue; // a fourth level does not exist
                std::uint32_t dataRva = 0;
                std::uint32_t dataSize = 0;
                if (!rsrc.U32(l.target, dataRva) || !rsrc.U32(l.target + 4, dataSize))
                    continue;
                std::size_t offset = 0;
                if (!RvaToOffset(file, sections, dataRva, dataSize, offset))
                    continue;
                ResourceModule::Entry e;
                e.type = typeKey;
                e.name = nameKey;
                e.language = static_cast<std::uint16_t>(l.nameField & 0xFFFF);
                e.offset = offset;
                e.size = dataSize;
                out.push_back(std::move(e));
            }
        }
    }
    return true;
}

} // namespace

std::unique_ptr<ResourceModule> ResourceModule::Load(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '\\')
            c = '/';
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(p, bytes, {.maxBytes = MAX_MODULE_FILE}).Ok())
        return nullptr;
    auto module = FromBytes(std::move(bytes));
    if (module)
        module->m_path = p;
    return module;
}

std::unique_ptr<ResourceModule> ResourceModule::FromBytes(std::vector<std::uint8_t> bytes)
{
    std::unique_ptr<ResourceModule> module(new ResourceModule());
    module->m_bytes = std::move(bytes);
    if (!module->Parse())
        return nullptr;
    return module;
}

bool ResourceModule::Parse()
{
    const Reader file(m_bytes.data(), m_bytes.size());
    Headers headers;
    Sections sections;
    if (!ReadHeaders(file, headers) || !ReadSections(file, headers, sections))
        return false;
    std::size_t rsrcOffset = 0;
    std::size_t rsrcLength = 0;
    if (!LocateResources(sections, file.Size(), headers.rsrcRva, rsrcOffset, rsrcLength))
        return false;
    const Reader rsrc(m_bytes.data() + rsrcOffset, rsrcLength);
    return WalkDirectory(file, sections, rsrc, m_entries);
}

std::optional<ResourceBytes> ResourceModule::Find(std::string_view type, std::string_view name) const
{
    const std::string t = CanonicalResourceKey(type);
    const std::string n = CanonicalResourceKey(name);
    for (const Entry& e : m_entries)
        if (e.type == t && e.name == n)
            return ResourceBytes(m_bytes.data() + e.offset, e.size);
    return std::nullopt;
}

} // namespace plat

/*
 * Checks looking up resources by type and name, first among those built into the program and then
 * in a module file read from disk. Expected bytes come from the source files the resources were
 * made from, so each comparison runs from raw file to lookup result. The last two tests alter the
 * bytes of a real module in memory and hand them to FromBytes, to show that a damaged directory
 * neither leads outside the file nor costs unbounded work. The fixture paths are relative, so the
 * working directory must be the source tree, and the test module must have been built beforehand.
 */
#include "platform/res/ResourceModule.h"
#include "platform/res/Resources.h"

#include "platform/gfx/CBitmap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty vector and no error, so tests that rely on the
    // content assert that it is not empty.
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Fixture(const std::string& name)
{
    return "tests/platform/res/module/" + name; // tests run from the source tree
}

// The test module is built beside the test programs: <build>/testdata.
std::string ModulePath()
{
    char exe[4096] = {};
    // readlink adds no closing zero, so the string is built from the returned length. On failure
    // dir is empty, find_last_of gives npos twice, and the path ends up as "/testdata/module.dll",
    // which the Load assertion then prints.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir = n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string();
    dir = dir.substr(0, dir.find_last_of('/')); // <build>/bin
    dir = dir.substr(0, dir.find_last_of('/'));
    return dir + "/testdata/module.dll";
}

std::vector<std::uint8_t> Bytes(const std::optional<plat::ResourceBytes>& r)
{
    // A resource not found and an empty resource both become an empty vector. A comparison
    // therefore proves that something was found only if the expected bytes are not empty.
    return r ? std::vector<std::uint8_t>(r->begin(), r->end()) : std::vector<std::uint8_t>{};
}

} // namespace

TEST(ResourceKey, Canonical)
{
    EXPECT_EQ(plat::CanonicalResourceKey("jpeg"), "JPEG");
    EXPECT_EQ(plat::CanonicalResourceKey("Board3D_"), "BOARD3D_");
    // Leading zeros are dropped, so that "#0101" and "#101" are one key.
    EXPECT_EQ(plat::CanonicalResourceKey("#0101"), "#101");
    EXPECT_EQ(plat::CanonicalResourceKey("#65536"), "#65536"); // no id: an ordinary name
    // A letter after the digits makes this a name too, and so it is folded to capitals like any
    // other.
    EXPECT_EQ(plat::CanonicalResourceKey("#1x"), "#1X");
    EXPECT_EQ(plat::CanonicalResourceKey("\xE0\xE1"), "\xE0\xE1"); // only ASCII letters fold
}

TEST(EmbeddedResources, ManifestEntriesAreFoundWithoutCase)
{
    const auto board = ReadFile(Fixture("board.txt"));
    ASSERT_FALSE(board.empty());
    // With a null module the search goes to the embedded resources, the same ones
    // FindProgramResource looks through.
    EXPECT_EQ(Bytes(plat::FindResource(nullptr, "txt", "layout1")), board);
    EXPECT_EQ(Bytes(plat::FindResource(nullptr, "TXT", "LAYOUT1")), board);
    EXPECT_EQ(Bytes(plat::FindProgramResource("JPEG", "Face")), ReadFile(Fixture("board3d.jpg")));
    EXPECT_EQ(Bytes(plat::FindProgramResource("wave", "#7")), board);
    EXPECT_EQ(Bytes(plat::FindProgramResource("wave", "#007")), board);
    // Near misses: the number without its "#", a name that is only the beginning of "layout1", and
    // the right name under the wrong type.
    EXPECT_FALSE(plat::FindProgramResource("wave", "7"));
    EXPECT_FALSE(plat::FindProgramResource("TXT", "layout"));
    EXPECT_FALSE(plat::FindProgramResource("jpeg", "layout1"));

    // Bitmaps lose their file header, as in a module.
    const auto pic = ReadFile(Fixture("pic.bmp"));
    // The BMP file header is 14 bytes long, and what follows it, starting with the info header, is
    // what a bitmap resource holds.
    EXPECT_EQ(Bytes(plat::FindProgramResource(plat::RT_BITMAP, "#145")),
              std::vector<std::uint8_t>(pic.begin() + 14, pic.end()));
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(145));
    EXPECT_EQ(bmp.GetBitmapDimension(), CSize(3, 2));
    EXPECT_FALSE(bmp.LoadBitmap(146));
}

TEST(EmbeddedResources, LaterTablesHideEarlierOnes)
{
    // The arrays are static so that they stay valid after the test returns, since nothing here
    // takes the registration back.
    static const std::uint8_t first[] = {1, 2, 3};
    static const std::uint8_t second[] = {4, 5};
    static const plat::EmbeddedResource a[] = {{"TXT", "SHADOWED", first, sizeof first}};
    static const plat::EmbeddedResource b[] = {{"TXT", "SHADOWED", second, sizeof second}};
    // The static initialiser runs once per process, so repeating the test registers nothing twice.
    // The comma operator fixes the order, a before b, and the expected result {4, 5} depends on
    // it.
    static const bool registered = (plat::RegisterEmbeddedResources(a, 1), plat::RegisterEmbeddedResources(b, 1), true);
    EXPECT_TRUE(registered);
    EXPECT_EQ(Bytes(plat::FindProgramResource("txt", "shadowed")), (std::vector<std::uint8_t>{4, 5}));
}

TEST(ResourceModule, ReturnsTheExactBytesOfEveryResource)
{
    auto module = plat::ResourceModule::Load(ModulePath());
    ASSERT_TRUE(module) << ModulePath();
    const auto board = ReadFile(Fixture("board.txt"));
    const auto jpg = ReadFile(Fixture("board3d.jpg"));
    const auto turned = ReadFile(Fixture("board3d_.jpg"));
    const auto pic = ReadFile(Fixture("pic.bmp"));
    struct Case {
        const char* type;
        const char* name;
        std::vector<std::uint8_t> expected;
    };
    // The first two rows name the same resource in different letter case, so these six rows reach
    // five resources, the number Entries() must report below. Type "#2" is the numeric form of
    // RT_BITMAP, and its expected bytes again start after the 14-byte file header.
    const Case cases[] = {
        {"TXT", "BOARD", board},
        {"txt", "board", board},
        {"jpeg", "BOARD3D", jpg},
        {"JPEG", "board3d_", turned},
        {"TXT", "#101", board},
        {"#2", "#145", std::vector<std::uint8_t>(pic.begin() + 14, pic.end())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bytes(module->Find(c.type, c.name)), c.expected) << c.type << " " << c.name;
        // The free function must give the same answer as the module's own Find when it is passed a
        // module.
        EXPECT_EQ(Bytes(plat::FindResource(module.get(), c.type, c.name)), c.expected);
    }
    // One character too few, one too many, an id without "#", an id that is not there, and no name
    // at all.
    for (const char* missing : {"BOARD3", "BOARD3D__", "101", "#102", ""})
        EXPECT_FALSE(module->Find("jpeg", missing)) << missing;
    EXPECT_FALSE(module->Find("TXT", "101")); // an id is found only as "#101"
    EXPECT_EQ(module->Entries().size(), 5u);

    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(145, module.get()));
    BITMAP info;
    bmp.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    // Pixels read as 0x00RRGGBB with y counted from the top. Rows stored upside down would put red
    // here, and swapped channels would turn the blue into 0x00FF0000.
    EXPECT_EQ(bmp.GetSurface()->GetPixel(0, 0), 0x000000FFu); // top row: blue
    EXPECT_EQ(bmp.GetSurface()->GetPixel(2, 0), 0x00FFFFFFu);
    EXPECT_EQ(bmp.GetSurface()->GetPixel(1, 1), 0x00FF0000u); // bottom row: red
}

TEST(ResourceModule, RefusesWhatIsNoModule)
{
    EXPECT_FALSE(plat::ResourceModule::Load("/nonexistent/skin01.dll"));
    EXPECT_FALSE(plat::ResourceModule::FromBytes({}));
    // The two signature bytes alone are not enough: the headers that should follow them are
    // absent.
    EXPECT_FALSE(plat::ResourceModule::FromBytes({'M', 'Z'}));
    EXPECT_FALSE(plat::ResourceModule::FromBytes(ReadFile(Fixture("board3d.jpg"))));
}

// Random damage to the module file never reads outside it: every resource
// found lies inside the file, and nothing crashes (run under the sanitisers).
TEST(ResourceModule, SurvivesMutatedFiles)
{
    const auto original = ReadFile(ModulePath());
    ASSERT_FALSE(original.empty());
    // The fixed seed gives the same edits on every run for the same module file, so a failing
    // round can be repeated.
    std::mt19937 rng(1234);
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = original;
        // One to eight edits each round: a random byte, one flipped bit, a byte of 0xFF or a cut
        // at a random place.
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % bytes.size();
            switch (rng() % 4) {
            case 0: bytes[at] = static_cast<std::uint8_t>(rng()); break;
            case 1: bytes[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
            case 2: bytes[at] = 0xFF; break;
            default: bytes.resize(at); break; // truncation
            }
            // A cut at position 0 leaves nothing, and the next edit would then compute a remainder
            // by zero.
            if (bytes.empty())
                break;
        }
        auto module = plat::ResourceModule::FromBytes(bytes);
        // Refusing the damaged file is a good outcome. Only files that still load are examined
        // further.
        if (!module)
            continue;
        ++loaded;
        // Whatever the module lists must also be found under its own type and name, and must end
        // within the damaged file, not the original one.
        for (const auto& entry : module->Entries()) {
            const auto found = module->Find(entry.type, entry.name);
            ASSERT_TRUE(found);
            EXPECT_LE(entry.offset + entry.size, bytes.size());
        }
        // The results do not matter here, because the damage may have removed these resources. The
        // calls only have to return.
        module->Find("TXT", "BOARD");
        module->Find("jpeg", "#1");
    }
    // Without this the test would also pass if every damaged file were refused and no lookup ever
    // ran.
    EXPECT_GT(loaded, 0);
}

// A resource directory whose entries all lead back to itself: every level
// reads the same 4096 entries again. The module reads a bounded number of
// entries and answers at once instead of walking 4096^3 paths.
TEST(ResourceModule, DirectoriesLeadingBackToThemselvesCostBoundedWork)
{
    std::vector<std::uint8_t> bytes = ReadFile(ModulePath());
    ASSERT_FALSE(bytes.empty());
    // These helpers read and write little-endian numbers at any offset without checking bounds, so
    // they rely on the built module having sound headers. They capture bytes by reference and so
    // stay usable after the resize below.
    auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8)); };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // The section holding the resource directory (PE32 data directory 2).
    const std::size_t coff = u32(0x3C) + 4;
    // The COFF header is 20 bytes long. In a PE32 optional header the data directories start at 96
    // and take 8 bytes each, so number 2 is at 96 + 16.
    const std::size_t optional = coff + 20;
    const std::uint32_t rsrcRva = u32(optional + 96 + 16);
    // The section table follows the optional header, whose size is stored at offset 16 of the COFF
    // header. Each section header takes 40 bytes.
    const std::size_t table = optional + u16(coff + 16);
    std::size_t header = 0;
    for (std::uint32_t i = 0; i < u16(coff + 2); ++i) {
        const std::size_t at = table + 40 * i;
        // Offsets 12 and 16 hold the section's address and its size in the file. The first
        // comparison must come first, since the unsigned subtraction would wrap for a section that
        // lies above the directory.
        if (rsrcRva >= u32(at + 12) && rsrcRva - u32(at + 12) < u32(at + 16))
            header = at;
    }
    ASSERT_NE(header, 0u);
    // Turns the address into a file offset. A directory 0x10 bytes into a section whose data
    // starts at file offset 0x400 would be at 0x410.
    const std::size_t rsrc = u32(header + 20) + (rsrcRva - u32(header + 12));
    constexpr std::uint32_t count = 4096;
    // A 16-byte directory header and 4096 entries of 8 bytes make 32784 bytes.
    const std::size_t length = 16 + count * 8;
    bytes.resize(std::max(bytes.size(), rsrc + length));
    // The section's file size is stretched to the end of the file, so that the enlarged directory
    // still counts as lying inside its section.
    put32(header + 16, static_cast<std::uint32_t>(bytes.size() - u32(header + 20)));
    // Zeroing also clears the count of named entries in the directory header, which leaves only
    // the id entries set below.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(rsrc),
              bytes.begin() + static_cast<std::ptrdiff_t>(rsrc + length), 0);
    // The count is a little-endian 16-bit number: 4096 is 0x1000, stored as 0x00 and then 0x10.
    bytes[rsrc + 14] = count & 0xFF; // id entries
    bytes[rsrc + 15] = count >> 8;
    for (std::uint32_t i = 0; i < count; ++i) {
        put32(rsrc + 16 + 8 * i, i + 1);             // id
        // The high bit marks a subdirectory and the other bits are its offset from the start of
        // the resource directory. Offset 0 is therefore the root itself.
        put32(rsrc + 20 + 8 * i, 0x80000000u | 0u);  // subdirectory: this one
    }
    auto module = plat::ResourceModule::FromBytes(bytes);
    ASSERT_TRUE(module);
    // No path through the loop reaches any data, so there is nothing to list, yet the module
    // itself still loads.
    EXPECT_TRUE(module->Entries().empty());
    EXPECT_FALSE(module->Find("#1", "#1"));
}

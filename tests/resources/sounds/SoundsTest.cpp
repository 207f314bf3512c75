// Checks the sounds the game carries: the manifest names every WAVE the game
// asks for exactly once, and every file is a small mono PCM WAVE.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A path that cannot be opened gives an empty vector, which ReadWave answers with ok still false.
std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// WAVE id -> path relative to the resources folder.
std::map<int, std::string> ReadManifest(std::vector<std::string>& problems)
{
    std::map<int, std::string> waves;
    std::ifstream in(std::string(RESOURCES_DIR) + "/chess.d/sounds.manifest");
    std::string line;
    while (std::getline(in, line)) {
        // The space matters: "#" alone is not skipped and ends up reported as a bad line.
        if (line.empty() || line.rfind("# ", 0) == 0)
            continue;
        std::istringstream words(line);
        std::string type, name, path, extra;
        words >> type >> name >> path;
        // Exactly three words pass, as in WAVE #800 and a path. A blank inside the path makes a
        // fourth word, so that line is refused.
        if (type != "WAVE" || name.size() < 2 || name[0] != '#' || path.empty() || (words >> extra)) {
            problems.push_back("bad line: " + line);
            continue;
        }
        int id = std::stoi(name.substr(1));
        if (!waves.emplace(id, path).second)
            problems.push_back("id listed twice: " + name);
    }
    return waves;
}

// Trust the other fields only when ok is true; a later chunk that overruns the file can leave them
// filled with ok false.
struct Wave {
    bool ok = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::uint32_t dataBytes = 0;
};

// Walks the RIFF chunks; fmt and data may come in any order, other chunks are skipped.
Wave ReadWave(const std::vector<std::uint8_t>& b)
{
    // Low byte first, without bounds checks: 0x22 0x56 gives 0x5622, or 22050. The caller must
    // know the bytes exist.
    auto u16 = [&](std::size_t at) { return b[at] | b[at + 1] << 8; };
    auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16; };
    Wave w;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    bool fmt = false, data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        std::uint32_t size = u32(at + 4);
        // The loop condition keeps at + 8 within the file, so this subtraction cannot wrap around.
        if (size > b.size() - at - 8)
            return w;
        if (id == "fmt " && size >= 16) {
            w.format = u16(at + 8);
            w.channels = u16(at + 10);
            w.rate = int(u32(at + 12));
            // The chunk body starts at at + 8 and the sample width lies 14 bytes into it, hence
            // 22; the 16-byte minimum keeps the read inside the chunk.
            w.bits = u16(at + 22);
            fmt = true;
        } else if (id == "data") {
            w.dataBytes = size;
            data = true;
        }
        // Chunks are padded to an even length and the pad is not counted in size: a 5-byte chunk
        // advances at by 14.
        at += 8 + size + (size & 1);
    }
    w.ok = fmt && data;
    return w;
}

TEST(Sounds, ManifestNamesEveryWaveTheGameAsksFor)
{
    std::vector<std::string> problems;
    auto waves = ReadManifest(problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::set<int> wanted = {800, 997, 998, 999};
    for (int n = 0; n < 64; ++n) {
        wanted.insert(1000 + n);
        wanted.insert(1100 + n);
    }
    for (int type = 1; type <= 6; ++type)
        wanted.insert(1500 + type);
    std::set<int> listed;
    for (const auto& [id, path] : waves)
        listed.insert(id);
    // Comparing whole sets catches missing ids and surplus ones alike: 4 + 2 * 64 + 6 makes 138
    // ids.
    EXPECT_EQ(listed, wanted);
}

TEST(Sounds, EveryFileIsASmallMonoPcmWave)
{
    std::vector<std::string> problems;
    auto waves = ReadManifest(problems);
    // A missing manifest gives an empty map, and the loop below would then pass without checking a
    // file.
    ASSERT_FALSE(waves.empty());
    for (const auto& [id, path] : waves) {
        SCOPED_TRACE(path);
        Wave w = ReadWave(ReadFile(std::string(RESOURCES_DIR) + "/" + path));
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.format, 1);           // PCM
        EXPECT_EQ(w.channels, 1);
        EXPECT_GE(w.rate, 11025);
        EXPECT_LE(w.rate, 22050);
        EXPECT_TRUE(w.bits == 8 || w.bits == 16);
        // Mono needs no channel factor: 22050 bytes at 22050 Hz and 16 bits last 0.5 seconds.
        double seconds = double(w.dataBytes) / (w.rate * (w.bits / 8));
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 1.5);
    }
}

TEST(Sounds, EachColourHasItsOwnTone)
{
    std::vector<std::string> problems;
    auto waves = ReadManifest(problems);
    // Checked first because operator[] would insert an empty path for an absent id.
    ASSERT_TRUE(waves.count(997) && waves.count(998));
    EXPECT_NE(ReadFile(std::string(RESOURCES_DIR) + "/" + waves[997]),
              ReadFile(std::string(RESOURCES_DIR) + "/" + waves[998]));
}

// The default music folder beside the game is filled from resources/music:
// a few tracks, each starting with an MPEG audio layer III frame.
TEST(Music, DefaultFolderHoldsMp3Tracks)
{
    std::string dir = std::string(RESOURCES_DIR) + "/music";
    std::vector<std::string> tracks;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            // The size test keeps the offset from wrapping below zero on short names such as "..".
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".mp3") == 0)
                tracks.push_back(n);
        }
        closedir(d);
    }
    EXPECT_GE(tracks.size(), 2u);
    for (const std::string& t : tracks) {
        auto b = ReadFile(dir + "/" + t);
        // Also guards the indexing below, where 0xFF 0xFB passes; a track opening with an ID3 tag
        // fails, as its first byte is 'I'.
        ASSERT_GT(b.size(), 10000u) << t;
        // frame sync (11 bits), then MPEG version bits, layer III (01)
        EXPECT_TRUE(b[0] == 0xff && (b[1] & 0xe0) == 0xe0 && (b[1] & 0x06) == 0x02) << t;
    }
}

} // namespace

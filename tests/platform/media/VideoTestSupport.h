/*
 * Gives the video tests one shared clip: its path, its bytes for making altered copies, and the
 * size and picture count that decoding must yield.
 */
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The committed video fixture: one second, 10 pictures of 64 x 48, with sound.
namespace videotest {

inline std::string FixturePath()
{
    // Without the variable the path is relative, so the tests must then run from the source root.
    const char* root = std::getenv("CHESS_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/platform/media/fixtures/clip.mkv";
}

inline std::vector<char> FixtureBytes()
{
    // An unreadable file gives an empty vector, which callers check for.
    std::ifstream in(FixturePath(), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

constexpr int FIXTURE_WIDTH = 64;
constexpr int FIXTURE_HEIGHT = 48;
constexpr int FIXTURE_PICTURES = 10;

} // namespace videotest

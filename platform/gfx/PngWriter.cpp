/*
 * Writes a surface as an RGB PNG without a compression library. SavePng flattens the rows into PNG
 * scanlines, wraps them in a zlib stream of stored blocks, frames the parts as chunks with Chunk,
 * and writes the finished image to disk in one call. Chunk relies on Be32 for byte order and on
 * Crc32 for the checksum. The whole file is built in memory, so nothing is created on disk for an
 * empty surface.
 */
#include "platform/gfx/PngWriter.h"

#include <array>
#include <cstdio>
#include <vector>

namespace plat {
namespace {

// Table-driven CRC-32 as PNG defines it, with bits reflected. The complement on entry and exit
// supplies the all-ones start value and lets a previous result be passed as crc to continue a run.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Be32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body)
{
    Be32(out, static_cast<std::uint32_t>(body.size()));
    // Marks where the checksum starts: it covers the type and the body but not the length in front
    // of them.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    Be32(out, Crc32(out.data() + start, out.size() - start));
}

} // namespace

bool SavePng(const Surface& surface, const std::string& path)
{
    if (surface.IsEmpty())
        return false;
    const int w = surface.Width();
    const int h = surface.Height();
    // Filter byte 0 and R, G, B per pixel.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(h) * (1 + 3 * static_cast<std::size_t>(w)));
    for (int y = 0; y < h; ++y) {
        // Each scanline needs its own filter byte; 0 means the bytes are stored unfiltered.
        raw.push_back(0);
        const std::uint32_t* row = surface.Row(y);
        for (int x = 0; x < w; ++x) {
            // Shifting the 32-bit pixel word puts red first whatever the byte order in memory, and
            // drops the top byte.
            raw.push_back(static_cast<std::uint8_t>(row[x] >> 16));
            raw.push_back(static_cast<std::uint8_t>(row[x] >> 8));
            raw.push_back(static_cast<std::uint8_t>(row[x]));
        }
    }
    // zlib stream of stored blocks of at most 65535 bytes.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t at = 0;
    do {
        // The block length is a 16-bit field. A 100 x 300 picture has 300 * 301 = 90300 raw bytes
        // and becomes blocks of 65535 and 24765.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        // The lowest bit marks the final block and the two type bits stay 0 for stored, so the
        // header fills one byte and the data stays byte-aligned.
        z.push_back(last ? 1 : 0);
        // The length goes in low byte first, followed by its complement, which decoders compare
        // against it.
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 over the raw bytes, not the blocks. Reducing at each step keeps both sums below
    // 65521; the zlib trailer stores b in the high half, big-endian.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Be32(z, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    Be32(ihdr, static_cast<std::uint32_t>(w));
    Be32(ihdr, static_cast<std::uint32_t>(h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, no filter, no interlace
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // The file is closed even after a short write, and a failed close counts as failure because
    // buffered data may be flushed there.
    return std::fclose(f) == 0 && ok;
}

} // namespace plat

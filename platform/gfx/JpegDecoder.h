#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// JPEG decoding into caller-owned pixel rows.
struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0; // 1 grey, 3 colour, 4 colour with a fourth (alpha) component
};

enum class JpegLayout {
    Bgr,  // 3 bytes per pixel: blue, green, red (grey pictures expand to equal channels)
    Rgba, // 4 bytes per pixel: red, green, blue, and the fourth component (255 for
          // pictures with fewer components)
};

// Reads the picture's size and component count; false for anything that is
// not a readable JPEG.
bool ReadJpegInfo(const std::uint8_t* data, std::size_t size, JpegInfo& info);
// Decodes the whole picture into pixels (rows top-down, stride bytes apart,
// stride >= width * bytes per pixel; the caller has allocated height rows).
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, JpegLayout layout, std::uint8_t* pixels, int stride);

// A picture file is read whole up to this size; a larger one is refused.
constexpr std::size_t MAX_JPEG_FILE = 64u << 20;

// The whole picture file, or false when it cannot be read or is larger
// than MAX_JPEG_FILE.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

} // namespace plat

#pragma once

#include <cstdint>

namespace plat {

// Byte layouts of a pixel source that is not a surface.
enum class PixelFormat {
    Xrgb32, // one native std::uint32_t 0xAARRGGBB per pixel (bytes B, G, R, A), as a surface
    Rgba32, // bytes R, G, B, A
    Bgr24,  // bytes B, G, R
};

// A read-only window onto someone else's pixels: rows top-down, stride in
// bytes (a multiple of 4 for the 32-bit layouts).
struct PixelView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    PixelFormat format = PixelFormat::Xrgb32;

    bool IsEmpty() const { return data == nullptr || width <= 0 || height <= 0; }
};

} // namespace plat

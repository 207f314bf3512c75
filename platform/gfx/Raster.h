#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gfx/GdiTypes.h"
#include "platform/gfx/PixelView.h"

#include <cstdint>
#include <cstring>

// Pixel kernels shared by the device context and the picture code. Pixels are
// native 0xAARRGGBB words; colour channels of premultiplied sources never
// exceed their alpha.
namespace plat::raster {

// x * a / 255 for bytes, rounded.
inline std::uint32_t MulDiv255(std::uint32_t x, std::uint32_t a)
{
    const std::uint32_t v = x * a + 128;
    return (v + (v >> 8)) >> 8;
}

// Every channel of p scaled by a / 255 (two channels per multiply).
inline std::uint32_t ScalePixel(std::uint32_t p, std::uint32_t a)
{
    std::uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Premultiplied source over destination.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d)
{
    const std::uint32_t a = s >> 24;
    if (a == 255)
        return s;
    if (a == 0)
        return d + s; // a zero-alpha source adds its (normally zero) colour
    return s + ScalePixel(d, 255 - a);
}

// Source with a constant alpha k over destination: s * k + d * (1 - k).
inline std::uint32_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t k)
{
    return ScalePixel(s, k) + ScalePixel(d, 255 - k);
}

inline std::uint32_t ApplyRop(std::uint32_t s, std::uint32_t d, DWORD rop)
{
    switch (rop) {
    case SRCCOPY: return s;
    case SRCPAINT: return s | d;
    case SRCAND: return s & d;
    case SRCINVERT: return s ^ d;
    case NOTSRCCOPY: return ~s & 0x00FFFFFFu;
    case DSTINVERT: return d ^ 0x00FFFFFFu;
    case BLACKNESS: return 0;
    case WHITENESS: return 0x00FFFFFFu;
    default: return s;
    }
}

inline bool IsKnownRop(DWORD rop)
{
    switch (rop) {
    case SRCCOPY: case SRCPAINT: case SRCAND: case SRCINVERT: case NOTSRCCOPY:
    case DSTINVERT: case BLACKNESS: case WHITENESS:
        return true;
    default:
        return false;
    }
}

// Loading one pixel of a source row as 0xAARRGGBB.
struct LoadXrgb32 {
    static std::uint32_t At(const std::uint8_t* row, int x)
    {
        std::uint32_t p;
        std::memcpy(&p, row + 4 * x, 4);
        return p;
    }
};
struct LoadRgba32 {
    static std::uint32_t At(const std::uint8_t* row, int x)
    {
        std::uint32_t p; // little-endian 0xAABBGGRR
        std::memcpy(&p, row + 4 * x, 4);
        return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
};
struct LoadBgr24 {
    static std::uint32_t At(const std::uint8_t* row, int x)
    {
        const std::uint8_t* q = row + 3 * x;
        return 0xFF000000u | (static_cast<std::uint32_t>(q[2]) << 16) | (static_cast<std::uint32_t>(q[1]) << 8) |
               q[0];
    }
};

// Calls f.template operator()<Loader>() with the loader of the format.
template <class F>
auto WithLoader(PixelFormat format, F&& f)
{
    switch (format) {
    case PixelFormat::Rgba32: return f(LoadRgba32{});
    case PixelFormat::Bgr24: return f(LoadBgr24{});
    default: return f(LoadXrgb32{});
    }
}

// Source index of destination index i when n destination pixels map onto
// m source pixels (nearest source pixel to the destination pixel's centre).
inline int MapNearest(int i, int n, int m)
{
    return static_cast<int>((static_cast<std::int64_t>(2 * i + 1) * m) / (2 * static_cast<std::int64_t>(n)));
}

} // namespace plat::raster

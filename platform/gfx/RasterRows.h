#pragma once

#include "platform/gfx/PixelView.h"

#include <cstdint>

// Row kernels of the blitter: n pixels at a time, native 0xAARRGGBB words.
namespace plat::raster {

// Premultiplied source over destination: d = s + d * (1 - sa), saturating.
void BlendOverRow(std::uint32_t* d, const std::uint32_t* s, int n);
// The same with the source first scaled by k / 255 (k < 255).
void BlendOverConstRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k);
// Constant alpha alone: d = s * k + d * (1 - k), the source's alpha unused.
void MixRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k);

// n pixels of a source row in native form, from column u0, or for a
// stretched blit from the 32.32 fixed-point column pos, advancing by step.
void LoadRow(PixelFormat format, const std::uint8_t* row, int u0, int n, std::uint32_t* out);
void GatherRow(PixelFormat format, const std::uint8_t* row, std::uint64_t pos, std::uint64_t step, int n,
               std::uint32_t* out);

// The 32.32 fixed-point source column of destination column j when n
// destination columns map onto m source columns (the pixel's centre), and
// the step per column. Both round up: the exact position has a denominator
// of 2n, so a position never falls short of a whole column it should reach,
// and the excess stays far below one column over a row. This matches
// MapNearest column for column.
inline std::uint64_t FixedStart(int j, int n, int m)
{
    const std::uint64_t num = (static_cast<std::uint64_t>(2 * j + 1) * static_cast<std::uint64_t>(m)) << 31;
    return (num + static_cast<std::uint64_t>(n) - 1) / static_cast<std::uint64_t>(n);
}
inline std::uint64_t FixedStep(int n, int m)
{
    const std::uint64_t num = static_cast<std::uint64_t>(m) << 32;
    return (num + static_cast<std::uint64_t>(n) - 1) / static_cast<std::uint64_t>(n);
}

// n blue, green, red pixels from column u0 straight into a destination row,
// as 0x00RRGGBB.
void CopyBgr24Row(const std::uint8_t* row, int u0, int n, std::uint32_t* d);

// Stores n source pixels through a raster operation; 24-bit results.
void StoreRop(std::uint32_t* d, const std::uint32_t* s, int n, unsigned long rop);

} // namespace plat::raster

/*
 * Row kernels that blend, load, resample and store 32-bit pixels. With SSE2 the blending functions
 * handle four pixels at a time and leave the last few to a scalar loop; both halves use the same
 * rounding, so a pixel's result does not depend on where it falls in the row. LoadRow and
 * GatherRow turn other pixel layouts into 0xAARRGGBB words that the blending and StoreRop
 * functions can take as their source. Row bounds are the caller's duty throughout.
 */
#include "platform/gfx/RasterRows.h"

#include "platform/gfx/Raster.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::raster {
namespace {

// Per-channel saturating add of two pixels.
inline std::uint32_t AddSat(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t r = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t v = ((a >> shift) & 255) + ((b >> shift) & 255);
        // Capping each channel at 255 stops a carry from spilling into the next channel: 200 + 100
        // gives 255, not 44 plus a carry.
        r |= (v > 255 ? 255 : v) << shift;
    }
    return r;
}

// Premultiplied source-over that saturates. The second shortcut needs the entire pixel to be zero;
// a pixel with zero alpha but some colour still adds that colour.
inline std::uint32_t OverSat(std::uint32_t s, std::uint32_t d)
{
    const std::uint32_t a = s >> 24;
    if (a == 255)
        return s;
    if (s == 0)
        return d;
    return AddSat(s, ScalePixel(d, 255 - a));
}

#if defined(__SSE2__)
// x * a / 255 per 16-bit lane, rounded (x, a <= 255).
inline __m128i MulDiv255x8(__m128i x, __m128i a)
{
    // Stays within 16 unsigned bits: 255 * 255 + 128 is 65153, and adding its high byte, 254,
    // gives 65407, which shifts down to 255.
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Each pixel's alpha in all four 16-bit lanes of its channels: low and high pairs.
inline void SpreadAlpha(__m128i s, __m128i& lo, __m128i& hi)
{
    __m128i a = _mm_srli_epi32(s, 24);
    // An alpha of 0x80 becomes 0x00800080 here, and the unpacking then doubles each 32-bit value,
    // so every pixel ends up with four equal lanes.
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    lo = _mm_unpacklo_epi32(a, a);
    hi = _mm_unpackhi_epi32(a, a);
}

// Scales all sixteen channels by k / 255, where k16 holds k in each 16-bit lane. Bytes are widened
// to 16 bits to make room for the products, then packed back in the same order.
inline __m128i Scale4(__m128i p, __m128i k16)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = MulDiv255x8(_mm_unpacklo_epi8(p, zero), k16);
    const __m128i hi = MulDiv255x8(_mm_unpackhi_epi8(p, zero), k16);
    return _mm_packus_epi16(lo, hi);
}

// Four-pixel counterpart of OverSat. It needs no shortcuts to agree with it: alpha 255 scales the
// destination to 0, and a zero source scales it by 255 / 255, which returns it unchanged.
inline __m128i Over4(__m128i s, __m128i d)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    __m128i alo;
    __m128i ahi;
    SpreadAlpha(s, alo, ahi);
    const __m128i lo = MulDiv255x8(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c255, alo));
    const __m128i hi = MulDiv255x8(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c255, ahi));
    return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}
#endif

} // namespace

void BlendOverRow(std::uint32_t* d, const std::uint32_t* s, int n)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        // Loads and stores are the unaligned kind because a row may start at any pixel.
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a = _mm_and_si128(sv, opaque);
        // Wholly transparent or wholly opaque groups, common in sprites, skip the arithmetic.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF)
            continue;
        // The test needs alpha 255 in all four pixels; one translucent pixel sends the group
        // through Over4, which still copies the opaque ones exactly.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Over4(sv, dv));
    }
#endif
    for (; i < n; ++i)
        d[i] = OverSat(s[i], d[i]);
}

// Scales the premultiplied source, alpha included, by k / 255 and then lays it over the
// destination. k must be 0 to 255: 0 leaves the destination unchanged, and 255 gives the same
// result as BlendOverRow.
void BlendOverConstRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i k16 = _mm_set1_epi16(static_cast<short>(k));
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF)
            continue;
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Over4(Scale4(sv, k16), dv));
    }
#endif
    for (; i < n; ++i)
        d[i] = OverSat(ScalePixel(s[i], k), d[i]);
}

// Cross-fades by a constant, ignoring per-pixel source alpha. With k 128, a source channel of 200
// and a destination channel of 100 give 100 + 50 = 150.
void MixRow(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i k16 = _mm_set1_epi16(static_cast<short>(k));
    const __m128i inv16 = _mm_set1_epi16(static_cast<short>(255 - k));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        // Source alpha is forced to 255 before scaling, so the result's top byte mixes 255 with
        // the destination's own alpha.
        const __m128i sv = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), opaque);
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(Scale4(sv, k16), Scale4(dv, inv16)));
    }
#endif
    for (; i < n; ++i)
        d[i] = AddSat(ScalePixel(s[i] | 0xFF000000u, k), ScalePixel(d[i], 255 - k));
}

namespace {

// Blue, green, red bytes to 0xAARRGGBB with the given alpha byte (in place),
// four pixels (twelve bytes) at a time.
void LoadBgr24Row(const std::uint8_t* src, int n, std::uint32_t* out, std::uint32_t alpha = 0xFF000000u)
{
    int i = 0;
    for (; i + 4 <= n; i += 4, src += 12) {
        std::uint32_t w0;
        std::uint32_t w1;
        std::uint32_t w2;
        std::memcpy(&w0, src, 4);
        std::memcpy(&w1, src + 4, 4);
        std::memcpy(&w2, src + 8, 4);
        // Read as little-endian words, the twelve bytes are B0 G0 R0 B1, G1 R1 B2 G2, R2 B3 G3 R3.
        // Pixels 1 and 2 straddle two words and are joined by shifts; pixels 0 and 3 lie within
        // one.
        out[i] = alpha | (w0 & 0x00FFFFFFu);
        out[i + 1] = alpha | (w0 >> 24) | ((w1 & 0xFFFFu) << 8);
        out[i + 2] = alpha | (w1 >> 16) | ((w2 & 0xFFu) << 16);
        out[i + 3] = alpha | (w2 >> 8);
    }
    // The tail goes byte by byte, so nothing beyond the last pixel is read. The loader's own
    // opaque alpha is masked off to let the alpha argument decide.
    for (; i < n; ++i, src += 3)
        out[i] = alpha | (LoadBgr24::At(src, 0) & 0x00FFFFFFu);
}

// Red, green, blue, alpha bytes to 0xAARRGGBB: red and blue change places.
void LoadRgba32Row(const std::uint8_t* src, int n, std::uint32_t* out)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
        // Green and alpha stay in place while the lowest byte moves up 16 bits and the third byte
        // moves down 16.
        const __m128i r = _mm_or_si128(_mm_and_si128(p, keep),
                                       _mm_or_si128(_mm_slli_epi32(_mm_and_si128(p, low), 16),
                                                    _mm_and_si128(_mm_srli_epi32(p, 16), low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), r);
    }
#endif
    for (; i < n; ++i)
        out[i] = LoadRgba32::At(src, i);
}

} // namespace

// Writes n consecutive pixels starting at source column u0. n must not be negative, since the
// default case converts it to an unsigned byte count.
void LoadRow(PixelFormat format, const std::uint8_t* row, int u0, int n, std::uint32_t* out)
{
    switch (format) {
    case PixelFormat::Rgba32:
        LoadRgba32Row(row + 4 * static_cast<std::ptrdiff_t>(u0), n, out);
        break;
    case PixelFormat::Bgr24:
        LoadBgr24Row(row + 3 * static_cast<std::ptrdiff_t>(u0), n, out);
        break;
    default:
        std::memcpy(out, row + 4 * static_cast<std::ptrdiff_t>(u0), static_cast<std::size_t>(n) * 4);
        break;
    }
}

// Nearest-pixel sampling with 32.32 fixed-point positions: the high half of pos is the source
// column. From pos 0, a step of 0x80000000 (one half) reads columns 0, 0, 1, 1. No bounds are
// checked, so each position must fall inside the row. The layout is chosen once per row, not per
// pixel.
void GatherRow(PixelFormat format, const std::uint8_t* row, std::uint64_t pos, std::uint64_t step, int n,
               std::uint32_t* out)
{
    WithLoader(format, [&](auto load) {
        using Load = decltype(load);
        for (int i = 0; i < n; ++i, pos += step)
            out[i] = Load::At(row, static_cast<int>(pos >> 32));
        return 0;
    });
}

void CopyBgr24Row(const std::uint8_t* row, int u0, int n, std::uint32_t* d)
{
    // Passing alpha 0 clears the top byte, which matches what StoreRop writes for SRCCOPY.
    LoadBgr24Row(row + 3 * static_cast<std::ptrdiff_t>(u0), n, d, 0);
}

void StoreRop(std::uint32_t* d, const std::uint32_t* s, int n, unsigned long rop)
{
    // The plain copy gets its own loop, which avoids the switch in ApplyRop for each pixel.
    if (rop == SRCCOPY) {
        for (int i = 0; i < n; ++i)
            d[i] = s[i] & 0x00FFFFFFu;
        return;
    }
    for (int i = 0; i < n; ++i)
        d[i] = ApplyRop(s[i] & 0x00FFFFFFu, d[i], static_cast<DWORD>(rop));
}

} // namespace plat::raster

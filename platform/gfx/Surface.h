#pragma once

#include "platform/base/Rect.h"

#include <cstdint>
#include <vector>

namespace plat {

// A 32-bit pixel buffer: one std::uint32_t per pixel, 0x00RRGGBB (the top
// byte is the alpha of premultiplied sources and is ignored elsewhere), rows
// top-down, pitch counted in pixels. A surface either owns its pixels or
// borrows them from someone who keeps them alive (a window's framebuffer).
class Surface {
public:
    Surface() = default;
    // Owned, all pixels 0.
    Surface(int width, int height);
    // Borrowed; pitch >= width.
    Surface(std::uint32_t* pixels, int width, int height, int pitch);

    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;

    // Reallocates as an owned surface of the new size, all pixels 0.
    void Create(int width, int height);
    void Reset();

    bool IsEmpty() const { return m_pixels == nullptr || m_width <= 0 || m_height <= 0; }
    bool OwnsPixels() const { return !m_own.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Pitch() const { return m_pitch; }
    CRect Bounds() const { return CRect(0, 0, m_width, m_height); }

    std::uint32_t* Pixels() { return m_pixels; }
    const std::uint32_t* Pixels() const { return m_pixels; }
    std::uint32_t* Row(int y) { return m_pixels + static_cast<std::ptrdiff_t>(y) * m_pitch; }
    const std::uint32_t* Row(int y) const { return m_pixels + static_cast<std::ptrdiff_t>(y) * m_pitch; }

    // Out-of-range reads give 0, out-of-range writes are dropped.
    std::uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t value);
    void Fill(std::uint32_t value);
    void FillRect(const CRect& rect, std::uint32_t value);

private:
    std::vector<std::uint32_t> m_own;
    std::uint32_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_pitch = 0;
};

// 0x00RRGGBB from a COLORREF (0x00BBGGRR) and back.
constexpr std::uint32_t PixelFromColor(std::uint32_t colorref)
{
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}
constexpr std::uint32_t ColorFromPixel(std::uint32_t pixel)
{
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

} // namespace plat

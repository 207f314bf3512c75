/*
 * Implements a pixel buffer whose storage is either the object's own vector or memory held
 * elsewhere. Reads and writes go through one pointer and a pitch in both cases, so ownership
 * matters only when a surface is copied, moved, created or reset.
 */
#include "platform/gfx/Surface.h"

#include <algorithm>

namespace plat {

Surface::Surface(int width, int height)
{
    Create(width, height);
}

// A pitch below the width is raised to the width, so rows never overlap.
Surface::Surface(std::uint32_t* pixels, int width, int height, int pitch)
    : m_pixels(pixels), m_width(width), m_height(height), m_pitch(std::max(pitch, width))
{
}

Surface::Surface(const Surface& other)
{
    *this = other;
}

Surface& Surface::operator=(const Surface& other)
{
    if (this == &other)
        return *this;
    // Copying an owner duplicates the pixels and must re-aim the pointer at the new vector;
    // copying a borrower shares the same memory.
    if (other.OwnsPixels()) {
        m_own = other.m_own;
        m_pixels = m_own.data();
    } else {
        m_own.clear();
        m_pixels = other.m_pixels;
    }
    m_width = other.m_width;
    m_height = other.m_height;
    m_pitch = other.m_pitch;
    return *this;
}

Surface::Surface(Surface&& other) noexcept
{
    *this = std::move(other);
}

Surface& Surface::operator=(Surface&& other) noexcept
{
    if (this == &other)
        return *this;
    // Read before the move, which empties the other vector and would make an owner look like a
    // borrower.
    const bool owned = other.OwnsPixels();
    m_own = std::move(other.m_own);
    m_pixels = owned ? m_own.data() : other.m_pixels;
    m_width = other.m_width;
    m_height = other.m_height;
    m_pitch = other.m_pitch;
    other.m_own.clear();
    other.m_pixels = nullptr;
    other.m_width = other.m_height = other.m_pitch = 0;
    return *this;
}

void Surface::Create(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Widened before multiplying: 50000 x 50000 would overflow an int.
    m_own.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    // An empty vector may hand out null; a 0x0 surface stays empty either way.
    m_pixels = m_own.empty() ? nullptr : m_own.data();
    m_width = width;
    m_height = height;
    m_pitch = width;
}

void Surface::Reset()
{
    m_own.clear();
    m_own.shrink_to_fit();
    m_pixels = nullptr;
    m_width = m_height = m_pitch = 0;
}

std::uint32_t Surface::GetPixel(int x, int y) const
{
    if (IsEmpty() || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return Row(y)[x];
}

void Surface::SetPixel(int x, int y, std::uint32_t value)
{
    if (IsEmpty() || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    Row(y)[x] = value;
}

void Surface::Fill(std::uint32_t value)
{
    FillRect(Bounds(), value);
}

void Surface::FillRect(const CRect& rect, std::uint32_t value)
{
    CRect r;
    if (IsEmpty() || !r.IntersectRect(rect, Bounds()))
        return;
    // Row by row, because the pitch may exceed the width: with width 5 and pitch 8, three pixels
    // per row stay untouched.
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(Row(y) + r.left, Row(y) + r.right, value);
}

} // namespace plat

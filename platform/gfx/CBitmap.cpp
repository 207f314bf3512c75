/*
 * Decodes device-independent bitmaps into 32-bit surfaces and manages the shared surface behind a
 * bitmap object. A resource load looks the name up, decodes into a fresh surface and replaces the
 * held one after both steps succeed, so a failed load keeps the previous picture. The decoder
 * checks header, palette and pixel range against the byte count before it allocates or reads a
 * row. Deleting or replacing the surface drops this object's reference, while other holders keep
 * theirs.
 */
#include "platform/gfx/CBitmap.h"

#include "platform/res/Resources.h"

#include <string>

namespace {

std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p)
{
    // Each byte is widened to unsigned first: as an int, a top byte from 0x80 up would shift into
    // the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

namespace plat {

bool DecodeDib(const std::uint8_t* data, std::size_t size, Surface& surface)
{
    if (!data)
        return false;
    // An optional 14-byte file header "BM".
    if (size >= 14 && data[0] == 'B' && data[1] == 'M') {
        data += 14;
        size -= 14;
    }
    // Must precede the field reads below, which reach up to byte 35 of the header.
    if (size < 40)
        return false;
    const std::uint32_t headerSize = Le32(data);
    if (headerSize < 40 || headerSize > size)
        return false;
    const std::int32_t width = static_cast<std::int32_t>(Le32(data + 4));
    const std::int32_t rawHeight = static_cast<std::int32_t>(Le32(data + 8));
    const std::uint32_t bpp = Le16(data + 14);
    const std::uint32_t compression = Le32(data + 16);
    std::uint32_t colours = Le32(data + 32);
    // The limits also keep the negation of rawHeight and the later stride times height from
    // overflowing.
    if (width <= 0 || width > 16384 || rawHeight == 0 || rawHeight < -16384 || rawHeight > 16384)
        return false;
    if (compression != 0 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        return false;
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    // A count of zero means the full palette, 256 entries at 8 bits; a larger count is cut to the
    // same number.
    if (bpp <= 8 && (colours == 0 || colours > (1u << bpp)))
        colours = 1u << bpp;
    if (bpp > 8)
        colours = 0;
    const std::size_t paletteAt = headerSize;
    const std::size_t bitsAt = paletteAt + static_cast<std::size_t>(colours) * 4;
    // Rows are padded to 4 bytes: 10 pixels at 24 bits are 30 bytes, stored as 32.
    const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    // The subtraction runs after bitsAt is known not to exceed size, so it cannot wrap.
    if (bitsAt > size || stride * static_cast<std::size_t>(height) > size - bitsAt)
        return false;
    Surface out(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = data + bitsAt + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        std::uint32_t* d = out.Row(y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = 0;
            if (bpp == 32) {
                p = Le32(row + 4 * x) & 0x00FFFFFFu;
            } else if (bpp == 24) {
                const std::uint8_t* q = row + 3 * x;
                p = q[0] | (q[1] << 8) | (q[2] << 16);
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bpp;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const unsigned shift = static_cast<unsigned>(8 - bpp - bit % 8);
                const unsigned index = (row[bit / 8] >> shift) & ((1u << bpp) - 1);
                // An index beyond a shortened palette stays black instead of taking pixel data for
                // a colour.
                if (index < colours)
                    p = Le32(data + paletteAt + 4 * index) & 0x00FFFFFFu; // B, G, R, reserved
            }
            d[x] = p;
        }
    }
    surface = std::move(out);
    return true;
}

} // namespace plat

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height)
{
    return CreateBitmap(width, height);
}

BOOL CBitmap::CreateBitmap(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768)
        return FALSE;
    // A new surface rather than a resized one: a context that selected the old one goes on drawing
    // into it.
    m_surface = std::make_shared<plat::Surface>(width, height);
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT id, const plat::ResourceModule* module)
{
    // Numeric ids share the name lookup: 12 becomes "#12".
    return LoadBitmap("#" + std::to_string(id), module);
}

BOOL CBitmap::LoadBitmap(std::string_view name, const plat::ResourceModule* module)
{
    const auto bytes = plat::FindResource(module, plat::RT_BITMAP, name);
    if (!bytes)
        return FALSE;
    auto surface = std::make_shared<plat::Surface>();
    if (!plat::DecodeDib(bytes->data(), bytes->size(), *surface))
        return FALSE;
    m_surface = std::move(surface);
    return TRUE;
}

BOOL CBitmap::DeleteObject()
{
    const bool was = m_surface != nullptr;
    m_surface.reset();
    return was ? TRUE : FALSE;
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    if (!info || !m_surface)
        return 0;
    *info = BITMAP{};
    info->bmWidth = m_surface->Width();
    info->bmHeight = m_surface->Height();
    // Pitch counts 32-bit pixels, hence the factor 4 for bytes.
    info->bmWidthBytes = m_surface->Pitch() * 4;
    info->bmBits = m_surface->Pixels();
    return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetBitmapDimension() const
{
    return m_surface ? CSize(m_surface->Width(), m_surface->Height()) : CSize();
}

/*
 * Draws into a surface of 32-bit pixels through a clip region. Callers give logical coordinates,
 * m_origin shifts them to surface pixels, and ForEachClipRect passes the visible pieces of a
 * destination to the code that writes rows. A context either borrows a surface through Attach or,
 * as a memory context, uses the surface of the selected bitmap. RecomputeClip derives m_clip from
 * the base clip, kept in surface pixels, and the optional user clip, kept in logical coordinates,
 * so it must run after either changes. The blits check their arguments before they touch a pixel.
 */
#include "platform/gfx/CDC.h"

#include "platform/gfx/Raster.h"
#include "platform/gfx/RasterRows.h"

#include <algorithm>
#include <vector>

using namespace plat::raster;

namespace {

// The destination rectangle of a blit clipped so that its source stays on
// the source surface (1:1 blits only).
bool ClipToSource(CRect& dest, CPoint& src, const CRect& srcBounds)
{
    const int dx = dest.left - src.x;
    const int dy = dest.top - src.y;
    CRect s(src.x, src.y, src.x + dest.Width(), src.y + dest.Height());
    CRect inside;
    if (!inside.IntersectRect(s, srcBounds))
        return false;
    dest = CRect(inside.left + dx, inside.top + dy, inside.right + dx, inside.bottom + dy);
    src = inside.TopLeft();
    return true;
}

} // namespace

CDC::CDC()
{
    // A new context is a memory context without a surface; the constructors that take a surface
    // change this through Attach.
    m_memory = true;
    m_font = CFont::SystemFont();
    m_face = m_font->Face();
}

CDC::CDC(plat::Surface& surface, CPoint origin, const CRgn& clip)
    : CDC()
{
    Attach(surface, origin, clip);
}

CDC::CDC(plat::Surface& surface, CPoint origin, const CRect& clip)
    : CDC()
{
    CRgn rgn;
    rgn.CreateRectRgnIndirect(clip);
    Attach(surface, origin, rgn);
}

CDC::~CDC() = default;

// Borrows the surface: only a pointer is kept, so the surface must outlive its use here. The clip
// is in surface pixels and is not shifted by origin; one without a region stands for the whole
// surface. A user clip selected earlier stays in force.
void CDC::Attach(plat::Surface& surface, CPoint origin, const CRgn& clip)
{
    m_memory = false;
    m_bitmap = nullptr;
    m_bitmapSurface.reset();
    m_surface = &surface;
    m_origin = origin;
    // Marks the clip cached by RecomputeClip as belonging to an older base; without this, a clip
    // computed for the previous surface or origin could be reused.
    ++m_baseSerial;
    m_baseClip.CopyRgn(&clip);
    if (!clip.GetSafeHandle())
        m_baseClip.CreateRectRgnIndirect(surface.Bounds());
    RecomputeClip();
}

// The context given for comparison is not used. The result has no surface until a bitmap is
// selected.
BOOL CDC::CreateCompatibleDC(CDC*)
{
    DeleteDC();
    m_memory = true;
    return TRUE;
}

// Lets go of the surface and both clips and returns to the system font. Colours, modes and
// m_memory keep their values, which is why CreateCompatibleDC sets m_memory itself.
BOOL CDC::DeleteDC()
{
    m_surface = nullptr;
    m_bitmapSurface.reset();
    m_bitmap = nullptr;
    m_origin = CPoint();
    ++m_baseSerial;
    m_baseClip.DeleteObject();
    m_userClip.DeleteObject();
    m_hasUserClip = false;
    m_clip.DeleteObject();
    m_font = CFont::SystemFont();
    m_face = m_font->Face();
    return TRUE;
}

// Works on memory contexts only; one attached to a surface answers null and stays as it was. Null
// deselects the bitmap and leaves the context without a surface. The previous bitmap is returned
// so that the caller can select it again.
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    if (!m_memory)
        return nullptr;
    CBitmap* previous = m_bitmap;
    m_bitmap = bitmap;
    // Sharing ownership keeps the pixels alive while m_surface, a plain pointer, refers to them.
    m_bitmapSurface = bitmap ? bitmap->SharedSurface() : nullptr;
    m_surface = m_bitmapSurface.get();
    m_origin = CPoint();
    ++m_baseSerial;
    if (m_surface)
        m_baseClip.CreateRectRgnIndirect(m_surface->Bounds());
    else
        m_baseClip.DeleteObject();
    RecomputeClip();
    return previous;
}

CFont* CDC::SelectObject(CFont* font)
{
    CFont* previous = m_font;
    m_font = font ? font : CFont::SystemFont();
    m_face = m_font->Face();
    // A font without a usable face still becomes the selected font, but text is drawn with the
    // system face.
    if (!m_face)
        m_face = CFont::SystemFont()->Face();
    return previous;
}

// Computes the user clip, shifted by the origin, cut to the base clip and the surface bounds.
// Without a surface the clip stays deleted. The shortcuts avoid region arithmetic and must give
// the same area as the full computation at the end.
void CDC::RecomputeClip()
{
    m_clip.DeleteObject();
    if (!m_surface)
        return;
    // The base clip is usually one rectangle on the surface; then the
    // selected region, when it lies inside, is the clip as it stands.
    CRect base;
    const int baseKind = m_baseClip.GetRgnBox(&base);
    const CRect bounds = m_surface->Bounds();
    CRect inside;
    // The shortcut needs a base that is one rectangle wholly on the surface; a base reaching past
    // the edge would let drawing run outside the pixel rows.
    const bool baseIsRect = baseKind == SIMPLEREGION && inside.IntersectRect(base, bounds) && inside == base;
    if (!m_hasUserClip) {
        if (baseIsRect) {
            m_clip.CopyRgn(&m_baseClip);
            return;
        }
        CRgn b;
        b.CreateRectRgnIndirect(bounds);
        m_clip.CombineRgn(&m_baseClip, &b, RGN_AND);
        return;
    }
    m_clip.CopyRgn(&m_userClip);
    m_clip.OffsetRgn(m_origin);
    CRect box;
    const int kind = m_clip.GetRgnBox(&box);
    CRect within;
    // Comparing the bounding box is enough, since the region cannot reach beyond it. With base
    // (0,0,100,100), a box of (10,10,50,50) passes, while (80,10,120,50) is cut to a right edge of
    // 100, differs, and goes on to the full computation.
    if (baseIsRect && (kind == NULLREGION || (within.IntersectRect(box, base) && within == box)))
        return;
    // The last full result is reused when neither the base nor the user clip has changed. The
    // serial stands for the base clip, the surface and the origin together, so code that changes
    // one of them must raise it.
    if (m_cacheSerial == m_baseSerial && m_cacheUser.EqualRgn(&m_userClip)) {
        m_clip.CopyRgn(&m_cacheClip);
        return;
    }
    CRgn b;
    b.CreateRectRgnIndirect(bounds);
    CRgn visible;
    visible.CombineRgn(&m_baseClip, &b, RGN_AND);
    m_clip.CombineRgn(&m_clip, &visible, RGN_AND);
    m_cacheUser.CopyRgn(&m_userClip);
    m_cacheClip.CopyRgn(&m_clip);
    m_cacheSerial = m_baseSerial;
}

// Replaces the user clip; null or a region without a handle removes it. The answer describes the
// resulting clip, after the base has been applied, not the region passed in.
int CDC::SelectClipRgn(const CRgn* region)
{
    if (region && region->GetSafeHandle()) {
        m_userClip.CopyRgn(region);
        m_hasUserClip = true;
    } else {
        m_userClip.DeleteObject();
        m_hasUserClip = false;
    }
    RecomputeClip();
    return m_surface ? m_clip.Kind() : RGN_ERROR;
}

int CDC::IntersectClipRect(const CRect& rect)
{
    CRgn r;
    r.CreateRectRgnIndirect(rect);
    if (m_hasUserClip) {
        m_userClip.CombineRgn(&m_userClip, &r, RGN_AND);
    } else {
        // Without a clip of its own the context clips to its base area.
        CRgn base;
        base.CopyRgn(&m_baseClip);
        // The user clip is kept in logical coordinates and RecomputeClip adds the origin again, so
        // the base has to lose it here. With origin (20,10), a base of (20,10,120,60) becomes
        // (0,0,100,50).
        base.OffsetRgn(-m_origin.x, -m_origin.y);
        m_userClip.CombineRgn(&base, &r, RGN_AND);
        m_hasUserClip = true;
    }
    RecomputeClip();
    return m_surface ? m_clip.Kind() : RGN_ERROR;
}

int CDC::GetClipBox(CRect* rect) const
{
    CRect box;
    const int kind = m_clip.GetRgnBox(&box);
    box.OffsetRect(-m_origin.x, -m_origin.y);
    // Done after the shift, because moving an empty box by the origin would give it coordinates
    // other than zero.
    if (kind == NULLREGION || kind == RGN_ERROR)
        box.SetRectEmpty();
    if (rect)
        *rect = box;
    return kind;
}

BOOL CDC::PtVisible(int x, int y) const
{
    return m_surface ? m_clip.PtInRegion(x + m_origin.x, y + m_origin.y) : FALSE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    // A colour has a zero top byte, so 0xFFFFFFFF cannot be mistaken for one. The same answer is
    // given for a point outside the clip, even if the surface has a pixel there.
    if (!m_surface)
        return 0xFFFFFFFFu; // CLR_INVALID
    const int sx = x + m_origin.x;
    const int sy = y + m_origin.y;
    if (!m_clip.PtInRegion(sx, sy))
        return 0xFFFFFFFFu;
    return plat::ColorFromPixel(m_surface->GetPixel(sx, sy) & 0x00FFFFFFu);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    if (!m_surface)
        return 0xFFFFFFFFu;
    const int sx = x + m_origin.x;
    const int sy = y + m_origin.y;
    if (!m_clip.PtInRegion(sx, sy))
        return 0xFFFFFFFFu;
    m_surface->SetPixel(sx, sy, plat::PixelFromColor(color));
    // The top byte is cleared so that a successful call cannot return the failure value.
    return color & 0x00FFFFFFu;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    CRect r = rect;
    // Reversed edges are put in order first, so a negative width or height fills too: x 10 with cx
    // -4 covers columns 6 to 9. FillRect below does not do this.
    r.NormalizeRect();
    r.OffsetRect(m_origin);
    const std::uint32_t pixel = plat::PixelFromColor(color);
    ForEachClipRect(r, [&](const CRect& c) { m_surface->FillRect(c, pixel); });
    m_bkColor = color; // the fill leaves its colour as the background colour
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    FillSolidRect(CRect(x, y, x + cx, y + cy), color);
}

// Unlike FillSolidRect, this leaves the background colour alone. It answers 0 when the rectangle,
// the brush or the surface is missing.
int CDC::FillRect(const CRect* rect, const CBrush* brush)
{
    if (!rect || !brush || !brush->GetSafeHandle() || !m_surface)
        return 0;
    CRect r = *rect;
    r.OffsetRect(m_origin);
    const std::uint32_t pixel = plat::PixelFromColor(brush->GetColor());
    ForEachClipRect(r, [&](const CRect& c) { m_surface->FillRect(c, pixel); });
    return 1;
}

// Inverts pixels instead of painting them, so drawing the same rectangle again under the same clip
// restores the picture. That works only if each pixel of the frame is inverted once per call.
void CDC::DrawFocusRect(const CRect* rect)
{
    if (!rect || !m_surface || rect->IsRectEmpty())
        return;
    CRect r = *rect;
    r.OffsetRect(m_origin);
    auto invert = [&](int x, int y) {
        // One pixel on, one off, along the whole frame.
        if (((x + y) & 1) == 0 && m_clip.PtInRegion(x, y))
            m_surface->SetPixel(x, y, m_surface->GetPixel(x, y) ^ 0x00FFFFFFu);
    };
    for (int x = r.left; x < r.right; ++x) {
        invert(x, r.top);
        // In a frame one pixel high the top and bottom rows are the same, and a second inversion
        // would undo the first. The side columns are guarded likewise, and their loop leaves out
        // the corners already done.
        if (r.bottom - 1 > r.top)
            invert(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        invert(r.left, y);
        if (r.right - 1 > r.left)
            invert(r.right - 1, y);
    }
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    if (!m_surface || width <= 0 || height <= 0 || !IsKnownRop(rop))
        return FALSE;
    CRect dest(x + m_origin.x, y + m_origin.y, x + m_origin.x + width, y + m_origin.y + height);
    // These three operations depend on the destination at most, so they work with a null source.
    const bool usesSource = rop != BLACKNESS && rop != WHITENESS && rop != DSTINVERT;
    if (!usesSource) {
        ForEachClipRect(dest, [&](const CRect& c) {
            for (int row = c.top; row < c.bottom; ++row) {
                std::uint32_t* d = m_surface->Row(row);
                for (int col = c.left; col < c.right; ++col)
                    d[col] = ApplyRop(0, d[col], rop);
            }
        });
        return TRUE;
    }
    if (!source || !source->m_surface)
        return FALSE;
    const plat::Surface& src = *source->m_surface;
    CPoint s(xSrc + source->m_origin.x, ySrc + source->m_origin.y);
    // Nothing of the source overlaps, so there is nothing to copy, which counts as success.
    if (!ClipToSource(dest, s, src.Bounds()))
        return TRUE;
    const int dx = s.x - dest.left;
    const int dy = s.y - dest.top;
    // Copying within one surface: go through a copy of the source part so
    // overlapping areas (scrolling) read the pixels as they were.
    plat::Surface copy;
    const plat::Surface* from = &src;
    int ox = 0;
    int oy = 0;
    if (&src == m_surface) {
        // Only the clipped part is copied. Setting ox and oy to minus the source position makes
        // the copy's own top left pixel answer for s, so the loop below indexes both cases alike.
        copy.Create(dest.Width(), dest.Height());
        for (int row = 0; row < dest.Height(); ++row)
            std::copy_n(src.Row(s.y + row) + s.x, dest.Width(), copy.Row(row));
        from = &copy;
        ox = -s.x;
        oy = -s.y;
    }
    ForEachClipRect(dest, [&](const CRect& c) {
        for (int row = c.top; row < c.bottom; ++row) {
            const std::uint32_t* sp = from->Row(row + dy + oy) + dx + ox;
            std::uint32_t* d = m_surface->Row(row);
            if (rop == SRCCOPY)
                std::copy_n(sp + c.left, c.Width(), d + c.left);
            else
                for (int col = c.left; col < c.right; ++col)
                    d[col] = ApplyRop(sp[col], d[col], rop);
        }
    });
    return TRUE;
}

int CDC::SetStretchBltMode(int mode)
{
    const int previous = m_stretchMode;
    // An unknown mode is ignored. StretchBlt averages for HALFTONE and takes the nearest source
    // pixel in the other modes.
    if (mode >= BLACKONWHITE && mode <= HALFTONE)
        m_stretchMode = mode;
    return previous;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop)
{
    // Equal sizes need no scaling, and BitBlt also handles overlapping areas within one surface.
    if (width == srcWidth && height == srcHeight)
        return BitBlt(x, y, width, height, source, xSrc, ySrc, rop);
    if (!m_surface || !source || !source->m_surface || width <= 0 || height <= 0 || srcWidth <= 0 ||
        srcHeight <= 0 || !IsKnownRop(rop))
        return FALSE;
    const plat::Surface& src = *source->m_surface;
    const int sx0 = xSrc + source->m_origin.x;
    const int sy0 = ySrc + source->m_origin.y;
    const CRect srcBounds = src.Bounds();
    const bool average = m_stretchMode == HALFTONE;
    const CRect dest(x + m_origin.x, y + m_origin.y, x + m_origin.x + width, y + m_origin.y + height);
    ForEachClipRect(dest, [&](const CRect& c) {
        for (int row = c.top; row < c.bottom; ++row) {
            const int i = row - dest.top;
            std::uint32_t* d = m_surface->Row(row);
            for (int col = c.left; col < c.right; ++col) {
                const int j = col - dest.left;
                std::uint32_t s;
                if (average) {
                    // The source area under this destination pixel, at least one pixel.
                    const int xa = sx0 + static_cast<int>(static_cast<std::int64_t>(j) * srcWidth / width);
                    // Shrinking 8 columns to 4, column 1 averages source columns 2 and 3.
                    // Enlarging 2 to 8, both bounds for column 1 come out as 0, and the maximum
                    // widens the range to one pixel. The 64-bit products keep large sizes from
                    // overflowing.
                    const int xb = std::max(xa + 1, sx0 + static_cast<int>(static_cast<std::int64_t>(j + 1) * srcWidth / width));
                    const int ya = sy0 + static_cast<int>(static_cast<std::int64_t>(i) * srcHeight / height);
                    const int yb = std::max(ya + 1, sy0 + static_cast<int>(static_cast<std::int64_t>(i + 1) * srcHeight / height));
                    std::uint32_t sum[4] = {0, 0, 0, 0};
                    std::uint32_t n = 0;
                    // Only the part of the area that lies on the source is counted, so edge pixels
                    // are averaged over fewer samples; with none at all the destination pixel
                    // stays as it is.
                    for (int v = std::max(ya, 0); v < std::min(yb, srcBounds.bottom); ++v)
                        for (int u = std::max(xa, 0); u < std::min(xb, srcBounds.right); ++u) {
                            const std::uint32_t p = src.Row(v)[u];
                            for (int k = 0; k < 4; ++k)
                                sum[k] += (p >> (8 * k)) & 0xFF;
                            ++n;
                        }
                    if (n == 0)
                        continue;
                    s = 0;
                    // Adding n / 2 rounds to the nearest value: a sum of 10 over 4 pixels gives 3,
                    // where plain division would give 2.
                    for (int k = 0; k < 4; ++k)
                        s |= ((sum[k] + n / 2) / n) << (8 * k);
                } else {
                    const int u = sx0 + MapNearest(j, width, srcWidth);
                    const int v = sy0 + MapNearest(i, height, srcHeight);
                    if (!srcBounds.PtInRect(CPoint(u, v)))
                        continue;
                    s = src.Row(v)[u];
                }
                d[col] = ApplyRop(s, d[col], rop);
            }
        }
    });
    return TRUE;
}

namespace {

constexpr int CHUNK = 256; // pixels per row piece converted on the stack

// Blends the clip rectangle c of the destination rectangle dest from the
// source part (xs, ys, ws, hs).
void BlendRect(plat::Surface& dst, const CRect& c, const CRect& dest, const plat::PixelView& src, int xs, int ys,
               int ws, int hs, BLENDFUNCTION blend)
{
    const std::uint32_t k = blend.SourceConstantAlpha;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    const bool oneToOne = ws == dest.Width() && hs == dest.Height();
    // When the source is already 32-bit, suitably aligned and unscaled, its rows are read in
    // place; otherwise each piece is converted into the buffer first. The alignment test matters
    // because the bytes are then read as 32-bit integers.
    const bool direct = oneToOne && src.format == plat::PixelFormat::Xrgb32 &&
                        reinterpret_cast<std::uintptr_t>(src.data) % 4 == 0 && src.stride % 4 == 0;
    const std::uint64_t step = FixedStep(dest.Width(), ws);
    std::uint32_t buffer[CHUNK];
    for (int row = c.top; row < c.bottom; ++row) {
        const int i = row - dest.top;
        const int v = ys + (oneToOne ? i : MapNearest(i, dest.Height(), hs));
        const std::uint8_t* srow = src.data + static_cast<std::ptrdiff_t>(v) * src.stride;
        std::uint32_t* d = dst.Row(row);
        // The buffer bounds each step: a span of 600 columns goes in pieces of 256, 256 and 88.
        for (int col = c.left; col < c.right; col += CHUNK) {
            const int n = std::min(CHUNK, c.right - col);
            const int j = col - dest.left;
            const std::uint32_t* s = buffer;
            if (direct)
                s = reinterpret_cast<const std::uint32_t*>(srow) + xs + j;
            else if (oneToOne)
                LoadRow(src.format, srow, xs + j, n, buffer);
            else
                GatherRow(src.format, srow, (static_cast<std::uint64_t>(xs) << 32) + FixedStart(j, dest.Width(), ws),
                          step, n, buffer);
            // Without per-pixel alpha the constant k alone weighs the source. A constant of 255
            // leaves the pixels' own alpha unchanged, so that case uses a loop without the extra
            // factor.
            if (!perPixel)
                MixRow(d + col, s, n, k);
            else if (k == 255)
                BlendOverRow(d + col, s, n);
            else
                BlendOverConstRow(d + col, s, n, k);
        }
    }
}

} // namespace

BOOL CDC::AlphaBlend(int x, int y, int width, int height, const plat::PixelView& source, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, BLENDFUNCTION blend)
{
    if (!m_surface || source.IsEmpty() || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0 ||
        blend.BlendOp != AC_SRC_OVER)
        return FALSE;
    // The source part must lie wholly inside the picture, because BlendRect reads its rows without
    // further bounds checks.
    if (xSrc < 0 || ySrc < 0 || xSrc + srcWidth > source.width || ySrc + srcHeight > source.height)
        return FALSE;
    // 24-bit pixels have no alpha byte to blend by.
    if ((blend.AlphaFormat & AC_SRC_ALPHA) && source.format == plat::PixelFormat::Bgr24)
        return FALSE;
    // A fully transparent blend changes nothing but still succeeds; it is tested after the checks
    // so that bad arguments are refused all the same.
    if (blend.SourceConstantAlpha == 0)
        return TRUE;
    const CRect dest(x + m_origin.x, y + m_origin.y, x + m_origin.x + width, y + m_origin.y + height);
    ForEachClipRect(dest, [&](const CRect& c) {
        BlendRect(*m_surface, c, dest, source, xSrc, ySrc, srcWidth, srcHeight, blend);
    });
    return TRUE;
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, BLENDFUNCTION blend)
{
    if (!source || !source->m_surface)
        return FALSE;
    plat::Surface& s = *source->m_surface;
    const int sx = xSrc + source->m_origin.x;
    const int sy = ySrc + source->m_origin.y;
    if (sx < 0 || sy < 0)
        return FALSE;
    plat::PixelView view;
    view.data = reinterpret_cast<const std::uint8_t*>(s.Pixels());
    view.width = s.Width();
    view.height = s.Height();
    // The pitch counts pixels of four bytes, whereas a view's stride counts bytes.
    view.stride = s.Pitch() * 4;
    view.format = plat::PixelFormat::Xrgb32;
    if (&s == m_surface) {
        // Blending a surface onto itself: read from a snapshot.
        plat::Surface copy(s);
        // The view points into the copy, so the blend has to finish inside this block, before the
        // copy is destroyed.
        view.data = reinterpret_cast<const std::uint8_t*>(copy.Pixels());
        view.stride = copy.Pitch() * 4;
        return AlphaBlend(x, y, width, height, view, sx, sy, srcWidth, srcHeight, blend);
    }
    return AlphaBlend(x, y, width, height, view, sx, sy, srcWidth, srcHeight, blend);
}

// Draws an uncompressed 24 or 32-bit picture, scaled if the sizes differ. Returns the destination
// height, even if the clip hid everything, or 0 when an argument is refused.
int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                       const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    if (!m_surface || !bits || !info || usage != DIB_RGB_COLORS || !IsKnownRop(rop))
        return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 ||
        h.biHeight == 0 || h.biPlanes != 1)
        return 0;
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return 0;
    const int w = h.biWidth;
    const int H = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const bool topDown = h.biHeight < 0;
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, which gives a
    // stride of 16 bytes.
    const std::ptrdiff_t stride = ((static_cast<std::ptrdiff_t>(w) * h.biBitCount + 31) / 32) * 4;
    const auto* base = static_cast<const std::uint8_t*>(bits);
    // Rows counted from the top of the picture.
    const int topRow = H - ySrc - srcHeight;
    const CRect dest(x + m_origin.x, y + m_origin.y, x + m_origin.x + width, y + m_origin.y + height);
    const bool oneToOne = width == srcWidth && height == srcHeight;
    const plat::PixelFormat format = h.biBitCount == 32 ? plat::PixelFormat::Xrgb32 : plat::PixelFormat::Bgr24;
    const std::uint64_t step = FixedStep(width, srcWidth);
    ForEachClipRect(dest, [&](const CRect& c) {
        std::uint32_t buffer[CHUNK];
        for (int row = c.top; row < c.bottom; ++row) {
            const int i = row - dest.top;
            const int v = topRow + (oneToOne ? i : MapNearest(i, height, srcHeight));
            if (v < 0 || v >= H)
                continue;
            const std::uint8_t* srow = base + (topDown ? v : H - 1 - v) * stride;
            std::uint32_t* d = m_surface->Row(row);
            // Columns whose source lies outside the bitmap are left alone.
            int first = c.left;
            int last = c.right;
            if (oneToOne) {
                // With dest.left 10 and xSrc -3, source column 0 falls on destination column 13,
                // so drawing starts there and ends at most w columns later.
                first = std::max(first, dest.left - xSrc);
                last = std::min(last, dest.left - xSrc + w);
            } else {
                // When scaling, columns are trimmed from either end until their source column lies
                // in the picture, which the row helpers below rely on.
                while (first < last && (xSrc + MapNearest(first - dest.left, width, srcWidth) < 0))
                    ++first;
                while (last > first && (xSrc + MapNearest(last - 1 - dest.left, width, srcWidth) >= w))
                    --last;
            }
            for (int col = first; col < last; col += CHUNK) {
                const int n = std::min(CHUNK, last - col);
                const int j = col - dest.left;
                if (oneToOne && rop == SRCCOPY && format == plat::PixelFormat::Bgr24) {
                    // The common case, a picture drawn 1:1: straight into the row.
                    CopyBgr24Row(srow, xSrc + j, n, d + col);
                    continue;
                }
                // xSrc may be negative here, so it is widened with its sign before the shift. The
                // unsigned sum wraps back to the right column: -2 plus a mapped column of 3 gives
                // 1.
                if (oneToOne)
                    LoadRow(format, srow, xSrc + j, n, buffer);
                else
                    GatherRow(format, srow,
                              static_cast<std::uint64_t>(static_cast<std::int64_t>(xSrc) << 32) +
                                  FixedStart(j, width, srcWidth),
                              step, n, buffer);
                StoreRop(d + col, buffer, n, rop);
            }
        }
    });
    return height;
}

int CDC::SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                           UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    // The whole picture is passed here (startScan 0, all lines); banded
    // transfers are not used by the system.
    if (startScan != 0 || !info)
        return 0;
    const int H = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    // StretchDIBits may read any row of the picture, so fewer lines than its height are refused.
    if (static_cast<int>(scanLines) < H)
        return 0;
    // Equal source and destination sizes make this an unscaled copy, with ySrc still counted from
    // the bottom edge.
    const int r = StretchDIBits(x, y, static_cast<int>(width), static_cast<int>(height), xSrc, ySrc,
                                static_cast<int>(width), static_cast<int>(height), bits, info, usage, SRCCOPY);
    return r ? static_cast<int>(scanLines) : 0;
}

// Like the other attribute setters here, it returns the old value so that the caller can restore
// it after drawing.
COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF previous = m_textColor;
    m_textColor = color;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_bkColor;
    m_bkColor = color;
    return previous;
}

int CDC::SetBkMode(int mode)
{
    const int previous = m_bkMode;
    // A value other than these two leaves the mode unchanged, and the current mode is still
    // returned.
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_bkMode = mode;
    return previous;
}

UINT CDC::SetTextAlign(UINT flags)
{
    const UINT previous = m_textAlign;
    // The flags are stored as given, without a check.
    m_textAlign = flags;
    return previous;
}

/*
 * Draws one chess piece, either flat or as a volume picture with shadow and reflection. The volume
 * parts share DrawPart, which places a picture by its anchor and draws it at a free scale or from
 * a copy prepared for a board row. Those copies come from ScaleForRanks, which has to run after
 * LoadVolume and again whenever the pictures or the scales change. The flat picture keeps a single
 * resized copy, made when first needed.
 */
#include "game/PieceSprite.h"

#include "platform/gfx/CDC.h"
#include "platform/gfx/CRgn.h"

#include <utility>

CPieceSprite::CPieceSprite() = default;
CPieceSprite::~CPieceSprite() = default;

void CPieceSprite::LoadPlain(const PlainSkin::Piece& piece)
{
    m_name = piece.name;
    m_2d = piece.picture;
    m_2dMask = piece.dropShadow;
    // Draw2D checks the copy only by size, so the old piece's copy would still be drawn at an
    // unchanged size.
    m_small2d = CJpegImage();
}

void CPieceSprite::LoadVolume(const VolumeSkin::Piece& piece)
{
    m_name = piece.name;
    m_3d = piece.picture;
    m_reflection = piece.reflection;
    m_shadow = piece.shadow;
    m_anchor = piece.anchor;
    m_reflectionAnchor = piece.reflectionAnchor;
    m_shadowAnchor = piece.shadowAnchor;
}

// Each row takes the scale at its middle, hence the 0.5. With 8 rows, far 0.6 and near 1.0, row 0
// gets 0.6 + 0.4 * 0.5 / 8 = 0.625 and row 7 gets 0.975.
void CPieceSprite::ScaleForRanks(double far, double near)
{
    for (int i = 0; i < ROWS; ++i) {
        const double s = far + (near - far) * (i + 0.5) / ROWS;
        const std::size_t row = static_cast<std::size_t>(i);
        m_rowScales[row] = s;
        const std::pair<const CJpegImage*, CJpegImage*> copies[] = {
            {&m_3d, &m_scaled3d[row]}, {&m_shadow, &m_scaledShadows[row]}, {&m_reflection, &m_scaledReflections[row]}};
        for (const auto& [source, copy] : copies) {
            // Clears the copy left from an earlier piece that did have this part.
            if (source->IsEmpty()) {
                *copy = CJpegImage();
                continue;
            }
            copy->CopyScaled(source, static_cast<int>(source->GetWidth() * s), static_cast<int>(source->GetHeight() * s),
                             m_stretchMode);
        }
    }
}

// Puts the anchor point of the scaled picture on (x, y). Sizes and offsets are cut to whole
// pixels: width 101 and anchor.x 25 at scale 0.5 give 50 and 12, so x = 200 spans 188 to 238.
CRect CPieceSprite::Box(const CJpegImage& picture, CPoint anchor, int x, int y, double sx, double sy)
{
    const int w = static_cast<int>(picture.GetWidth() * sx);
    const int h = static_cast<int>(picture.GetHeight() * sy);
    const int left = x - static_cast<int>(anchor.x * sx);
    const int top = y - static_cast<int>(anchor.y * sy);
    return CRect(left, top, left + w, top + h);
}

void CPieceSprite::Draw2D(CDC* dc, const CRect& rect, BOOL dragged)
{
    if (m_2d.IsEmpty() || rect.IsRectEmpty())
        return;
    // The shadow goes first, so that the piece covers all but its shifted edge.
    if (dragged && !m_2dMask.IsEmpty()) {
        CRect shadow = rect;
        shadow.OffsetRect(2, 2);
        m_2dMask.AlphaDrawFull(dc, shadow, 255);
    }
    if (rect.Size() == m_2d.GetSize()) {
        m_2d.AlphaDrawFull(dc, rect, 255);
        return;
    }
    // Only one size is kept: drawing at two sizes in turn rescales the picture every time.
    if (m_small2d.GetSize() != rect.Size())
        m_small2d.CopyScaled(&m_2d, rect.Width(), rect.Height(), IPL_INTER_SUPER);
    m_small2d.AlphaDrawFull(dc, rect, 255);
}

void CPieceSprite::DrawPart(CDC* dc, CJpegImage& picture, std::array<CJpegImage, ROWS>& scaled,
                            CPoint anchor, int x, int y, double sx, double sy, const CRect& clip, const CRgn* region,
                            int row)
{
    if (picture.IsEmpty())
        return;
    // A resting piece is drawn from its row's copy, placed at the copy's own
    // scale so that it is never resampled again.
    const bool resting = row >= 0 && row < ROWS;
    if (resting) {
        // The caller's scales are replaced. Box cuts to whole pixels just as ScaleForRanks did, so
        // the box has exactly the size of the copy.
        sx = sy = m_rowScales[static_cast<std::size_t>(row)];
        if (scaled[static_cast<std::size_t>(row)].IsEmpty())
            return;
    }
    const CRect box = Box(picture, anchor, x, y, sx, sy);
    CRect meets;
    // The clip rectangle only decides whether the part is drawn at all; cutting to a shape is left
    // to the region.
    if (box.IsRectEmpty() || !meets.IntersectRect(box, clip))
        return;
    if (region)
        dc->SelectClipRgn(region);
    if (resting)
        scaled[static_cast<std::size_t>(row)].AlphaDrawFull(dc, box, 255);
    else
        picture.DrawScaled(dc, box, 255, m_stretchMode);
    // Removes the clip region again, so that later drawing on this device context is not cut by
    // it.
    if (region)
        dc->SelectClipRgn(nullptr);
}

void CPieceSprite::Draw3D(CDC* dc, int x, int y, double sx, double sy, const CRect& clip, int row)
{
    DrawPart(dc, m_3d, m_scaled3d, m_anchor, x, y, sx, sy, clip, nullptr, row);
}

void CPieceSprite::DrawReflection(CDC* dc, int x, int y, double sx, double sy, const CRect& clip,
                                  const CRgn* region, int row)
{
    DrawPart(dc, m_reflection, m_scaledReflections, m_reflectionAnchor, x, y, sx, sy, clip, region, row);
}

void CPieceSprite::DrawShadow(CDC* dc, int x, int y, double sx, double sy, const CRect& clip, const CRgn* region,
                              int row)
{
    DrawPart(dc, m_shadow, m_scaledShadows, m_shadowAnchor, x, y, sx, sy, clip, region, row);
}

// The scales are used as given. For a piece drawn from a row's copy, the result matches the
// drawing only if the caller passes that row's scale.
void CPieceSprite::GetBounds(CRect& rect, int x, int y, double sx, double sy, BOOL withReflection,
                             BOOL withShadow) const
{
    rect = Box(m_3d, m_anchor, x, y, sx, sy);
    if (withReflection && !m_reflection.IsEmpty())
        rect.UnionRect(rect, Box(m_reflection, m_reflectionAnchor, x, y, sx, sy));
    if (withShadow && !m_shadow.IsEmpty())
        rect.UnionRect(rect, Box(m_shadow, m_shadowAnchor, x, y, sx, sy));
}

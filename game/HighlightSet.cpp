/*
 * Cuts one cell's three highlight pictures out of larger colour pictures under a shared mask, and
 * blends the chosen one onto the board at a given strength.
 */
#include "game/HighlightSet.h"

#include "platform/gfx/CDC.h"

CHighlightSet::CHighlightSet() = default;
CHighlightSet::~CHighlightSet() = default;

void CHighlightSet::Prepare(CJpegImage* colour1, CJpegImage* colour2, CJpegImage* colour3, CJpegImage* mask, int x,
                            int y)
{
    m_x = x;
    m_y = y;
    // Without a usable mask the size is zero, so Draw finds an empty target and paints nothing.
    m_size = mask && !mask->IsEmpty() ? mask->GetSize() : CSize();
    CJpegImage* colours[PICTURES] = {colour1, colour2, colour3};
    for (int i = 0; i < PICTURES; ++i)
        m_pictures[static_cast<std::size_t>(i)].CombineAlpha(colours[i], mask, x, y);
}

void CHighlightSet::Draw(CDC* dc, int originX, int originY, CRect& rect, int picture, int alpha)
{
    // Set before the checks below, so a caller passing a null dc still gets the rectangle.
    GetRect(rect);
    if (!dc || picture < 1 || picture > PICTURES)
        return;
    CRect target = rect;
    target.OffsetRect(-originX, -originY);
    CJpegImage& image = m_pictures[static_cast<std::size_t>(picture - 1)];
    if (!image.IsEmpty() && !target.IsRectEmpty())
        image.AlphaDrawFull(dc, target, alpha);
}

void CHighlightSet::SetPos(int x, int y)
{
    m_x = x;
    m_y = y;
}

void CHighlightSet::GetRect(CRect& rect) const
{
    rect = CRect(CPoint(m_x, m_y), m_size);
}

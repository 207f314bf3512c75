/*
 * Shows a thumb that can be dragged up and down over a piece of the parent's face picture, and
 * reports each move to a target window. The thumb's rectangle is in the bar's own coordinates,
 * while the bar's rectangle is in the parent's. A press on the thumb starts the drag and captures
 * the mouse, moves shift the thumb and send the position, and the release ends it.
 */
#include "server/window/SkinScrollBar.h"

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"

#include <algorithm>
#include <cstdint>

namespace srv {

BOOL CSkinScrollBar::Create(CJpegImage* parentFace, const CRect& rect, const char* thumbName, CWnd* parent,
                            CWnd* target)
{
    m_parentFace = parentFace;
    m_target = target;
    m_thumb.LoadFromResource(thumbName);
    m_barRect = rect;
    const int thumbWidth = std::max(m_thumb.GetWidth(), 0);
    const int thumbHeight = std::max(m_thumb.GetHeight(), 0);
    // Centres the thumb: a bar 20 wide with a thumb 12 wide gives a left edge of 4.
    const int left = (rect.Width() - thumbWidth) / 2;
    m_thumbRect = CRect(left, 0, left + thumbWidth, thumbHeight);
    return CWnd::Create("", WS_CHILD | WS_VISIBLE, rect, parent, 100, CS_OWNDC);
}

void CSkinScrollBar::SetPos(int pos)
{
    // Owners write the range and position directly, so the kept position may have fallen outside.
    // The inner max keeps the upper bound from lying below the lower one, which clamp does not
    // allow.
    m_pos = std::clamp(m_pos, m_min, std::max(m_min, m_max));
    if (pos == m_pos)
        return;
    m_pos = pos;
    PlaceThumb();
}

void CSkinScrollBar::PlaceThumb()
{
    // An empty range has one place for the thumb: the top.
    std::int64_t top = 0;
    // With a travel of 80, a range of 0 to 10 and position 5, the top is 80 * 5 / 10 = 40. The
    // product is formed in 64 bits so that a wide range cannot overflow it.
    if (m_max != m_min)
        top = static_cast<std::int64_t>(Travel()) * (static_cast<std::int64_t>(m_pos) - m_min) /
              (static_cast<std::int64_t>(m_max) - m_min);
    const int width = m_thumbRect.Width();
    const int height = m_thumbRect.Height();
    const int left = (m_barRect.Width() - width) / 2;
    m_thumbRect = CRect(left, static_cast<int>(top), left + width, static_cast<int>(top) + height);
}

void CSkinScrollBar::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    const int w = m_barRect.Width();
    const int h = m_barRect.Height();
    CDC memory;
    CBitmap bitmap;
    if (dc && memory.CreateCompatibleDC(dc) && bitmap.CreateCompatibleBitmap(dc, w, h)) {
        CBitmap* old = memory.SelectObject(&bitmap);
        // The bar's place in the parent is also the source rectangle in the face picture, so the
        // bar blends into the face behind it. The thumb must follow, as it is drawn on top.
        if (m_parentFace)
            m_parentFace->Draw(&memory, CRect(0, 0, w, h), m_barRect, SRCCOPY);
        m_thumb.Draw(&memory, m_thumbRect, CRect(0, 0, m_thumb.GetWidth(), m_thumb.GetHeight()), SRCCOPY);
        dc->BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    EndPaint(&ps);
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint point)
{
    if (!m_thumbRect.PtInRect(point))
        return;
    m_dragging = TRUE;
    // Capture keeps the moves and the release coming here when the pointer leaves the narrow bar.
    SetCapture();
    m_lastPoint = point;
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint)
{
    m_dragging = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
}

void CSkinScrollBar::OnMouseMove(UINT, CPoint point)
{
    if (!m_dragging)
        return;
    int dy = point.y - m_lastPoint.y;
    // The step is cut so the thumb stays inside: in a bar 100 high, a thumb from 70 to 90 asked to
    // move 15 moves only 10.
    if (m_thumbRect.top + dy < 0)
        dy = -m_thumbRect.top;
    if (m_thumbRect.bottom + dy > m_barRect.Height())
        dy = m_barRect.Height() - m_thumbRect.bottom;

    std::int64_t pos = m_min;
    // A thumb as high as the bar has no travel; the position then stays at the minimum and nothing
    // is divided by zero.
    if (Travel() > 0)
        pos += (static_cast<std::int64_t>(m_max) - m_min) * (static_cast<std::int64_t>(point.y) + dy) / Travel();
    pos = std::clamp<std::int64_t>(pos, m_min, std::max(m_min, m_max));
    // SendMessage returns only after the target has reacted. The position has 16 bits in the
    // message.
    if (m_target)
        m_target->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, static_cast<int>(pos)),
                              reinterpret_cast<LPARAM>(m_hWnd));
    m_pos = static_cast<int>(pos);

    m_thumbRect.OffsetRect(0, dy);
    m_lastPoint = point;
    Invalidate(TRUE);
    UpdateWindow();
}

void CSkinScrollBar::OnVScroll(UINT, UINT, CWnd*) {}

} // namespace srv

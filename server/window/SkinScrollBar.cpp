#include "server/window/SkinScrollBar.h"

#include <algorithm>
#include <cstdint>

namespace srv {

void CSkinScrollBar::SetPos(int pos)
{
    m_pos = std::clamp(m_pos, m_min, std::max(m_min, m_max));
    if (pos == m_pos)
        return;
    m_pos = pos;
    // An empty range has one place for the thumb: the top.
    std::int64_t top = 0;
    if (m_max != m_min)
        top = static_cast<std::int64_t>(Travel()) * (static_cast<std::int64_t>(pos) - m_min) /
              (static_cast<std::int64_t>(m_max) - m_min);
    const int width = m_thumbRect.Width();
    const int height = m_thumbRect.Height();
    const int left = (m_barRect.Width() - width) / 2;
    m_thumbRect = CRect(left, static_cast<int>(top), left + width, static_cast<int>(top) + height);
}

void CSkinScrollBar::OnMouseMove(UINT, CPoint point)
{
    if (!m_dragging)
        return;
    int dy = point.y - m_lastPoint.y;
    if (m_thumbRect.top + dy < 0)
        dy = -m_thumbRect.top;
    if (m_thumbRect.bottom + dy > m_barRect.Height())
        dy = m_barRect.Height() - m_thumbRect.bottom;

    std::int64_t pos = m_min;
    if (Travel() > 0)
        pos += (static_cast<std::int64_t>(m_max) - m_min) * (static_cast<std::int64_t>(point.y) + dy) / Travel();
    pos = std::clamp<std::int64_t>(pos, m_min, std::max(m_min, m_max));
    if (m_target)
        m_target->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, static_cast<int>(pos)),
                              reinterpret_cast<LPARAM>(m_hWnd));
    m_pos = static_cast<int>(pos);

    m_thumbRect.OffsetRect(0, dy);
    m_lastPoint = point;
    Invalidate(TRUE);
    UpdateWindow();
}

} // namespace srv

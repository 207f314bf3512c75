/*
 * Turns a thumb's place on its track into the first list entry to show, in whole-number
 * arithmetic.
 */
#include "game/LogScroll.h"

#include <algorithm>

int CLogScroll::VisibleLines(int clientHeight, int lineHeight)
{
    // A view 183 pixels high with lines of 16 holds (183 - 5) / 16 = 11 lines.
    return lineHeight > 0 ? (clientHeight - TOP_MARGIN) / lineHeight : 0;
}

void CLogScroll::Reset(int thumbMaximum)
{
    m_thumbMaximum = std::max(thumbMaximum, 0);
    m_thumbPosition = 0;
    m_firstVisible = 0;
    m_scrollRange = 1;
}

void CLogScroll::UpdateRange(int count, int visibleLines)
{
    m_scrollRange = count - visibleLines;
    // With 30 entries, 10 visible lines and the thumb at 50 of 100, the range is 20 and entry 10
    // comes first.
    if (m_scrollRange > 0) {
        // A track with no room for the thumb to move shows the end.
        m_firstVisible = m_thumbMaximum > 0 ? m_scrollRange * m_thumbPosition / m_thumbMaximum : m_scrollRange;
    } else {
        m_scrollRange = 1;
        m_firstVisible = 0;
    }
}

int CLogScroll::MoveThumb(int position, int count, int visibleLines)
{
    const int p = std::clamp(position, 0, m_thumbMaximum);
    const int moved = p - m_thumbPosition;
    if (moved == 0)
        return 0;
    m_thumbPosition = p;
    UpdateRange(count, visibleLines);
    return moved;
}

// The first visible entry stays as it was until the next UpdateRange.
void CLogScroll::SetThumbPosition(int position)
{
    m_thumbPosition = std::clamp(position, 0, m_thumbMaximum);
}

int CLogScroll::ScrollToEnd(int count, int visibleLines)
{
    const int moved = m_thumbMaximum - m_thumbPosition;
    m_thumbPosition = m_thumbMaximum;
    UpdateRange(count, visibleLines);
    return moved;
}

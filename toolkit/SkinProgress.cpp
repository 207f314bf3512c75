/*
 * Draws a progress bar from two pictures, the full one left of a split column and the empty one
 * right of it, with SetPos moving the split.
 */
#include "toolkit/SkinProgress.h"

#include "platform/gfx/CDC.h"
#include "toolkit/LayoutReader.h"

#include <algorithm>
#include <cstdint>

BOOL CSkinProgress::CreateFromLine(CWnd* parent, const char* line)
{
    CLayoutReader in(line ? line : "");
    m_name = in.ReadWord();
    const UINT id = static_cast<UINT>(in.ReadInt());
    const int x = in.ReadInt();
    const int y = in.ReadInt();
    m_empty.LoadFromResource(m_name);
    m_full.LoadFromResource(m_name + "_");
    // Only the empty picture is required, as it sets the window's size; the full one is named with
    // an added underscore, "bar" and "bar_".
    if (m_empty.IsEmpty())
        return FALSE;
    const CRect rect(x, y, x + m_empty.GetWidth(), y + m_empty.GetHeight());
    return Create(m_name, WS_CHILD | WS_VISIBLE, rect, parent, id, CS_OWNDC);
}

void CSkinProgress::SetPos(int pos, int range)
{
    m_pos = pos;
    m_range = range;
    // Values set before the window exists are kept for its first paint.
    if (IsWindow())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinProgress::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc) {
        CRect client;
        GetClientRect(&client);
        // Columns 0 .. k - 1 are full; computed in 64 bits and kept to the bar.
        std::int64_t k = 0;
        // A width of 200 at position 30 of 120 gives 50: columns 0-49 full, 50-199 empty. A range
        // of zero or less shows an empty bar.
        if (m_range > 0)
            k = static_cast<std::int64_t>(client.Width()) * m_pos / m_range;
        k = std::clamp<std::int64_t>(k, 0, client.Width());
        const CRect full(0, 0, static_cast<int>(k), client.Height());
        const CRect empty(static_cast<int>(k), 0, client.right, client.Height());
        if (!full.IsRectEmpty())
            m_full.Draw(dc, full, full, SRCCOPY);
        if (!empty.IsRectEmpty())
            m_empty.Draw(dc, empty, empty, SRCCOPY);
    }
    EndPaint(&ps);
}

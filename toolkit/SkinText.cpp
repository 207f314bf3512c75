/*
 * Text becomes picture cells: CreateFromLine reads the cell size and character list, and SetText
 * looks up each character and paints its cell straight to the window's DC.
 */
#include "toolkit/SkinText.h"

#include "platform/gfx/CDC.h"
#include "toolkit/LayoutReader.h"

BOOL CSkinText::CreateFromLine(CWnd* parent, const char* line)
{
    CLayoutReader in(line ? line : "");
    m_name = in.ReadWord();
    const int left = in.ReadInt();
    const int top = in.ReadInt();
    const int right = in.ReadInt();
    (void)in.ReadInt(); // the bottom follows from the cell height
    const CString strip = in.ReadWord();
    const CString charset = in.ReadWord();
    m_cellWidth = in.ReadInt();
    m_cellHeight = in.ReadInt();
    m_strip.LoadFromResource(strip);
    // The blank shifts each index by one: with CHARSET "0123456789", '3' is found at 4.
    m_charset = CString(" ") + charset;
    const CRect rect(left, top, right, top + m_cellHeight);
    return Create("", WS_CHILD | WS_VISIBLE, rect, parent, 100, CS_PARENTDC);
}

void CSkinText::DrawCell(CDC* dc, int cell, int left, int top)
{
    // One pixel wider than a cell, so that neighbouring cells close up.
    const CRect dest(left, top, left + m_cellWidth + 1, top + m_cellHeight);
    const CRect source(cell * m_cellWidth, 0, (cell + 1) * m_cellWidth, m_cellHeight);
    m_strip.Draw(dc, dest, source, SRCCOPY);
}

void CSkinText::SetText(const CString& text)
{
    if (text.IsEmpty())
        return;
    m_text = text;
    // The text is kept even without a window. A cell width of 0 would never move left, so the
    // loops below would not end.
    if (!IsWindow() || m_cellWidth <= 0)
        return;
    CDC* dc = GetDC();
    if (!dc)
        return;
    CRect client;
    GetClientRect(&client);
    // The spare pixel fits the widened cell. A 50-pixel client with 10-pixel cells gives 39, 29,
    // 19 and 9, then a blank at -1.
    int left = client.right - m_cellWidth - 1;
    for (int i = m_text.GetLength() - 1; i >= 0 && left >= 0; --i, left -= m_cellWidth) {
        const int cell = m_charset.Find(m_text[i]);
        DrawCell(dc, cell < 0 ? 0 : cell, left, client.top);
    }
    for (; left + m_cellWidth > 0; left -= m_cellWidth)
        DrawCell(dc, 0, left, client.top);
    ReleaseDC(dc);
}

BOOL CSkinText::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

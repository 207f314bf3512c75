/*
 * Paints a snapshot of the game's move lines, taken once in the constructor, so moves made later
 * do not appear. Each paint asks GetFirstLine where to start, which works it out afresh from the
 * window's height, the font's line height and the thumb's position; a repaint is therefore enough
 * to follow the thumb.
 */
#include "game/MoveListWnd.h"

#include "game/LogView.h"
#include "game/MovePairs.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "toolkit/ScrollThumb.h"
#include "toolkit/SkinDialog.h"

#include <algorithm>

CMoveListWnd::CMoveListWnd()
{
    if (g_pLogView)
        m_lines = HistoryLines(*g_pLogView);
    m_font.CreatePointFont(120, "Times New Roman");
}

CMoveListWnd::~CMoveListWnd() = default;

BOOL CMoveListWnd::Create(const CRect& rect, CWnd* parent, CScrollThumb* thumb)
{
    m_pThumb = thumb;
    if (thumb)
        thumb->SetLinkedView(this);
    return CWnd::Create("", WS_CHILD | WS_VISIBLE, rect, parent, IDC_MOVE_LIST);
}

// OnPaint covers the client area from a memory bitmap, so erasing first would only add flicker.
BOOL CMoveListWnd::OnEraseBkgnd(CDC*) { return TRUE; }

int CMoveListWnd::GetLineHeight() const
{
    CDC dc;
    dc.SelectObject(const_cast<CFont*>(&m_font));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // At least 1, because callers divide the client height by it.
    return std::max(1, static_cast<int>(tm.tmHeight + tm.tmExternalLeading));
}

int CMoveListWnd::GetFirstLine() const
{
    CRect client;
    GetClientRect(&client);
    const int fit = client.Height() / GetLineHeight();
    const int lines = static_cast<int>(m_lines.size());
    if (lines <= fit || !m_pThumb)
        return 0;
    // With 30 lines, room for 10 and a position of 0.5, the list starts at index 10; fractions are
    // cut off.
    return static_cast<int>((lines - fit) * m_pThumb->GetPos());
}

void CMoveListWnd::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    if (dc && memory.CreateCompatibleDC(dc) && bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height())) {
        CBitmap* old = memory.SelectObject(&bitmap);
        if (const auto* dialog = dynamic_cast<const CSkinDialog*>(GetParent())) {
            CRect source = client;
            // Shifted to the parent's coordinates, this picks the part of the face that lies
            // behind the window, so the text seems to stand on the dialog itself.
            source.OffsetRect(GetRectInParent().TopLeft());
            // Drawing leaves the picture as it is.
            const_cast<CJpegImage&>(dialog->GetFace()).Draw(&memory, client, source, SRCCOPY);
        }
        memory.SetBkMode(TRANSPARENT);
        memory.SetTextColor(RGB(100, 100, 100));
        CFont* oldFont = memory.SelectObject(&m_font);
        const int height = GetLineHeight();
        const int fit = client.Height() / height;
        const int first = GetFirstLine();
        for (int line = first; line < static_cast<int>(m_lines.size()) && line < first + fit; ++line)
            memory.TextOut(0, (line - first) * height, m_lines[static_cast<std::size_t>(line)]);
        memory.SelectObject(oldFont);
        dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    EndPaint(&ps);
}

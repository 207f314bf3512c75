/*
 * Fills a list from one layout line and draws its rows itself, with a separate slider window that
 * drives the selection. CreateFromLine makes the slider first, with this list as its target, then
 * the list and its starting rows. Dragging the slider comes back as OnVScroll, which selects the
 * row of that number, so the slider's range has to match the rows.
 */
#include "server/window/SkinListBox.h"

#include "platform/app/ControlTypes.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "server/window/SkinScrollBar.h"
#include "toolkit/LayoutReader.h"

#include <algorithm>

namespace srv {

CSkinListBox::CSkinListBox()
{
    // The font must exist before Create, because a list with owner-drawn rows of fixed height asks
    // for that height while it is being created.
    m_font.CreatePointFont(70, "MS Sans Serif");
}

CSkinListBox::~CSkinListBox()
{
    if (m_hWnd)
        DestroyWindow();
    // The slider is a child of the list's parent, not of the list, so destroying the list's window
    // does not remove it.
    m_scrollBar.reset();
}

BOOL CSkinListBox::CreateFromLine(const char* line, CWnd* parent, CJpegImage* parentFace)
{
    CLayoutReader in(line ? line : "");
    CRect rect;
    rect.left = in.ReadInt();
    rect.top = in.ReadInt();
    rect.right = in.ReadInt();
    rect.bottom = in.ReadInt();
    m_backgroundColour = in.ReadColourModulo();
    m_textColour = in.ReadColourModulo();
    m_selectionColour = in.ReadColourModulo();
    const CString thumb = in.ReadWord();
    CRect bar;
    bar.left = in.ReadInt();
    bar.top = in.ReadInt();
    bar.right = in.ReadInt();
    bar.bottom = in.ReadInt();
    m_scrollBar = std::make_unique<CSkinScrollBar>();
    // A slider that cannot be made is dropped and the list works without it, hence the test before
    // m_max is set.
    if (!m_scrollBar->Create(parentFace, bar, thumb, parent, this))
        m_scrollBar.reset();

    if (!Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, parent, 100))
        return FALSE;
    for (int i = 0; i < 10; ++i) {
        CString row;
        row.Format("String%i", i);
        AddString(row);
    }
    // Ten rows are numbered 0 to 9, so the last slider position is 9.
    if (m_scrollBar)
        m_scrollBar->m_max = 9;
    return TRUE;
}

void CSkinListBox::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (!item)
        return;
    CRect client;
    GetClientRect(&client);
    // Used when no dc can be had; the lower limit of 1 below keeps a row from having no height.
    int height = 16;
    if (CDC* dc = GetDC()) {
        CFont* old = dc->SelectObject(&m_font);
        height = dc->GetTextExtent(CString("Wg")).cy;
        dc->SelectObject(old);
        ReleaseDC(dc);
    }
    item->itemHeight = static_cast<UINT>(std::max(height, 1));
    item->itemWidth = static_cast<UINT>(client.Width());
}

void CSkinListBox::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item || !item->hDC)
        return;
    const CRect& r = item->rcItem;
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(item->hDC) || !bitmap.CreateCompatibleBitmap(item->hDC, r.Width(), r.Height()))
        return;
    // The row is composed off screen from 0,0 and copied in one step, so its half-drawn state is
    // not seen.
    CBitmap* old = memory.SelectObject(&bitmap);
    const CRect row(0, 0, r.Width(), r.Height());
    memory.FillSolidRect(row, (item->itemState & ODS_SELECTED) ? m_selectionColour : m_backgroundColour);
    if (item->itemState & ODS_FOCUS)
        memory.DrawFocusRect(&row);
    memory.SetTextColor(m_textColour);
    memory.SetBkMode(TRANSPARENT);
    CString text;
    // An item number of -1 stands for no row, as when an empty list has the focus; the text then
    // stays empty.
    if (item->itemID != static_cast<UINT>(-1))
        GetText(static_cast<int>(item->itemID), text);
    memory.TextOut(0, 0, text);
    item->hDC->BitBlt(r.left, r.top, r.Width(), r.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory dc, so it must be deselected first.
    memory.SelectObject(old);
}

BOOL CSkinListBox::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CSkinListBox::OnVScroll(UINT, UINT pos, CWnd*)
{
    SetCurSel(static_cast<int>(pos & 0xFFFF));
}

} // namespace srv

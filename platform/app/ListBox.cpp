/*
 * Keeps rows of text with one number each, and draws the rows from m_top down at a fixed height.
 * Mouse and keys go through SelectByUser, which calls SetCurSel and then notifies the parent; a
 * program calling SetCurSel directly sends no notice. Changes to the rows adjust m_sel, and those
 * that can leave m_top too far down end in ClampTop. Drawing is left to the next OnPaint, which
 * the changes request by Invalidate.
 */
#include "platform/app/ListBox.h"

#include "platform/app/ControlPaint.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"

#include <algorithm>

CListBox::CListBox() = default;
CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    // Without CS_DBLCLKS the window would get no double-click messages and LBN_DBLCLK would not be
    // sent.
    return CWnd::Create("", style | WS_CHILD, rect, parent, id, CS_DBLCLKS);
}

// The font's height plus 2 is the proposal, so a text height of 14 gives rows of 16; MeasureItem
// may then change it. The result is held at 1 or more because VisibleRows and ItemFromPoint divide
// by it.
int CListBox::OnCreate()
{
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID());
    CRect r = GetRectInParent();
    measure.itemWidth = static_cast<UINT>(r.Width());
    CDC dc;
    dc.SelectObject(plat::look::ControlFont(m_pFont));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    measure.itemHeight = static_cast<UINT>(std::max<LONG>(1, tm.tmHeight + 2));
    MeasureItem(&measure);
    m_itemHeight = std::max(1, static_cast<int>(measure.itemHeight));
    return CWnd::OnCreate();
}

// Left empty, so a plain list keeps the height OnCreate proposed.
void CListBox::MeasureItem(MEASUREITEMSTRUCT*) {}

int CListBox::AddString(const char* text) { return InsertString(-1, text); }

// Any negative index appends, as does one equal to the count; a larger one is refused.
int CListBox::InsertString(int index, const char* text)
{
    if (index > GetCount())
        return LB_ERR;
    if (index < 0)
        index = GetCount();
    m_items.insert(m_items.begin() + index, Item{CString(text ? text : ""), 0});
    // The selection stays on the same text: with row 2 selected, inserting at 2 makes it row 3. No
    // selection (-1) is below any index and stays.
    if (m_sel >= index)
        ++m_sel;
    Invalidate(FALSE);
    return index;
}

// A negative argument turns into a huge unsigned value and fails the range check.
int CListBox::DeleteString(UINT index)
{
    if (index >= m_items.size())
        return LB_ERR;
    const int i = static_cast<int>(index);
    m_items.erase(m_items.begin() + i);
    // Deleting the selected row leaves nothing selected, without a notice; deleting one above it
    // shifts the index down.
    if (m_sel == i)
        m_sel = -1;
    else if (m_sel > i)
        --m_sel;
    ClampTop();
    Invalidate(FALSE);
    return GetCount();
}

void CListBox::ResetContent()
{
    m_items.clear();
    m_sel = -1;
    m_top = 0;
    Invalidate(FALSE);
}

int CListBox::GetText(int index, CString& text) const
{
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    text = m_items[static_cast<std::size_t>(index)].text;
    return text.GetLength();
}

int CListBox::GetTextLen(int index) const
{
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    return m_items[static_cast<std::size_t>(index)].text.GetLength();
}

// A stored value of -1 cannot be told from LB_ERR, so check the index first where -1 is a possible
// value.
LPARAM CListBox::GetItemData(int index) const
{
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    return m_items[static_cast<std::size_t>(index)].data;
}

int CListBox::SetItemData(int index, LPARAM data)
{
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    m_items[static_cast<std::size_t>(index)].data = data;
    return 0;
}

int CListBox::FindStringExact(int startAfter, const char* text) const
{
    const int n = GetCount();
    for (int k = 1; k <= n; ++k) {
        // The search begins after startAfter, wraps and tries startAfter last: with 5 rows and
        // startAfter 3 the order is 4, 0, 1, 2, 3. From -1 it begins at row 0. In an empty list
        // the loop does not run, so there is no division by zero.
        const int i = (startAfter + k + n) % n;
        if (m_items[static_cast<std::size_t>(i)].text.CompareNoCase(text ? text : "") == 0)
            return i;
    }
    return LB_ERR;
}

// Counts whole rows: a height of 100 with rows of 16 gives 6, and the 4 pixels left over are not
// counted. At least 1, so that scrolling works in a very low list.
int CListBox::VisibleRows() const
{
    CRect r;
    GetClientRect(&r);
    return std::max(1, r.Height() / m_itemHeight);
}

// The last row may not rise above the bottom while rows are hidden above: 10 rows with 6 visible
// allow a top of at most 4. When all rows fit, the top is 0.
void CListBox::ClampTop()
{
    m_top = std::clamp(m_top, 0, std::max(0, GetCount() - VisibleRows()));
}

// A bad index also clears the selection. Clearing with -1 answers -1 too, the same value as
// LB_ERR.
int CListBox::SetCurSel(int index)
{
    if (index < -1 || index >= GetCount()) {
        m_sel = -1;
        Invalidate(FALSE);
        return LB_ERR;
    }
    m_sel = index;
    if (index >= 0) {
        if (index < m_top)
            m_top = index;
        else if (index >= m_top + VisibleRows())
            m_top = index - VisibleRows() + 1;
        ClampTop();
    }
    Invalidate(FALSE);
    return index;
}

int CListBox::SetTopIndex(int index)
{
    // The 1 lets an empty list accept 0. The top actually set may be lower than the one asked for,
    // because of ClampTop.
    if (index < 0 || index >= std::max(1, GetCount()))
        return LB_ERR;
    m_top = index;
    ClampTop();
    Invalidate(FALSE);
    return 0;
}

int CListBox::GetItemHeight(int) const { return m_itemHeight; }

// The index is ignored, as all rows share one height. Zero is refused because the height is a
// divisor.
int CListBox::SetItemHeight(int, UINT height)
{
    if (height == 0 || height > 255)
        return LB_ERR;
    m_itemHeight = static_cast<int>(height);
    ClampTop();
    Invalidate(FALSE);
    return 0;
}

int CListBox::GetItemRect(int index, CRect* rect) const
{
    if (index < 0 || index >= GetCount() || !rect)
        return LB_ERR;
    CRect client;
    GetClientRect(&client);
    const int top = (index - m_top) * m_itemHeight;
    *rect = CRect(0, top, client.Width(), top + m_itemHeight);
    return 0;
}

// With top 3 and rows of 16, y = 40 gives row 5. The answer is clamped to a valid row even when
// the point is outside, and is 0 for an empty list, so test outside before using it.
UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const
{
    CRect client;
    GetClientRect(&client);
    const int row = point.y >= 0 ? m_top + point.y / m_itemHeight : m_top - 1;
    outside = (!client.PtInRect(point) || row < 0 || row >= GetCount()) ? TRUE : FALSE;
    return static_cast<UINT>(std::clamp(row, 0, std::max(0, GetCount() - 1)));
}

// The pointer is kept, not the font, so the font must outlive its use here. The row height stays
// as OnCreate measured it.
void CListBox::SetFont(CFont* font, BOOL redraw)
{
    m_pFont = font;
    if (redraw && m_hWnd)
        Invalidate(FALSE);
}

BOOL CListBox::OnEraseBkgnd(CDC*) { return TRUE; }   // painted whole in OnPaint

void CListBox::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc) {
        CRect client;
        GetClientRect(&client);
        dc->SelectObject(plat::look::ControlFont(m_pFont));
        dc->SetTextColor(plat::look::WindowText);
        dc->SetBkMode(TRANSPARENT);
        // Asked after the default colours are set, so that a text colour the parent puts in the DC
        // is kept; DrawItem reads it from there.
        const CBrush* brush = plat::look::AskCtlColor(this, WM_CTLCOLORLISTBOX, dc);
        dc->FillSolidRect(client, brush ? brush->GetColor() : plat::look::Window);
        const bool focused = GetFocus() == this;
        for (int i = m_top; i < GetCount(); ++i) {
            DRAWITEMSTRUCT item;
            item.CtlType = ODT_LISTBOX;
            item.CtlID = static_cast<UINT>(GetDlgCtrlID());
            item.itemID = static_cast<UINT>(i);
            item.itemAction = ODA_DRAWENTIRE;
            if (i == m_sel)
                item.itemState |= ODS_SELECTED | (focused ? ODS_FOCUS : 0);
            item.hwndItem = m_hWnd;
            item.hDC = dc;
            GetItemRect(i, &item.rcItem);
            // A row cut by the bottom edge is still drawn; the first one starting at or below it
            // ends the loop.
            if (item.rcItem.top >= client.bottom)
                break;
            item.itemData = m_items[static_cast<std::size_t>(i)].data;
            DrawItem(&item);
        }
    }
    EndPaint(&ps);
}

void CListBox::DrawItem(DRAWITEMSTRUCT* item)
{
    CDC* dc = item->hDC;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // Put back after the text, because the next row takes its normal colour from the same DC.
    const COLORREF text = dc->GetTextColor();
    if (selected)
        dc->FillSolidRect(item->rcItem, plat::look::Highlight);
    dc->SetTextColor(selected ? plat::look::HighlightText : text);
    CRect r = item->rcItem;
    r.left += 2;
    CString row;
    GetText(static_cast<int>(item->itemID), row);
    dc->DrawText(row, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetTextColor(text);
    if (item->itemState & ODS_FOCUS)
        dc->DrawFocusRect(&item->rcItem);
}

// SendMessage returns after the parent has handled the notice, and the handler may have refilled
// the list by then. Callers should not rely on earlier row numbers afterwards.
void CListBox::Notify(int code)
{
    if ((GetStyle() & LBS_NOTIFY) && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

void CListBox::SelectByUser(int index)
{
    if (GetCount() == 0)
        return;
    // Lets the key handler pass indices beyond the ends: Up on row 0 asks for -1, gets 0, and no
    // notice follows as nothing changed.
    index = std::clamp(index, 0, GetCount() - 1);
    if (index == m_sel)
        return;
    SetCurSel(index);
    Notify(LBN_SELCHANGE);
}

void CListBox::OnLButtonDown(UINT, CPoint point)
{
    if (GetFocus() != this)
        SetFocus();
    BOOL outside = FALSE;
    const UINT row = ItemFromPoint(point, outside);
    if (!outside)
        SelectByUser(static_cast<int>(row));
}

// The second press first selects as a plain click does. The point is then tested again, since the
// LBN_SELCHANGE handler may have changed the rows. LBN_DBLCLK goes last because its handler may
// replace the whole content.
void CListBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    OnLButtonDown(flags, point);
    BOOL outside = FALSE;
    ItemFromPoint(point, outside);
    if (!outside)
        Notify(LBN_DBLCLK);
}

void CListBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // One row less than a full page keeps a row of context: 6 visible rows move by 5.
    const int page = std::max(1, VisibleRows() - 1);
    switch (key) {
    case VK_UP: SelectByUser(m_sel < 0 ? 0 : m_sel - 1); return;
    case VK_DOWN: SelectByUser(m_sel + 1); return;
    case VK_PRIOR: SelectByUser(m_sel < 0 ? 0 : m_sel - page); return;
    case VK_NEXT: SelectByUser(m_sel + page); return;
    case VK_HOME: SelectByUser(0); return;
    case VK_END: SelectByUser(GetCount() - 1); return;
    default: CWnd::OnKeyDown(key, repeat, flags);
    }
}

// Claims the arrow keys, which the dialog would otherwise use to move between controls. Return is
// not claimed and stays with the dialog.
UINT CListBox::OnGetDlgCode() { return static_cast<UINT>(DLGC_WANTARROWS); }

// The focus frame is part of the selected row's drawing, so gaining or losing the focus needs a
// repaint.
void CListBox::OnSetFocus(CWnd*) { Invalidate(FALSE); }
void CListBox::OnKillFocus(CWnd*) { Invalidate(FALSE); }

/*
 * Draws a list whose rows carry a two-character tail, and lets one row at a time be edited in
 * place. CreateFromLine reads the colours, prepares the editor's line and makes the scroll bar
 * before the list window. Painting goes through an off-screen bitmap, with Shown and RowColour
 * splitting each text into its visible part and its colour. BeginEdit lays an edit field over a
 * row; its WM_SKINEDIT_DONE returns through WindowProc to EndEdit, which stores or drops the text.
 * Scrolling moves the selection and cancels an open edit.
 */
#include "toolkit/SkinListBox.h"

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "platform/loop/EventLoop.h"
#include "toolkit/LayoutReader.h"
#include "toolkit/SkinEdit.h"
#include "toolkit/SkinScrollBar.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr UINT KEY_CANCEL = 3;
constexpr UINT EDITOR_ID = 4000;

// The editor's line: the template's two "%i" become the row's top and bottom.
CString FillTemplate(const CString& text, int top, int bottom)
{
    std::string out = text.Str();
    // Each pass fills the first "%i" still left, so top must come before bottom: with 32 and 48,
    // "0 %i 90 %i" becomes "0 32 90 %i", then "0 32 90 48".
    for (int value : {top, bottom}) {
        const std::size_t at = out.find("%i");
        if (at == std::string::npos)
            break;
        out.replace(at, 2, std::to_string(value));
    }
    return CString(out.c_str());
}

} // namespace

CSkinListBox::CSkinListBox() = default;

CSkinListBox::~CSkinListBox()
{
    // The editor is a child of this window, so it goes while that window still exists.
    m_editor.reset();
    if (m_hWnd)
        DestroyWindow();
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
    m_flaggedColour = in.ReadColourModulo();
    m_selectionColour = in.ReadColourModulo();

    // "edit 0 4000 0 %i <width> %i <text R G B> <background R G B>": an
    // editable field as wide as the list over one row.
    m_editTemplate.Format("edit 0 %u 0 %%i %i %%i %i %i %i %i %i %i", EDITOR_ID, rect.Width(),
                          GetRValue(m_textColour), GetGValue(m_textColour), GetBValue(m_textColour),
                          GetRValue(m_backgroundColour), GetGValue(m_backgroundColour),
                          GetBValue(m_backgroundColour));

    const CString thumb = in.ReadWord();
    CRect bar;
    bar.left = in.ReadInt();
    bar.top = in.ReadInt();
    bar.right = in.ReadInt();
    bar.bottom = in.ReadInt();
    m_scrollBar = std::make_unique<CSkinScrollBar>();
    // A bar that cannot be created does not fail the list; m_scrollBar stays null, which is why
    // its users test it.
    if (!m_scrollBar->Create(parentFace, bar, thumb, parent, this))
        m_scrollBar.reset();

    if (!Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, parent, 100))
        return FALSE;
    // The two trailing blanks are the hidden tail: "String0  " shows as "String0" and is not
    // flagged, because its last character is a blank and not the 0.
    for (int i = 0; i < 10; ++i) {
        CString row;
        row.Format("String%i  ", i);
        AddString(row);
    }
    if (m_scrollBar)
        m_scrollBar->m_max = 9;
    return TRUE;
}

void CSkinListBox::UpdateScrollRange()
{
    // The maximum is the last row's index, not the count: 25 rows give 24, and an empty list gives
    // 0. Adding or deleting rows does not call this, so the code that changes them has to.
    if (m_scrollBar)
        m_scrollBar->m_max = std::max(GetCount() - 1, 0);
}

CString CSkinListBox::Shown(const CString& text)
{
    // A row of one character is shown whole.
    return text.GetLength() >= 2 ? text.Left(text.GetLength() - 2) : text;
}

COLORREF CSkinListBox::RowColour(const CString& text) const
{
    // Looks at the full text, before Shown cuts it: "Sword 0" is flagged and appears as "Sword".
    // The empty test keeps the index from becoming -1.
    return !text.IsEmpty() && text[text.GetLength() - 1] == '0' ? m_flaggedColour : m_textColour;
}

void CSkinListBox::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (!item)
        return;
    CRect client;
    GetClientRect(&client);
    CDC* dc = GetDC();
    const int height = dc ? dc->GetTextExtent(CString("Wg")).cy : 16;
    if (dc)
        ReleaseDC(dc);
    // At least one pixel, so that rows never get zero height; without a device context the height
    // is 16.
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
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.SelectObject(item->hDC->GetCurrentFont());
    const CRect row(0, 0, r.Width(), r.Height());
    memory.FillSolidRect(row, (item->itemState & ODS_SELECTED) ? m_selectionColour : m_backgroundColour);
    if (item->itemState & ODS_FOCUS)
        memory.DrawFocusRect(&row);
    memory.SetBkMode(TRANSPARENT);
    CString text;
    // An item id of -1 means there is no row, as when an empty list has the focus; only the
    // background and focus frame are drawn then.
    if (item->itemID != static_cast<UINT>(-1))
        GetText(static_cast<int>(item->itemID), text);
    if (!text.IsEmpty()) {
        memory.SetTextColor(RowColour(text));
        CRect at = row;
        memory.DrawText(Shown(text), &at, 0);
    }
    item->hDC->BitBlt(r.left, r.top, r.Width(), r.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory context, being declared after it, so it must be
    // deselected first.
    memory.SelectObject(old);
}

void CSkinListBox::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    if (dc && memory.CreateCompatibleDC(dc) && bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height())) {
        CBitmap* old = memory.SelectObject(&bitmap);
        memory.SelectObject(dc->GetCurrentFont());
        memory.FillSolidRect(client, m_backgroundColour);
        memory.SetTextColor(m_textColour);
        memory.SetBkMode(TRANSPARENT);
        for (int i = 0; i < GetCount(); ++i) {
            CRect row;
            if (GetItemRect(i, &row) == LB_ERR)
                continue;
            // Rows cut by an edge are left blank.
            if (row.top < client.top || row.bottom > client.bottom)
                continue;
            CString text;
            GetText(i, text);
            if (text.IsEmpty())
                continue;
            memory.SetTextColor(RowColour(text));
            // The selection fill covers the whole row, so it has to come before the text.
            if (i == GetCurSel())
                memory.FillSolidRect(row, m_selectionColour);
            memory.DrawText(Shown(text), &row, 0);
        }
        dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    EndPaint(&ps);
    ValidateRect(nullptr);
}

BOOL CSkinListBox::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CSkinListBox::OnVScroll(UINT, UINT pos, CWnd*)
{
    // The open editor sits over a fixed row rectangle, so it is closed, its text dropped, before
    // the selection moves.
    EndEdit(TRUE);
    // The bar reports where the pointer is, unclamped and cut to 16 bits:
    // read it back as signed and keep it to the rows, so that dragging past
    // an end selects the first or last row instead of none.
    int row = static_cast<std::int16_t>(pos & 0xFFFF);
    // With 10 rows, a position of 65533 reads back as -3 and becomes row 0, while 14 becomes row
    // 9. The inner max keeps the upper bound from falling below the lower one when the list is
    // empty.
    row = std::clamp(row, 0, std::max(GetCount() - 1, 0));
    if (GetCount() > 0)
        SetCurSel(row);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinListBox::OnKeyDown(UINT key, UINT, UINT)
{
    // No key reaches the standard list handling.
    if (key == VK_RETURN)
        EndEdit(FALSE);
    else if (key == KEY_CANCEL)
        EndEdit(TRUE);
}

LRESULT CSkinListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SKINEDIT_DONE) {
        // lParam is the cancel flag itself: 0 from Enter commits, 1 from the cancel key discards.
        EndEdit(static_cast<BOOL>(lParam));
        return 1;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

void CSkinListBox::BeginEdit()
{
    // An editor still open is dropped without storing its text.
    if (m_editor) {
        m_editor->DestroyWindow();
        m_editor.reset();
    }
    int row = GetCurSel();
    if (row < 0)
        row = 0;
    CRect rect;
    // The count test covers the empty list, where row 0 was chosen above but does not exist.
    if (GetItemRect(row, &rect) == LB_ERR || row >= GetCount())
        return;
    auto editor = std::make_unique<CSkinEdit>();
    if (!editor->CreateFromLine(this, nullptr, FillTemplate(m_editTemplate, rect.top, rect.bottom)))
        return;
    // Stored only once its window exists, so a failed creation leaves IsEditing false.
    m_editor = std::move(editor);
    m_editRow = row;
    m_editor->SetFocus();
    m_editor->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinListBox::EndEdit(BOOL cancel)
{
    if (!m_editor)
        return;
    // The row number is checked again because rows may have been removed since the edit began.
    const BOOL commit = !cancel && m_editRow >= 0 && m_editRow < GetCount();
    if (commit) {
        CString text;
        m_editor->GetWindowText(text);
        // Supplies the tail that Shown cuts off, so "Sword" is stored as "Sword  "; a flagged row
        // becomes plain once edited.
        text += "  ";
        // The row the edit began on, whatever is selected meanwhile.
        DeleteString(static_cast<UINT>(m_editRow));
        InsertString(m_editRow, text);
    }
    // The editor may be the one reporting Enter: its window goes now, the
    // object once the current dispatch is over.
    m_editor->DestroyWindow();
    // The move empties m_editor, so IsEditing is false from here on. The lambda's copy of the
    // shared pointer keeps the object alive after this function returns.
    std::shared_ptr<CSkinEdit> retired(std::move(m_editor));
    EventLoop::ForThisThread().DeferDelete([retired] {});
    m_editRow = -1;
    if (commit)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}


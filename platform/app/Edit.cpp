/*
 * Runs a one-line text field: keys, mouse and clipboard turn into caret moves or text changes, and
 * painting redraws the whole field from that state. Typing, pasting, cutting and deleting end in
 * ReplaceSel, which filters and trims the input, stores the text in the window, then has Changed
 * scroll, repaint and tell the parent. Caret, anchor and scroll offset are shared by all of this;
 * the first two are character positions in the window text, so they must be reset or clamped when
 * that text changes.
 */
#include "platform/app/Edit.h"

#include "platform/app/Clipboard.h"
#include "platform/app/ControlPaint.h"
#include "platform/app/TextInput.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/ui/MessageLoop.h"

#include <algorithm>

namespace {

constexpr UINT_PTR CARET_TIMER = 0xE0E1;
using plat::text::CARET_BLINK_MS;
using plat::text::IsWordChar;
bool Held(int vk) { return plat::text::KeyHeld(vk); }

} // namespace

CEdit::CEdit() = default;
CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    // Set before the window is made, so a masked field never paints its plain text.
    if (style & ES_PASSWORD)
        m_passwordChar = BULLET;
    return CWnd::Create("", style | WS_CHILD, rect, parent, id, CS_DBLCLKS);
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT) {
        // The base class stores the text first. The old caret, anchor and scroll belong to the
        // previous text and could lie past the new end, so they go back to 0.
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        m_caret = m_anchor = 0;
        m_scroll = 0;
        Invalidate(FALSE);
        return r;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// The mask has one character per real character, so an index into the real text is also valid in
// the drawn text.
CString CEdit::Shown() const
{
    const CString text = GetWindowText();
    if (!m_passwordChar)
        return text;
    return CString(std::string(static_cast<std::size_t>(text.GetLength()), m_passwordChar));
}

// Measures on a device context of its own with the font OnPaint selects, so positions can be found
// outside painting.
int CEdit::TextWidth(const CString& shown) const
{
    CDC dc;
    dc.SelectObject(plat::look::ControlFont(m_pFont));
    return dc.GetTextExtent(shown).cx;
}

int CEdit::TextX(int index) const { return TextWidth(Shown().Left(index)) - m_scroll + MARGIN; }

int CEdit::IndexAt(int x) const
{
    const CString shown = Shown();
    return plat::text::NearestPosition(shown.GetLength(), x,
                                       [&](int i) { return TextWidth(shown.Left(i)) - m_scroll + MARGIN; });
}

int CEdit::FieldWidth() const
{
    CRect r;
    GetClientRect(&r);
    // Both margins go off, and with a border the 2 pixels per side that OnPaint deflates: a
    // bordered client 100 wide leaves 100 - 4 - 4 = 92.
    return r.Width() - 2 * MARGIN - ((GetStyle() & WS_BORDER) ? 4 : 0);
}

bool CEdit::Fits(const CString& text) const
{
    // The character limit holds for scrolling fields too; only the width test below is skipped for
    // them.
    if (m_limit > 0 && text.GetLength() > m_limit)
        return false;
    if (GetStyle() & ES_AUTOHSCROLL)
        return true;
    const CString shown = m_passwordChar ? CString(std::string(static_cast<std::size_t>(text.GetLength()), m_passwordChar)) : text;
    return TextWidth(shown) <= FieldWidth();
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    const int length = GetWindowTextLength();
    if (start < 0) {
        // (-1, x) removes the selection and leaves the caret.
        m_anchor = m_caret;
    } else {
        m_anchor = std::clamp(start, 0, length);
        // The caret goes to the end of the range. With 5 characters, SetSel(0, -1) gives anchor 0
        // and caret 5, and SetSel(2, 9) gives 2 and 5.
        m_caret = end < 0 ? length : std::clamp(end, 0, length);
    }
    if (!noScroll)
        ScrollToCaret();
    Invalidate(FALSE);
}

void CEdit::GetSel(int& start, int& end) const
{
    // The caret may stand on either side of the anchor; callers get the pair in order, ready for
    // Left and Mid.
    start = std::min(m_caret, m_anchor);
    end = std::max(m_caret, m_anchor);
}

void CEdit::ReplaceSel(const char* text, BOOL)
{
    if (IsReadOnly())
        return;
    int start, end;
    GetSel(start, end);
    const CString old = GetWindowText();
    // Only the characters of one line are taken.
    CString insert;
    // Bytes below the blank are dropped, so "a", a line break and "b" go in as "ab". The unsigned
    // cast keeps Windows-1251 letters, which are negative where char is signed.
    for (const char* p = text ? text : ""; *p; ++p)
        if (static_cast<unsigned char>(*p) >= ' ')
            insert += CString(p, 1);
    const CString head = old.Left(start);
    const CString tail = old.Mid(end);
    // What does not fit is dropped from the end of the insertion: the longest
    // prefix that fits, found by halving (the width only grows with the
    // prefix), so a long clipboard text costs a few measurements, not one per
    // character. Removing the selection alone is always allowed, so text set
    // wider than the field can still be shortened by the user.
    if (!Fits(head + insert + tail)) {
        // fits counts a prefix taken to fit, tooLong one that does not. With 10 characters of
        // which 3 fit, mid runs 5, 2, 3, 4 and the loop ends at fits 3, tooLong 4. An empty
        // insertion skips the loop.
        int fits = 0, tooLong = insert.GetLength();
        while (tooLong - fits > 1) {
            const int mid = fits + (tooLong - fits) / 2;
            (Fits(head + insert.Left(mid) + tail) ? fits : tooLong) = mid;
        }
        insert = insert.Left(fits);
    }
    const CString updated = head + insert + tail;
    // Beeps when anything was filtered out or cut off; what is left still goes in.
    if (insert.GetLength() < CString(text ? text : "").GetLength())
        MessageBeep(0);
    // Nothing typed and nothing removed sends no EN_CHANGE. Replacing a selection with equal text
    // goes on, because the caret still has to move.
    if (updated == old && insert.IsEmpty() && start == end)
        return;
    // Calls the base default handler directly: a WM_SETTEXT through WindowProc would put the caret
    // back to 0.
    CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(updated)));
    // In "abcdef" with 1 to 3 selected, inserting "XY" gives "aXYdef" and the caret at 1 + 2 = 3.
    m_caret = m_anchor = start + insert.GetLength();
    Changed();
}

void CEdit::Clear()
{
    int start, end;
    GetSel(start, end);
    if (start != end)
        ReplaceSel("");
}

void CEdit::Copy()
{
    int start, end;
    GetSel(start, end);
    if (start == end || m_passwordChar)
        return;
    plat::SetClipboardText(GetWindowText().Mid(start, end - start));
}

void CEdit::Cut()
{
    // Tested before Copy, so a refused cut leaves the clipboard as it was.
    if (IsReadOnly() || m_passwordChar)
        return;
    Copy();
    Clear();
}

void CEdit::Paste()
{
    if (IsReadOnly())
        return;
    ReplaceSel(plat::GetClipboardText());
}

void CEdit::SetReadOnly(BOOL readOnly)
{
    ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
    Invalidate(FALSE);
}

void CEdit::SetPasswordChar(char ch)
{
    m_passwordChar = ch;
    Invalidate(FALSE);
}

void CEdit::SetFont(CFont* font, BOOL redraw)
{
    // Only the pointer is kept and this class does not delete it, so the font must outlive its use
    // here.
    m_pFont = font;
    if (redraw && m_hWnd)
        Invalidate(FALSE);
}

const CBrush* CEdit::CtlColor(CDC*, UINT) { return nullptr; }

void CEdit::Notify(int code)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

// The parent is told last, when text, caret and scroll already agree, since its handler runs
// inside Notify and may read the field.
void CEdit::Changed()
{
    ScrollToCaret();
    RestartBlink();
    Invalidate(FALSE);
    Notify(EN_CHANGE);
}

void CEdit::ScrollToCaret()
{
    if (!(GetStyle() & ES_AUTOHSCROLL)) {
        m_scroll = 0;
        return;
    }
    // x is the caret's offset in the unscrolled text. With room 90, a caret at 120 sets the scroll
    // to 30. Going left past the edge leaves a third of the room before the caret: scroll 150 and
    // caret 100 give 100 - 30 = 70.
    const int x = TextWidth(Shown().Left(m_caret));
    const int room = std::max(1, FieldWidth());
    if (x - m_scroll > room)
        m_scroll = x - room;
    if (x < m_scroll)
        m_scroll = std::max(0, x - room / 3);
}

void CEdit::RestartBlink()
{
    if (!m_hWnd || GetFocus() != this)
        return;
    // Starts in the visible phase, so the caret shows at once after a move or an edit.
    m_caretOn = true;
    SetTimer(CARET_TIMER, CARET_BLINK_MS);
}

void CEdit::MoveCaret(int to, bool extend)
{
    // Clamping here lets callers pass m_caret - 1 at the start or m_caret + 1 at the end.
    m_caret = std::clamp(to, 0, GetWindowTextLength());
    if (!extend)
        m_anchor = m_caret;
    ScrollToCaret();
    RestartBlink();
    Invalidate(FALSE);
}

// Skips back over non-word characters, then over the word: in "one two" followed by a blank,
// position 8 goes to 7, then 4.
int CEdit::WordStart(int from) const
{
    const CString text = GetWindowText();
    int i = from;
    while (i > 0 && !IsWordChar(text[i - 1]))
        --i;
    while (i > 0 && IsWordChar(text[i - 1]))
        --i;
    return i;
}

// Skips the rest of the word, then what separates it from the next: in "one two", position 0 goes
// to 3, then 4.
int CEdit::WordEnd(int from) const
{
    const CString text = GetWindowText();
    const int n = text.GetLength();
    int i = from;
    while (i < n && IsWordChar(text[i]))
        ++i;
    while (i < n && !IsWordChar(text[i]))
        ++i;
    return i;
}

BOOL CEdit::OnEraseBkgnd(CDC*) { return TRUE; }   // painted whole in OnPaint

void CEdit::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc) {
        CRect r;
        GetClientRect(&r);
        const bool readOnly = IsReadOnly() || !IsWindowEnabled();
        dc->SelectObject(plat::look::ControlFont(m_pFont));
        // Set before the colour handlers are asked, so they can replace it; the result is read
        // back into textColor below.
        dc->SetTextColor(IsWindowEnabled() ? plat::look::WindowText : plat::look::GrayText);
        dc->SetBkMode(TRANSPARENT);
        const CBrush* brush = CtlColor(dc, readOnly ? CTLCOLOR_STATIC : CTLCOLOR_EDIT);
        if (!brush)
            brush = plat::look::AskCtlColor(this, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, dc);
        const COLORREF background = brush ? brush->GetColor() : (readOnly ? plat::look::Face : plat::look::Window);
        const COLORREF textColor = dc->GetTextColor();
        const CRect whole = r;
        dc->FillSolidRect(r, background);
        if (GetStyle() & WS_BORDER)
            r.DeflateRect(2, 2);

        const CString shown = Shown();
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        const int height = tm.tmHeight > 0 ? tm.tmHeight : r.Height();
        const int y = r.top + (r.Height() - height) / 2;
        const int x0 = r.left + MARGIN - m_scroll;
        dc->TextOut(x0, y, shown);
        const bool focused = GetFocus() == this;
        int start, end;
        GetSel(start, end);
        // The selection is painted over the plain text, and only with the focus; without it the
        // range is kept but not shown.
        if (focused && start != end) {
            const int sx = x0 + dc->GetTextExtent(shown.Left(start)).cx;
            const int ex = x0 + dc->GetTextExtent(shown.Left(end)).cx;
            dc->FillSolidRect(CRect(sx, y, ex, y + height), plat::look::Highlight);
            dc->SetTextColor(plat::look::HighlightText);
            dc->TextOut(sx, y, shown.Mid(start, end - start));
            dc->SetTextColor(textColor);
        }
        // Text scrolled past the margins is covered again, then the frame drawn.
        dc->FillSolidRect(CRect(whole.left, whole.top, r.left + MARGIN, whole.bottom), background);
        dc->FillSolidRect(CRect(r.right - MARGIN, whole.top, whole.right, whole.bottom), background);
        if (GetStyle() & WS_BORDER)
            plat::look::SunkenEdge(dc, whole);
        // Drawn after the margin strips: a caret scrolled to the right limit stands at r.right -
        // MARGIN, inside the strip just filled.
        if (focused && m_caretOn) {
            const int cx = x0 + dc->GetTextExtent(shown.Left(m_caret)).cx;
            dc->FillSolidRect(CRect(cx, y, cx + 1, y + height), textColor);
        }
    }
    EndPaint(&ps);
}

void CEdit::OnChar(UINT ch, UINT, UINT)
{
    if (ch < 32 || ch == 127)
        return;                     // control characters come as keys
    if (IsReadOnly()) {
        MessageBeep(0);
        return;
    }
    const char c = static_cast<char>(ch);
    ReplaceSel(CString(&c, 1));
}

void CEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const bool shift = Held(VK_SHIFT);
    const bool control = Held(VK_CONTROL);
    const int length = GetWindowTextLength();
    switch (key) {
    case VK_LEFT:
        // Without Shift an arrow first collapses the selection to its edge: with 2 to 5 selected,
        // Left goes to 2 and Right to 5, even with Ctrl.
        if (!shift && m_caret != m_anchor)
            MoveCaret(std::min(m_caret, m_anchor), false);
        else
            MoveCaret(control ? WordStart(m_caret) : m_caret - 1, shift);
        return;
    case VK_RIGHT:
        if (!shift && m_caret != m_anchor)
            MoveCaret(std::max(m_caret, m_anchor), false);
        else
            MoveCaret(control ? WordEnd(m_caret) : m_caret + 1, shift);
        return;
    case VK_HOME: MoveCaret(0, shift); return;
    case VK_END: MoveCaret(length, shift); return;
    case VK_BACK:
        // Returns before the anchor is touched; otherwise a read-only field would gain a
        // selection.
        if (IsReadOnly())
            return;
        // Without a selection, the character or word before the caret is selected first, so Clear
        // has one case to handle. At position 0 nothing happens.
        if (m_caret == m_anchor && m_caret > 0)
            m_anchor = control ? WordStart(m_caret) : m_caret - 1;
        Clear();
        return;
    case VK_DELETE:
        if (shift) {
            Cut();
            return;
        }
        if (IsReadOnly())
            return;
        if (m_caret == m_anchor && m_caret < length)
            m_anchor = control ? WordEnd(m_caret) : m_caret + 1;
        Clear();
        return;
    case VK_INSERT:
        if (control)
            Copy();
        else if (shift)
            Paste();
        return;
    default: break;
    }
    // Ctrl together with Alt is no shortcut here and goes on to CWnd.
    if (control && !Held(VK_MENU)) {
        switch (key) {
        case 'A': SetSel(0, -1); return;
        case 'C': Copy(); return;
        case 'X': Cut(); return;
        case 'V': Paste(); return;
        default: break;
        }
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

void CEdit::OnLButtonDown(UINT, CPoint point)
{
    // Focus comes first, because RestartBlink, called by MoveCaret, does nothing without it.
    if (GetFocus() != this)
        SetFocus();
    MoveCaret(IndexAt(point.x), Held(VK_SHIFT));
    m_dragging = true;
    // With the capture, moves outside the field still arrive, so a drag past the edge keeps
    // extending and scrolling.
    SetCapture();
}

void CEdit::OnLButtonDblClk(UINT, CPoint point)
{
    const CString text = GetWindowText();
    const int at = IndexAt(point.x);
    int start = at;
    int end = at;
    // A masked field is selected whole, so word boundaries in the hidden text do not show.
    if (m_passwordChar) {
        start = 0;
        end = text.GetLength();
    } else {
        // The word around the pointer (or after it), with the blanks that follow.
        while (start > 0 && IsWordChar(text[start - 1]))
            --start;
        while (end < text.GetLength() && IsWordChar(text[end]))
            ++end;
        while (end < text.GetLength() && !IsWordChar(text[end]))
            ++end;
    }
    m_anchor = start;
    // Extending keeps the anchor just set at the word's start; a click on "one" in "one two"
    // selects 0 to 4.
    MoveCaret(end, true);
}

void CEdit::OnMouseMove(UINT, CPoint point)
{
    // The capture is checked too, as another window may have taken it during the drag.
    if (m_dragging && GetCapture() == this)
        MoveCaret(IndexAt(point.x), true);
}

void CEdit::OnLButtonUp(UINT, CPoint)
{
    m_dragging = false;
    if (GetCapture() == this)
        ReleaseCapture();
}

void CEdit::OnSetFocus(CWnd*)
{
    RestartBlink();
    Invalidate(FALSE);
    Notify(EN_SETFOCUS);
}

void CEdit::OnKillFocus(CWnd*)
{
    // Caret and anchor stay, so the selection shows again when the focus returns.
    KillTimer(CARET_TIMER);
    m_caretOn = false;
    m_dragging = false;
    Invalidate(FALSE);
    Notify(EN_KILLFOCUS);
}

void CEdit::OnTimer(UINT_PTR id)
{
    if (id != CARET_TIMER) {
        CWnd::OnTimer(id);
        return;
    }
    m_caretOn = !m_caretOn;
    Invalidate(FALSE);
}

// Asks the dialog to leave characters and arrows to the field; Tab and Return are not claimed.
UINT CEdit::OnGetDlgCode() { return static_cast<UINT>(DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL); }

/*
 * Keeps a read-only text as a list of line ranges into the window text, and lets the user scroll,
 * select and copy it. Setting the text rebuilds that list; painting, hit testing and caret moves
 * then work from the ranges and measure with the font. The selection lies between m_anchor and
 * m_caret, and m_top is the first line shown. Mouse presses set m_drag and take the capture; a
 * timer repeats the held action until losing the capture ends it. Scrolling goes through SetTop,
 * and caret moves other than SetSel go through MoveCaret.
 */
#include "platform/app/TextBox.h"

#include "platform/app/Clipboard.h"
#include "platform/app/ControlPaint.h"
#include "platform/app/TextInput.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"

#include <algorithm>

namespace {

// This id and REPEAT_TIMER must differ, since OnTimer tells the caret's blink from the held mouse
// button by id alone.
constexpr UINT_PTR CARET_TIMER = 0xE0E2;
using plat::text::CARET_BLINK_MS;
using plat::text::IsWordChar;
constexpr UINT_PTR REPEAT_TIMER = 0xE0E3;
constexpr UINT REPEAT_FIRST_MS = 400;
constexpr UINT REPEAT_MS = 50;
constexpr int MIN_THUMB = 8;
constexpr int WHEEL_DELTA = 120;
constexpr int WHEEL_LINES = 3;

bool Held(int vk) { return plat::text::KeyHeld(vk); }

// A small filled triangle pointing up or down, centred in r.
void Arrow(CDC* dc, const CRect& r, bool up, COLORREF colour)
{
    const int cx = r.left + r.Width() / 2;
    const int cy = r.top + r.Height() / 2;
    // Upward the rows are 1, 3, 5 and 7 pixels wide; downward the same widths come in reverse.
    for (int row = 0; row < 4; ++row) {
        const int half = up ? row : 3 - row;
        dc->FillSolidRect(cx - half - 1, cy - 2 + row, 2 * half + 1, 1, colour);
    }
}

} // namespace

CTextBox::CTextBox() { SplitLines(); }
CTextBox::~CTextBox() = default;

BOOL CTextBox::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    // Without CS_DBLCLKS the window would get no double-click messages, and OnLButtonDblClk would
    // not select words.
    return CWnd::Create("", style | WS_CHILD, rect, parent, id, CS_DBLCLKS);
}

LRESULT CTextBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT) {
        // The base class stores the new text first, because SplitLines reads it back. Top, caret
        // and anchor are then reset, as the old values could lie beyond the new text.
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        SplitLines();
        m_top = 0;
        m_caret = m_anchor = 0;
        Invalidate(FALSE);
        return r;
    }
    if (message == WM_MOUSEWHEEL) {
        // The high word is signed: a delta of 120 gives -3, three lines up, and -120 gives three
        // lines down.
        const int delta = static_cast<short>(HIWORD(wParam));
        LineScroll(-delta * WHEEL_LINES / WHEEL_DELTA);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CTextBox::SplitLines()
{
    m_lines.clear();
    const CString text = GetWindowText();
    int start = 0;
    // The loop runs one step past the last character so that the end of the text closes the last
    // line. "a\r\nb" gives {0, 1} and {3, 1}; a text ending in "\n" gets an empty last line.
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i < text.GetLength() && text[i] != '\n')
            continue;
        int end = i;
        // A "\r" is dropped only directly before "\n", not at the text's end. The end > start test
        // keeps the look back inside this line.
        if (i < text.GetLength() && end > start && text[end - 1] == '\r')
            --end;
        m_lines.push_back({start, end - start});
        start = i + 1;
    }
}

CString CTextBox::GetLine(int line) const
{
    if (line < 0 || line >= GetLineCount())
        return CString();
    const Line& l = m_lines[static_cast<std::size_t>(line)];
    return GetWindowText().Mid(l.start, l.length);
}

void CTextBox::SetFont(CFont* font, BOOL redraw)
{
    // Only the pointer is kept; the control does not delete the font. The lines need no new split,
    // since they break at line breaks and not at a width.
    m_pFont = font;
    if (redraw && m_hWnd)
        Invalidate(FALSE);
}

int CTextBox::GetLineHeight() const
{
    CDC dc;
    dc.SelectObject(plat::look::ControlFont(m_pFont));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // At least 1, because GetVisibleLineCount and IndexAt divide by it.
    return std::max(1, static_cast<int>(tm.tmHeight + tm.tmExternalLeading));
}

int CTextBox::TabWidth() const
{
    CDC dc;
    dc.SelectObject(plat::look::ControlFont(m_pFont));
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // At least 1, because ColumnX divides by it to find the next tab stop.
    return std::max(1, 8 * static_cast<int>(tm.tmAveCharWidth));
}

CRect CTextBox::TextArea() const
{
    CRect r;
    GetClientRect(&r);
    // The frame's 2 pixels and the bar's width must match those in ScrollBarArea, or text and bar
    // would overlap or leave a gap.
    if (GetStyle() & WS_BORDER)
        r.DeflateRect(2, 2);
    if (GetStyle() & WS_VSCROLL)
        r.right -= SCROLLBAR_WIDTH;
    r.DeflateRect(MARGIN, 1);
    return r;
}

CRect CTextBox::ScrollBarArea() const
{
    if (!(GetStyle() & WS_VSCROLL))
        return CRect();
    CRect r;
    GetClientRect(&r);
    if (GetStyle() & WS_BORDER)
        r.DeflateRect(2, 2);
    // In a window narrower than the bar, the bar shrinks to the width there is.
    r.left = std::max(r.left, r.right - SCROLLBAR_WIDTH);
    return r;
}

CRect CTextBox::UpArrow() const
{
    const CRect bar = ScrollBarArea();
    // The arrow is as tall as the bar is wide, but at most half the bar, so the two arrows do not
    // overlap in a low window. A bar 16 wide and 100 high has arrows at 0 to 16 and 84 to 100,
    // leaving a track of 68.
    return CRect(bar.left, bar.top, bar.right, bar.top + std::min(bar.Width(), bar.Height() / 2));
}

CRect CTextBox::DownArrow() const
{
    const CRect bar = ScrollBarArea();
    return CRect(bar.left, bar.bottom - std::min(bar.Width(), bar.Height() / 2), bar.right, bar.bottom);
}

CRect CTextBox::ThumbRect() const
{
    const int maxTop = MaxTop();
    const CRect bar = ScrollBarArea();
    const int trackTop = UpArrow().bottom;
    const int track = DownArrow().top - trackTop;
    // These tests also guard the arithmetic below: maxTop is a divisor, and std::clamp needs a
    // track no smaller than MIN_THUMB.
    if (maxTop <= 0 || bar.IsRectEmpty() || track <= MIN_THUMB)
        return CRect();
    const int lines = GetLineCount();
    // The thumb's share of the track is the visible share of the lines. With a track of 68 from y
    // 16, 40 lines and 10 visible, the height is 68 * 10 / 40 = 17. At m_top 15 of 30 it stands at
    // 16 + 51 * 15 / 30 = 41; at m_top 30 its bottom is 84, right at the down arrow.
    const int height = std::clamp(track * GetVisibleLineCount() / lines, MIN_THUMB, track);
    const int y = trackTop + (track - height) * m_top / maxTop;
    return CRect(bar.left, y, bar.right, y + height);
}

int CTextBox::GetVisibleLineCount() const { return std::max(1, TextArea().Height() / GetLineHeight()); }

int CTextBox::MaxTop() const { return std::max(0, GetLineCount() - GetVisibleLineCount()); }

void CTextBox::SetTop(int top)
{
    // Apart from the reset on a new text, m_top changes only here, so this clamp limits scrolling
    // by wheel, keys, thumb and timer alike.
    top = std::clamp(top, 0, MaxTop());
    if (top == m_top)
        return;
    m_top = top;
    Invalidate(FALSE);
}

void CTextBox::LineScroll(int lines) { SetTop(m_top + lines); }

int CTextBox::ColumnX(int line, int column) const
{
    const Line& l = m_lines[static_cast<std::size_t>(line)];
    // A column past the line's end counts as the end, so the line break is never measured.
    const CString text = GetWindowText().Mid(l.start, std::min(column, l.length));
    CDC dc;
    dc.SelectObject(plat::look::ControlFont(m_pFont));
    const int tab = TabWidth();
    int x = 0;
    int run = 0;
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i < text.GetLength() && text[i] != '\t')
            continue;
        // Text between tabs is measured as a whole run, and the step past the end adds the last
        // one.
        x += dc.GetTextExtent(text.Mid(run, i - run)).cx;
        // A tab goes to the next stop beyond x. With stops every 40 pixels, x 14 becomes 40, and x
        // 40 becomes 80, so a tab has a width even when the text before it ends on a stop.
        if (i < text.GetLength())
            x = (x / tab + 1) * tab;
        run = i + 1;
    }
    return x;
}

int CTextBox::LineLeft(int line) const
{
    const CRect area = TextArea();
    if (!(GetStyle() & ES_CENTER))
        return area.left;
    const int width = ColumnX(line, m_lines[static_cast<std::size_t>(line)].length);
    // A line wider than the area starts at its left edge, so its beginning stays visible.
    return area.left + std::max(0, (area.Width() - width) / 2);
}

int CTextBox::LineOf(int index) const
{
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), index,
                                        [](int i, const Line& l) { return i < l.start; });
    return std::max(0, static_cast<int>(after - m_lines.begin()) - 1);
}

int CTextBox::IndexAt(CPoint point) const
{
    const CRect area = TextArea();
    const int height = GetLineHeight();
    const int dy = point.y - area.top;
    // Rounds down for points above the area too, where plain division would give row 0. With a
    // height of 16, a dy of -1 or -16 gives row -1 and -17 gives -2, so lines scrolled off above
    // can be reached.
    const int row = dy >= 0 ? dy / height : -((-dy + height - 1) / height);
    const int line = std::clamp(m_top + row, 0, GetLineCount() - 1);
    const Line& l = m_lines[static_cast<std::size_t>(line)];
    const int x = point.x - LineLeft(line);
    // Columns run from 0 to the line's length, so a click far right lands before the line break,
    // not inside it.
    return l.start + plat::text::NearestPosition(l.length, x, [&](int column) { return ColumnX(line, column); });
}

void CTextBox::SetSel(int start, int end)
{
    const int length = GetWindowTextLength();
    // Start becomes the anchor and end the caret, so the end is what scrolls into view. Start may
    // be the larger; GetSel sorts the two.
    m_anchor = std::clamp(start, 0, length);
    m_caret = end < 0 ? length : std::clamp(end, 0, length);
    ScrollToCaret();
    Invalidate(FALSE);
}

void CTextBox::GetSel(int& start, int& end) const
{
    start = std::min(m_caret, m_anchor);
    end = std::max(m_caret, m_anchor);
}

CString CTextBox::GetSelText() const
{
    int start, end;
    GetSel(start, end);
    return GetWindowText().Mid(start, end - start);
}

void CTextBox::Copy()
{
    const CString selected = GetSelText();
    // An empty selection leaves the clipboard as it was.
    if (!selected.IsEmpty())
        plat::SetClipboardText(selected);
}

void CTextBox::ScrollToCaret()
{
    const int line = LineOf(m_caret);
    if (line < m_top)
        SetTop(line);
    else if (line >= m_top + GetVisibleLineCount())
        SetTop(line - GetVisibleLineCount() + 1);
}

void CTextBox::MoveCaret(int index, bool extend)
{
    m_caret = std::clamp(index, 0, GetWindowTextLength());
    // Without extend the anchor follows the caret and the selection collapses; with it the anchor
    // stays as the fixed end.
    if (!extend)
        m_anchor = m_caret;
    ScrollToCaret();
    if (m_hWnd && GetFocus() == this) {
        // Shows the caret and starts its blink interval again, so it does not vanish while it is
        // being moved.
        m_caretOn = true;
        SetTimer(CARET_TIMER, CARET_BLINK_MS);
    }
    Invalidate(FALSE);
}

BOOL CTextBox::OnEraseBkgnd(CDC*) { return TRUE; }   // painted whole in OnPaint

void CTextBox::DrawScrollBar(CDC* dc) const
{
    const CRect bar = ScrollBarArea();
    if (bar.IsRectEmpty())
        return;
    using namespace plat::look;
    dc->FillSolidRect(bar, RGB(236, 234, 230));
    // When the whole text fits, the arrows are grey and ThumbRect is empty, but the bar itself
    // stays.
    const bool scrolls = MaxTop() > 0;
    const COLORREF arrow = scrolls ? WindowText : GrayText;
    for (const bool up : {true, false}) {
        const CRect r = up ? UpArrow() : DownArrow();
        const bool pressed = m_drag == (up ? Drag::LineUp : Drag::LineDown);
        dc->FillSolidRect(r, Face);
        RaisedEdge(dc, r, pressed);
        CRect inner = r;
        if (pressed)
            inner.OffsetRect(1, 1);
        Arrow(dc, inner, up, arrow);
    }
    const CRect thumb = ThumbRect();
    if (!thumb.IsRectEmpty()) {
        dc->FillSolidRect(thumb, Face);
        RaisedEdge(dc, thumb, false);
    }
}

void CTextBox::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc) {
        CRect whole;
        GetClientRect(&whole);
        dc->SelectObject(plat::look::ControlFont(m_pFont));
        dc->SetTextColor(IsWindowEnabled() ? plat::look::WindowText : plat::look::GrayText);
        dc->SetBkMode(TRANSPARENT);
        // The default text colour is set before the parent is asked, so its answer can replace it.
        // The colour is then read back, because the highlight changes it and each line must
        // restore it.
        const CBrush* brush = plat::look::AskCtlColor(this, WM_CTLCOLORSTATIC, dc);
        const COLORREF background = brush ? brush->GetColor() : plat::look::Face;
        const COLORREF textColour = dc->GetTextColor();
        dc->FillSolidRect(whole, background);

        const CRect area = TextArea();
        const int height = GetLineHeight();
        const bool focused = GetFocus() == this;
        int selStart, selEnd;
        GetSel(selStart, selEnd);
        const CString text = GetWindowText();
        const int tab = TabWidth();
        // Clipping keeps long lines and a partly visible last line off the margin, frame and
        // scroll bar. It is lifted before the bar and frame are drawn, as they lie outside the
        // area.
        dc->IntersectClipRect(area);
        // One line more than fits whole, so that a partly visible line at the bottom is drawn too.
        const int last = std::min(GetLineCount(), m_top + GetVisibleLineCount() + 1);
        for (int line = m_top; line < last; ++line) {
            const Line& l = m_lines[static_cast<std::size_t>(line)];
            const int y = area.top + (line - m_top) * height;
            const int left = LineLeft(line);
            // The runs between tabs, then the selected part again over its
            // highlight. A selected line break shows as a blank's width.
            const auto drawRuns = [&](int from, int to) {
                // Each run starts at the x ColumnX gives, so the text lines up with the caret and
                // with mouse hits. Tabs themselves draw nothing.
                int run = from;
                for (int i = from; i <= to; ++i) {
                    if (i < to && text[l.start + i] != '\t')
                        continue;
                    if (i > run)
                        dc->TextOut(left + ColumnX(line, run), y, text.Mid(l.start + run, i - run));
                    run = i + 1;
                }
            };
            drawRuns(0, l.length);
            // The selection is cut to this line in line columns. For a line at 10 of length 5 and
            // a selection from 12 to 20, from is 2, to is 5 and the break is selected. On lines
            // before or after the selection from is not below to, and to can be negative, hence
            // the std::max calls below.
            const int from = std::max(selStart, l.start) - l.start;
            const int lineEnd = l.start + l.length;
            // The last line has no break to select. A selection starting right at a line's end
            // still marks that line's break.
            const bool breakSelected = selEnd > lineEnd && selStart <= lineEnd && line + 1 < GetLineCount();
            const int to = std::min(selEnd, lineEnd) - l.start;
            // The highlight shows only with the focus; the selection itself is kept without it.
            if (focused && (from < to || breakSelected)) {
                const int x0 = left + ColumnX(line, std::max(0, from));
                int x1 = left + ColumnX(line, std::max(0, to));
                if (breakSelected)
                    x1 += std::max(1, tab / 16);
                dc->FillSolidRect(CRect(x0, y, x1, y + height), plat::look::Highlight);
                dc->SetTextColor(plat::look::HighlightText);
                drawRuns(std::max(0, from), std::max(0, to));
                dc->SetTextColor(textColour);
            }
        }
        if (focused && m_caretOn) {
            const int line = LineOf(m_caret);
            // The caret may be scrolled out of view by the bar or wheel, and is then not drawn.
            if (line >= m_top && line < last) {
                const int x = LineLeft(line) + ColumnX(line, m_caret - m_lines[static_cast<std::size_t>(line)].start);
                const int y = area.top + (line - m_top) * height;
                dc->FillSolidRect(CRect(x, y, x + 1, y + height), textColour);
            }
        }
        dc->SelectClipRgn(nullptr);
        DrawScrollBar(dc);
        if (GetStyle() & WS_BORDER)
            plat::look::SunkenEdge(dc, whole);
    }
    EndPaint(&ps);
}

void CTextBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    const bool shift = Held(VK_SHIFT);
    const bool control = Held(VK_CONTROL);
    const int line = LineOf(m_caret);
    const Line& l = m_lines[static_cast<std::size_t>(line)];
    // The caret's place on another line: the same x.
    const auto onLine = [&](int other) {
        // Clamping makes Up on the first line and Down on the last find the same line again, so
        // the caret stays where it is.
        other = std::clamp(other, 0, GetLineCount() - 1);
        const int x = LineLeft(line) + ColumnX(line, m_caret - l.start);
        // The y may lie outside the window. IndexAt uses the same m_top and row height, so it
        // comes back to the line asked for and picks the column nearest to x.
        const int y = TextArea().top + (other - m_top) * GetLineHeight();
        return IndexAt(CPoint(x, y));
    };
    switch (key) {
    case VK_LEFT:
        // From a line's start the caret goes to the end of the line before, crossing "\r\n" in one
        // step: in "ab\r\ncd" from 4 to 2.
        MoveCaret(m_caret > l.start ? m_caret - 1 : (line > 0 ? m_lines[line - 1].start + m_lines[line - 1].length : 0),
                  shift);
        return;
    case VK_RIGHT:
        MoveCaret(m_caret < l.start + l.length ? m_caret + 1
                                               : (line + 1 < GetLineCount() ? m_lines[line + 1].start : m_caret),
                  shift);
        return;
    case VK_UP: MoveCaret(onLine(line - 1), shift); return;
    case VK_DOWN: MoveCaret(onLine(line + 1), shift); return;
    case VK_PRIOR: {
        const int page = GetVisibleLineCount();
        const int target = onLine(line - page);
        // View and caret move by the same page, so the caret keeps its row on the screen unless
        // either is stopped at the text's start. MoveCaret then scrolls only if the caret is still
        // out of view.
        SetTop(m_top - page);
        MoveCaret(target, shift);
        return;
    }
    case VK_NEXT: {
        const int page = GetVisibleLineCount();
        const int target = onLine(line + page);
        SetTop(m_top + page);
        MoveCaret(target, shift);
        return;
    }
    case VK_HOME: MoveCaret(control ? 0 : l.start, shift); return;
    case VK_END: MoveCaret(control ? GetWindowTextLength() : l.start + l.length, shift); return;
    case VK_INSERT:
        if (control)
            Copy();
        return;
    default: break;
    }
    // Ctrl together with Alt is left out, since AltGr is reported as that pair on many keyboards.
    if (control && !Held(VK_MENU)) {
        switch (key) {
        case 'A': SetSel(0, -1); return;
        case 'C': Copy(); return;
        default: break;
        }
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

void CTextBox::StartRepeat(Drag drag)
{
    m_drag = drag;
    SetCapture();
    // The first step comes at once and the next after the longer first delay; OnTimer then changes
    // to the short interval.
    RepeatStep();
    SetTimer(REPEAT_TIMER, REPEAT_FIRST_MS);
}

void CTextBox::RepeatStep()
{
    const int page = GetVisibleLineCount();
    switch (m_drag) {
    case Drag::LineUp: LineScroll(-1); break;
    case Drag::LineDown: LineScroll(1); break;
    case Drag::PageUp:
        // Paging stops once the thumb has reached the pointer.
        if (m_lastPoint.y < ThumbRect().top)
            LineScroll(-page);
        break;
    case Drag::PageDown:
        if (m_lastPoint.y >= ThumbRect().bottom)
            LineScroll(page);
        break;
    case Drag::Text:
        if (m_lastPoint.y < TextArea().top)
            LineScroll(-1);
        else if (m_lastPoint.y >= TextArea().bottom)
            LineScroll(1);
        // The pointer may be resting outside while the text scrolls under it, so the selection is
        // extended again to whatever line is now nearest.
        MoveCaret(IndexAt(m_lastPoint), true);
        break;
    default: break;
    }
}

void CTextBox::OnLButtonDown(UINT, CPoint point)
{
    // The focus comes first, because MoveCaret starts the blink timer only for the focused window.
    if (GetFocus() != this)
        SetFocus();
    m_lastPoint = point;
    const CRect bar = ScrollBarArea();
    if (!bar.IsRectEmpty() && bar.PtInRect(point)) {
        const CRect thumb = ThumbRect();
        // The arrows are tested before the empty thumb, so they can be pressed even when nothing
        // scrolls, while the track then ignores the click.
        if (UpArrow().PtInRect(point))
            StartRepeat(Drag::LineUp);
        else if (DownArrow().PtInRect(point))
            StartRepeat(Drag::LineDown);
        else if (thumb.IsRectEmpty())
            return;
        else if (thumb.PtInRect(point)) {
            m_drag = Drag::Thumb;
            // Remembers where the thumb was taken, so that it does not jump its top to the pointer
            // on the first move.
            m_thumbGrab = point.y - thumb.top;
            SetCapture();
        } else
            StartRepeat(point.y < thumb.top ? Drag::PageUp : Drag::PageDown);
        // Needed even if nothing scrolled, so that a pressed arrow is drawn sunken.
        Invalidate(FALSE);
        return;
    }
    MoveCaret(IndexAt(point), Held(VK_SHIFT));
    m_drag = Drag::Text;
    SetCapture();
}

void CTextBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (ScrollBarArea().PtInRect(point)) {
        // A quick second press on the bar arrives as a double click; treating it as a plain press
        // lets fast clicking scroll every time.
        OnLButtonDown(flags, point);
        return;
    }
    const CString text = GetWindowText();
    const int at = IndexAt(point);
    const Line& l = m_lines[static_cast<std::size_t>(LineOf(at))];
    int start = at, end = at;
    // Grows both ways from the click, within the line. In "one two", position 5 gives 4 to 7;
    // between two blanks the selection is empty.
    while (start > l.start && IsWordChar(text[start - 1]))
        --start;
    while (end < l.start + l.length && IsWordChar(text[end]))
        ++end;
    m_anchor = start;
    MoveCaret(end, true);
}

void CTextBox::OnMouseMove(UINT, CPoint point)
{
    if (GetCapture() != this)
        return;
    m_lastPoint = point;
    if (m_drag == Drag::Text) {
        MoveCaret(IndexAt(point), true);
        // Outside the text it keeps scrolling while the button is held.
        const CRect area = TextArea();
        // The timer runs on when the pointer comes back inside; RepeatStep then only extends to
        // the last point, and OnCaptureChanged stops it.
        if (point.y < area.top || point.y >= area.bottom)
            SetTimer(REPEAT_TIMER, REPEAT_MS);
    } else if (m_drag == Drag::Thumb) {
        const int trackTop = UpArrow().bottom;
        const int room = DownArrow().top - trackTop - ThumbRect().Height();
        // The reverse of ThumbRect, rounded to the nearest line. With 51 pixels of room, 30 as
        // MaxTop and the thumb 25 down, (25 * 30 + 25) / 51 gives 15; without the added half it
        // would give 14. No room means no division and no scrolling.
        if (room > 0)
            SetTop(((point.y - m_thumbGrab - trackTop) * MaxTop() + room / 2) / room);
    }
}

void CTextBox::OnLButtonUp(UINT, CPoint)
{
    // The drag's state is cleared in OnCaptureChanged, not here, so it also ends properly when
    // another window takes the capture.
    if (GetCapture() == this)
        ReleaseCapture();
}

void CTextBox::OnCaptureChanged(CWnd*)
{
    KillTimer(REPEAT_TIMER);
    // Draws a held arrow raised again; a text drag leaves nothing pressed on the bar.
    if (m_drag != Drag::None && m_drag != Drag::Text)
        Invalidate(FALSE);
    m_drag = Drag::None;
}

void CTextBox::OnSetFocus(CWnd*)
{
    m_caretOn = true;
    SetTimer(CARET_TIMER, CARET_BLINK_MS);
    Invalidate(FALSE);
}

void CTextBox::OnKillFocus(CWnd*)
{
    KillTimer(CARET_TIMER);
    m_caretOn = false;
    // Repaints to remove the highlight and the caret, which are drawn only with the focus.
    Invalidate(FALSE);
}

void CTextBox::OnTimer(UINT_PTR id)
{
    if (id == CARET_TIMER) {
        m_caretOn = !m_caretOn;
        Invalidate(FALSE);
        return;
    }
    if (id == REPEAT_TIMER) {
        // A tick that arrives after the capture is gone must not scroll any more.
        if (GetCapture() != this) {
            KillTimer(REPEAT_TIMER);
            return;
        }
        // Set on every tick, which replaces the longer first delay by the repeat interval.
        SetTimer(REPEAT_TIMER, REPEAT_MS);
        RepeatStep();
        return;
    }
    CWnd::OnTimer(id);
}

// Without DLGC_WANTARROWS a dialog would use the arrow keys to move between its controls, and
// OnKeyDown would not see them.
UINT CTextBox::OnGetDlgCode() { return static_cast<UINT>(DLGC_WANTARROWS | DLGC_HASSETSEL); }

#pragma once

#include "platform/app/ControlTypes.h"
#include "platform/base/CString.h"
#include "platform/ui/Wnd.h"

#include <vector>

class CFont;

// A read-only text of several lines: the lines break at "\n" (or "\r\n")
// only, tabs stand at every eighth average character width, ES_CENTER centres
// each line. The text cannot be changed by the user but can be selected and
// copied: a click places the caret, a drag selects (scrolling when it leaves
// the text), a double click selects a word, Shift with a click or a caret key
// extends the selection; the arrows, Page Up/Down, Home and End (Ctrl: the
// whole text) move the caret; Ctrl+A selects all; Ctrl+C and Ctrl+Insert
// copy to the desktop's clipboard.
//
// WS_VSCROLL adds a scroll bar at the right edge: its arrows scroll a line
// (repeating while held), the track beside the thumb a page, and the thumb
// drags. WS_BORDER draws a sunken frame. The text is drawn on the parent's
// answer to WM_CTLCOLORSTATIC, else on the dialog face.
class CTextBox : public CWnd {
public:
    CTextBox();
    ~CTextBox() override;

    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // Positions are byte indexes into the text (line breaks count).
    void SetSel(int start, int end);    // end -1: the text's end
    void GetSel(int& start, int& end) const;
    CString GetSelText() const;
    void Copy();

    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    CString GetLine(int line) const;
    int GetFirstVisibleLine() const { return m_top; }
    // Lines that fit the text area whole (at least 1).
    int GetVisibleLineCount() const;
    // Scrolls by lines (negative: up), kept within the text.
    void LineScroll(int lines);
    int GetLineHeight() const;

    void SetFont(CFont* font, BOOL redraw = TRUE);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static constexpr int SCROLLBAR_WIDTH = 16;
    static constexpr int MARGIN = 3;    // pixels between the frame and the text

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnSetFocus(CWnd* oldFocus) override;
    void OnKillFocus(CWnd* newFocus) override;
    void OnTimer(UINT_PTR id) override;
    void OnCaptureChanged(CWnd* newCapture) override;
    UINT OnGetDlgCode() override;

private:
    struct Line {
        int start;   // index of its first character
        int length;  // without the line break
    };
    // What the left button holds.
    enum class Drag { None, Text, Thumb, LineUp, LineDown, PageUp, PageDown };

    void SplitLines();
    CRect TextArea() const;            // client coordinates, inside frame and bar
    CRect ScrollBarArea() const;       // empty without WS_VSCROLL
    CRect ThumbRect() const;           // empty when nothing scrolls
    CRect UpArrow() const;
    CRect DownArrow() const;
    int MaxTop() const;
    void SetTop(int top);
    int TabWidth() const;
    // x of the caret before character column of line, text-area coordinates.
    int ColumnX(int line, int column) const;
    int LineLeft(int line) const;      // where the line's text starts
    int LineOf(int index) const;
    int IndexAt(CPoint point) const;   // the caret position nearest to a client point
    void MoveCaret(int index, bool extend);
    void ScrollToCaret();
    void StartRepeat(Drag drag);
    void RepeatStep();
    void DrawScrollBar(CDC* dc) const;

    std::vector<Line> m_lines;
    CFont* m_pFont = nullptr;
    int m_top = 0;              // first line shown
    int m_caret = 0;
    int m_anchor = 0;
    Drag m_drag = Drag::None;
    int m_thumbGrab = 0;        // pointer y within the thumb while it is dragged
    CPoint m_lastPoint;         // the pointer during a text drag
    bool m_caretOn = false;
};

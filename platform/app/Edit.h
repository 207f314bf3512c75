#pragma once

#include "platform/app/ControlTypes.h"
#include "platform/base/CString.h"
#include "platform/ui/Wnd.h"

class CBrush;
class CFont;

// A single-line edit of Windows-1251 text.
//
// Caret and selection: the caret sits before character m_caret; the selection
// runs between the caret and the anchor. Arrows, Home and End move the caret
// (Shift extends the selection, Ctrl moves by words); a click places it, a
// drag selects, a double click selects the word under the pointer. Ctrl+C /
// Ctrl+Insert copy, Ctrl+X / Shift+Delete cut, Ctrl+V / Shift+Insert paste,
// Ctrl+A selects all; the clipboard is the desktop's.
//
// Styles: ES_READONLY refuses every change (the caret still moves and text
// can be copied); ES_PASSWORD shows a bullet for every character and never
// copies; without ES_AUTOHSCROLL typing stops once the text would not fit
// the field's width, with it the text scrolls to keep the caret in view.
// WS_BORDER draws a sunken frame.
//
// Colours: CtlColor first (for classes that colour themselves), else the
// parent's WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read-only); the answer is
// the background brush, and the text colour and font set on the device context
// apply. Without either: black on white (on the dialog face when read-only).
class CEdit : public CWnd {
public:
    CEdit();
    ~CEdit() override;

    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // Selection: start and end (end exclusive), -1 end meaning the text's end.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    // Replaces the selection (typing, pasting), within the limits of the field.
    void ReplaceSel(const char* text, BOOL canUndo = FALSE);
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    void SetReadOnly(BOOL readOnly = TRUE);
    BOOL IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    void SetPasswordChar(char ch);   // 0: plain text
    char GetPasswordChar() const { return m_passwordChar; }
    // Most characters the field takes (0: no limit but the width).
    void LimitText(int maxChars = 0) { m_limit = maxChars; }
    int GetLimitText() const { return m_limit; }
    int GetCaretIndex() const { return m_caret; }

    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const { return m_pFont; }

    // The reflected colour notification; null leaves it to the parent.
    virtual const CBrush* CtlColor(CDC* dc, UINT ctlColor);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    static constexpr char BULLET = '\x95';
    static constexpr int MARGIN = 2;            // pixels between the frame and the text

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnSetFocus(CWnd* oldFocus) override;
    void OnKillFocus(CWnd* newFocus) override;
    void OnTimer(UINT_PTR id) override;
    UINT OnGetDlgCode() override;

private:
    CString Shown() const;                     // the text as drawn
    int TextX(int index) const;                // x of the caret before index, field coordinates
    int IndexAt(int x) const;                  // the caret position nearest to x
    int TextWidth(const CString& shown) const;
    int FieldWidth() const;                    // room for text, pixels
    bool Fits(const CString& text) const;
    void MoveCaret(int to, bool extend);
    int WordStart(int from) const;
    int WordEnd(int from) const;
    void ScrollToCaret();
    void RestartBlink();
    void Notify(int code);
    void Changed();

    CFont* m_pFont = nullptr;
    int m_caret = 0;
    int m_anchor = 0;
    int m_limit = 0;
    int m_scroll = 0;           // pixels of text scrolled out at the left
    char m_passwordChar = 0;
    bool m_caretOn = false;     // blink phase
    bool m_dragging = false;
};

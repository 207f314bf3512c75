#pragma once

#include "platform/app/ControlTypes.h"
#include "platform/ui/Wnd.h"

class CFont;

// A push button. A press captures the mouse and takes the focus; releasing
// inside sends BN_CLICKED to the parent (WM_COMMAND, the id in the low word,
// the window in lParam); Space does the same from the keyboard. The button
// draws through the virtual DrawItem with its state (selected while held
// down inside, focus, disabled, default), so owner-drawn buttons override
// DrawItem; the default draws the desktop's raised button with its text.
class CButton : public CWnd {
public:
    CButton();
    ~CButton() override;

    BOOL Create(const char* caption, DWORD style, const CRect& rect, CWnd* parent, UINT id);

    // The check state of a button that keeps one (0 or 1); a plain push button keeps it too.
    int GetCheck() const { return m_check; }
    void SetCheck(int check);
    // BST_PUSHED while held down inside, BST_FOCUS with the focus, plus the check state.
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    BOOL IsDefault() const { return (GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const { return m_pFont; }

    // Sends BN_CLICKED as a click would.
    void Click();

    virtual void DrawItem(DRAWITEMSTRUCT* item);

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* newCapture) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    UINT OnGetDlgCode() override;
    void OnSetFocus(CWnd* oldFocus) override;
    void OnKillFocus(CWnd* newFocus) override;
    void OnEnable(BOOL enable) override;

private:
    bool Inside(CPoint point) const;

    CFont* m_pFont = nullptr;
    int m_check = 0;
    bool m_pushed = false;          // drawn pressed
    bool m_tracking = false;        // mouse captured by a press
    bool m_spaceDown = false;
};

#pragma once

#include "platform/app/ControlTypes.h"
#include "platform/ui/Wnd.h"

class CFont;

// A text label: its window text in the parent's colours (WM_CTLCOLORSTATIC
// sets the text colour and answers the background brush; without an answer,
// black on the dialog face). SS_CENTER / SS_RIGHT align; text wraps at words.
// With SS_NOTIFY a click sends STN_CLICKED to the parent.
class CStatic : public CWnd {
public:
    CStatic();
    ~CStatic() override;

    BOOL Create(const char* text, DWORD style, const CRect& rect, CWnd* parent, UINT id = 0xFFFF);
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const { return m_pFont; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;

private:
    CFont* m_pFont = nullptr;
};

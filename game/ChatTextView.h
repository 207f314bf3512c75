#pragma once

#include "platform/app/View.h"
#include "platform/base/Color.h"

#include <functional>
#include <memory>

class CChatDlg;
class CDC;
class CLayoutReader;
class CSkinScrollBar;

// What the chat window's two text views share: a child window in the
// layout's colours with the window's slider beside it, drawn whole off
// screen, never activated by a click (the press is eaten, the release
// arrives), redrawn whenever its slider moves. Made with new; deletes
// itself with its window, and its slider with it.
class CChatTextView : public CView {
public:
    CChatTextView();
    ~CChatTextView() override;

    CSkinScrollBar* GetScrollBar() const { return m_pScrollBar.get(); }

protected:
    // Reads, separated by blanks, the window rectangle (left top right
    // bottom, in the parent's client coordinates), the text colour and the
    // background colour (R G B each); creates the window with id; then
    // reads the thumb picture's name and the bar's rectangle and creates the
    // slider in parent, reporting to this view. in is left after the bar.
    BOOL CreateFromReader(CLayoutReader& in, CChatDlg* parent, UINT id);

    // Fills a bitmap of the client size with the background, sets the
    // colours, lets draw paint it (memory context, width, height) and copies
    // it to dc.
    void DrawOffscreen(CDC* dc, const std::function<void(CDC& memory, int width, int height)>& draw);
    // The slider's position, 0 at the top to 1 at the bottom.
    float ScrollRatio() const;
    void RedrawNow();

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message) override;
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
    void OnDestroy() override;

    std::unique_ptr<CSkinScrollBar> m_pScrollBar;
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0;
    CRect m_rcWindow;
    CChatDlg* m_pParent = nullptr;
};

// The rows a text view of n rows of lineHeight pixels shows in a client
// area h pixels high, with the slider at ratio (0 top .. 1 bottom): the
// first row, the y at which it is drawn and the pixels scrolled.
struct ChatScroll {
    int first = 0;
    int y = 0;
    float offset = 0;
};
ChatScroll ComputeChatScroll(int rows, int lineHeight, int height, float ratio);

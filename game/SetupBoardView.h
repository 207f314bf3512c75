#pragma once

#include "platform/app/View.h"
#include "platform/base/Rect.h"

class Board;
class CGamePositionDlg;
class CJpegImage;
class Display;

// The position editor's board: the edited board's pieces, in the board
// view's flat pictures, on the part of the editor's face picture under it,
// eight by eight cells. A click (on the button's release) goes to the
// editor with the cell's column and row. It never takes the focus. Made
// with new; it deletes itself with its window.
class CSetupBoardView : public CView {
public:
    static constexpr UINT IDC_SETUP_BOARD = 101;

    CSetupBoardView();
    ~CSetupBoardView() override;

    // text: left, top, right and bottom in the dialog's client coordinates.
    BOOL Create(const char* text, Board* editedBoard, Display* boardView, CGamePositionDlg* dialog);
    using CView::Create;

    const CRect& GetRectangle() const { return m_rect; }

    void OnDraw(CDC* dc) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message) override;

private:
    CRect m_rect;
    CJpegImage* m_pFace = nullptr;     // the editor's face picture
    Display* m_pBoardView = nullptr;
    Board* m_pBoard = nullptr;
    CGamePositionDlg* m_pDialog = nullptr;
};

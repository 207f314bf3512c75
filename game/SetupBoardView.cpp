/*
 * Paints the edited position over the dialog's face picture and turns mouse releases into cell
 * numbers. Create stores borrowed pointers to the board, display and dialog, which must stay valid
 * as long as the view uses them. A release goes to the dialog's OnBoardClick, and the redraw that
 * follows shows the board as the dialog left it.
 */
#include "game/SetupBoardView.h"

#include "engine/Board.h"
#include "game/Display.h"
#include "game/GamePositionDlg.h"
#include "game/PieceSprite.h"
#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "toolkit/JpegImage.h"
#include "toolkit/LayoutReader.h"

CSetupBoardView::CSetupBoardView() = default;
CSetupBoardView::~CSetupBoardView() = default;

BOOL CSetupBoardView::Create(const char* text, Board* editedBoard, Display* boardView, CGamePositionDlg* dialog)
{
    CLayoutReader in(text ? text : "");
    // Read in separate statements because the text's order matters, and C++ does not fix the order
    // in which constructor arguments are evaluated.
    const int left = in.ReadInt();
    const int top = in.ReadInt();
    const int right = in.ReadInt();
    const int bottom = in.ReadInt();
    m_rect = CRect(left, top, right, bottom);
    m_pBoard = editedBoard;
    m_pBoardView = boardView;
    m_pDialog = dialog;
    m_pFace = dialog ? &dialog->GetFacePicture() : nullptr;
    return CView::Create("boardview", WS_CHILD | WS_VISIBLE, m_rect, dialog, IDC_SETUP_BOARD);
}

// Reports the background as erased; OnDraw covers the whole client area in one copy, which avoids
// flicker.
BOOL CSetupBoardView::OnEraseBkgnd(CDC*) { return TRUE; }

int CSetupBoardView::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(MA_NOACTIVATE); }

void CSetupBoardView::OnLButtonDown(UINT, CPoint) {}

void CSetupBoardView::OnLButtonUp(UINT, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    // An empty client area would make the divisions below divide by zero.
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    // Integer division toward zero: a point left of or above the view is
    // column or row 0 only when it is less than a cell away; the checks
    // below refuse the rest.
    const int column = point.x * 8 / client.Width();
    // With a height of 400, y = 399 gives 3192 / 400 = 7, the last row, while y = 400 gives 8 and
    // is refused.
    const int row = point.y * 8 / client.Height();
    if (point.x < 0 || point.y < 0 || column > 7 || row > 7 || !m_pDialog)
        return;
    m_pDialog->OnBoardClick(column, row);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSetupBoardView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, width, height))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    // m_rect is in the dialog's coordinates, so it picks the part of the face lying under this
    // view.
    if (m_pFace)
        m_pFace->Draw(&memory, CRect(0, 0, width, height), m_rect, SRCCOPY);
    // Rounded down: a width of 403 gives cells of 50, and the last 3 pixels show only the face.
    const int cellWidth = width / 8;
    const int cellHeight = height / 8;
    if (m_pBoard && m_pBoardView)
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                const Piece piece = (*m_pBoard)[Square(row * 8 + column)];
                if (CPieceSprite* sprite = m_pBoardView->GetPieceSprite(piece))
                    sprite->Draw2D(&memory,
                                   CRect(column * cellWidth, row * cellHeight, (column + 1) * cellWidth,
                                         (row + 1) * cellHeight),
                                   FALSE);
            }
    dc->BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory DC, being declared after it, and GDI will not
    // delete a bitmap that is still selected.
    memory.SelectObject(old);
}

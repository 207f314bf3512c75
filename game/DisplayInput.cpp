// The board view's input: dragging pieces, the marks of moves, hints and
// legal destinations, the fade timer, the highlight button and network offers.

#include "game/Chess.h"
#include "game/Display.h"
#include "game/GameCommands.h"
#include "game/Options.h"
#include "engine/Movegen.h"
#include "platform/gfx/CDC.h"

#include <algorithm>

void Display::StartFadeTimer()
{
    if (m_hWnd && m_2dView && m_highlights.GetOption(HIGHLIGHT_OPTION_FADE))
        SetTimer(FADE_TIMER, FADE_PERIOD_MS);
}

void Display::OnLButtonDown(UINT, CPoint point)
{
    Chess* document = GetChess();
    if (!document)
        return;
    if (!document->m_bHumanToMove) {
        if (g_pOptions && g_pOptions->GetBeepOnError())
            MessageBeep(0);
        document->m_pickedSquare = Square::Invalid;
        return;
    }
    Square square;
    PointToSquare(square, point);
    document->m_pickedSquare = square;
    if (!square.OnBoard())
        return;
    const Board& board = document->m_board;
    // Any piece may be picked up, the opponent's too; the drop decides.
    if (board[square].IsEmpty()) {
        document->m_pickedSquare = Square::Invalid;
        return;
    }
    SquareToPoint(square, m_pieceCenter);
    m_draggedSquare = square;
    m_draggedPiece = board[square];

    m_highlights.RemoveAll();
    m_highlights.Add(square, HIGHLIGHT_PICKED);
    ShowLegalTargets(board, square);
    // Dropping the piece where it stands is no move.
    m_highlights.Add(square, HIGHLIGHT_ILLEGAL);

    m_lastMouse = point;
    UpdateDrag(point.x, point.y);
    SetCapture();
    StartFadeTimer();
}

void Display::OnMouseMove(UINT flags, CPoint point)
{
    if (!(flags & MK_LBUTTON) || !m_draggedSquare.OnBoard() || point == m_lastMouse)
        return;
    Chess* document = GetChess();
    if (!document)
        return;
    KillTimer(FADE_TIMER);
    // The square under the piece's new centre.
    Square target;
    PointToSquare(target, m_pieceCenter + point - m_lastMouse);
    if (target.OnBoard() && target != m_highlights.GetLastSquare())
        m_highlights.Add(target, document->IsLegalMove(document->m_board, document->m_pickedSquare, target)
                                     ? HIGHLIGHT_LEGAL
                                     : HIGHLIGHT_ILLEGAL);
    UpdateDrag(point.x, point.y);
    StartFadeTimer();
}

void Display::OnLButtonUp(UINT, CPoint point)
{
    ReleaseCapture();
    KillTimer(FADE_TIMER);
    m_highlights.RemoveAll();
    if (!m_draggedSquare.OnBoard())
        return;
    Chess* document = GetChess();
    // The square under the pointer itself, which differs from the one under
    // the piece's centre by where the piece was grabbed.
    Square drop;
    PointToSquare(drop, point);
    if (document && document->IsLegalMove(document->m_board, document->m_pickedSquare, drop)) {
        // No promotion piece yet: the document asks for it. The document's
        // handling of the move repaints every view.
        document->m_queuedMove = MoveWithUndo(document->m_board, document->m_pickedSquare, drop, Invalid);
        PostMessage(WM_COMMAND, ID_USER_MOVE, 0);
        m_dragArea.SetRectEmpty();
    } else {
        // The piece goes back, its centre landing on its square's.
        CPoint back;
        SquareToPoint(m_draggedSquare, back);
        back += m_lastMouse - m_pieceCenter;
        m_draggedSquare = Square::Invalid;
        UpdateDrag(back.x, back.y);
        m_dragArea.SetRectEmpty();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    m_draggedSquare = Square::Invalid;
}

void Display::UpdateDrag(int x, int y)
{
    const CPoint centre = m_pieceCenter + CPoint(x, y) - m_lastMouse;
    const CPoint p(centre.x * m_scale, centre.y * m_scale); // board-picture pixels
    CRect area;
    if (m_2dView) {
        // The block of squares that the piece's square-sized box touches,
        // one square wider on every side.
        const int w = m_rect2d.Width();
        const int h = m_rect2d.Height();
        if (w > 0 && h > 0) {
            int c0 = (p.x - m_rect2d.left - w / 16) * 8 / w - 1;
            int c1 = (p.x - m_rect2d.left + w / 16) * 8 / w + 1;
            int r0 = (p.y - m_rect2d.top - h / 16) * 8 / h - 1;
            int r1 = (p.y - m_rect2d.top + h / 16) * 8 / h + 1;
            c0 = std::max(c0, 0);
            r0 = std::max(r0, 0);
            c1 = std::min(c1, 8);
            r1 = std::min(r1, 8);
            area = CRect(m_rect2d.left + c0 * (w / 8), m_rect2d.top + r0 * (h / 8), m_rect2d.left + c1 * (w / 8),
                         m_rect2d.top + r1 * (h / 8));
        }
    } else if (CPieceSprite* sprite = GetPieceSprite(m_draggedPiece)) {
        // The dragged piece's own pictures at the scale it is drawn with, so
        // that a tall piece leaves nothing of itself behind; widened for the
        // lift of the piece over its shadow and reflection.
        const double s = PieceScaleAt(p.y);
        sprite->GetBounds(area, p.x, p.y, s, s, m_reflection, m_shadow);
        if (!area.IsRectEmpty())
            area = CRect(area.left - 2, area.top - 4, area.right + 2, area.bottom + 2);
    }
    area = ToWindow(area);
    CRect redraw = area;
    redraw.UnionRect(redraw, m_dragArea);
    m_dragArea = area;
    CRect marks;
    m_highlights.GetDirtyRect(marks);
    redraw.UnionRect(redraw, ToWindow(marks));
    m_pieceCenter = centre;
    m_lastMouse = CPoint(x, y);
    RenderOnWindow(redraw);
}

void Display::OnTimer(UINT_PTR id)
{
    if (id != FADE_TIMER) {
        CView::OnTimer(id);
        return;
    }
    CRect active;
    m_highlights.GetActiveRect(active);
    RenderOnWindow(ToWindow(active));
}

void Display::HighlightMove(const Move& move)
{
    m_highlights.RemoveAll();
    m_highlights.Add(move.StartSquare(), HIGHLIGHT_MOVE);
    m_highlights.Add(move.DestSquare(), HIGHLIGHT_MOVE);
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void Display::ClearHighlights()
{
    m_highlights.RemoveAll();
}

void Display::ShowHint()
{
    if (!m_highlights.GetOption(HIGHLIGHT_OPTION_HINT))
        return;
    Chess* document = GetChess();
    Move hint;
    if (document)
        document->GetHintMove(hint);
    if (!hint.IsNull()) {
        m_highlights.Add(hint.DestSquare(), HIGHLIGHT_HINT);
        m_highlights.Add(hint.StartSquare(), HIGHLIGHT_HINT);
    }
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    StartFadeTimer();
}

void Display::ShowLegalTargets(const Board& board, Square square)
{
    if (!m_highlights.GetOption(HIGHLIGHT_OPTION_ALLMOVES) || !square.OnBoard() || board[square].IsEmpty())
        return;
    // Room for every move of any position, an edited one too. Only the side
    // to move has moves; a promotion square is marked once per piece.
    Move moves[MAX_MOVES];
    MoveGenerator generator(board, 0, Move());
    const int count = generator.GenerateMoves(moves, 0, 0);
    const Color mover = board.SideToMove();
    for (int i = 0; i < count; ++i) {
        if (moves[i].StartSquare() != square)
            continue;
        Board after = board;
        after.MakeMove(DetailedMove(board, moves[i]));
        if (after.AttackerCount(after.KingSquare(mover), OppositeColor(mover)) == 0)
            m_highlights.Add(moves[i].DestSquare(), HIGHLIGHT_TARGET);
    }
}

void Display::OnHighlightButton()
{
    m_highlights.DoOptionsDialog(GetParent());
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT Display::OnNetOffer(WPARAM, LPARAM)
{
    if (Chess* document = GetChess())
        document->OnOffer();
    return 0;
}

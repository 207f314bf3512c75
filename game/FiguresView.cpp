/*
 * Works out which pieces are missing from the document's board and paints them over a copy of the
 * face picture. CreateFromLine comes first: it reads the two strips and stores the rectangles and
 * the face pointer that OnDraw relies on. Each paint counts the board afresh through Layout, so no
 * list of captures has to be kept in step with moves or take-backs.
 */
#include "game/FiguresView.h"

#include "engine/Board.h"
#include "game/Chess.h"
#include "game/Display.h"
#include "game/GameCommands.h"
#include "game/GameFrame.h"
#include "game/PieceSprite.h"
#include "platform/gfx/CDC.h"
#include "toolkit/JpegImage.h"

#include <sstream>

namespace {

// A full set per colour, by piece type.
constexpr int FULL_SET[7] = {0, 8, 2, 2, 2, 1, 1};

} // namespace

CFiguresView::CFiguresView() = default;
CFiguresView::~CFiguresView() = default;

BOOL CFiguresView::CreateFromLine(CWnd* parent, CCreateContext* context, const char* line)
{
    std::istringstream in(line ? line : "");
    CRect a;
    CRect b;
    in >> a.left >> a.top >> a.right >> a.bottom >> b.left >> b.top >> b.right >> b.bottom;
    // Fewer than eight readable numbers, or a null line, end here, before any member is changed or
    // a window made.
    if (!in)
        return FALSE;
    // The window spans both strips and the gap between them. m_bounds stays in face coordinates to
    // pick the background, while the strips move to the window's origin: A = 10 20 110 40 and B =
    // 150 20 250 40 give bounds 10 20 250 40, and B becomes 140 0 240 20.
    m_bounds.UnionRect(a, b);
    GameFrame* frame = GetGameFrame();
    const CPoint origin = frame ? frame->GetFaceOrigin() : CPoint();
    CRect rect = m_bounds;
    rect.OffsetRect(origin);
    m_stripA = a;
    m_stripA.OffsetRect(-m_bounds.left, -m_bounds.top);
    m_stripB = b;
    m_stripB.OffsetRect(-m_bounds.left, -m_bounds.top);
    m_face = frame ? &frame->GetFace() : nullptr;
    return Create("", WS_CHILD | WS_VISIBLE, rect, parent, IDC_FIGURES_VIEW, context);
}

std::vector<CFiguresView::Figure> CFiguresView::Layout(const Board& board, const CRect& stripA, const CRect& stripB)
{
    int count[2][7] = {};
    for (int s = 0; s < 64; ++s) {
        const Piece piece = board[Square(s)];
        if (!piece.IsEmpty() && !piece.IsInvalid())
            ++count[piece.Color()][piece.Type()];
    }
    const int h = stripA.Height();
    CRect white(stripA.right - h, 0, stripA.right, h);
    CRect black(stripB.left, 0, stripB.left + h, h);
    std::vector<Figure> figures;
    for (int type = Pawn; type <= King; ++type) {
        // A surplus makes the start value negative and adds nothing: with 7 pawns and 2 queens,
        // Black gets 8 - 7 = 1 pawn box, and 1 - 2 = -1 skips the queens.
        for (int i = FULL_SET[type] - count[Black][type]; i > 0; --i) {
            figures.push_back({Piece(type, Black), black});
            black.OffsetRect(h, 0);
        }
        for (int i = FULL_SET[type] - count[White][type]; i > 0; --i) {
            figures.push_back({Piece(type, White), white});
            white.OffsetRect(-h, 0);
        }
    }
    return figures;
}

BOOL CFiguresView::OnEraseBkgnd(CDC*)
{
    return TRUE; // OnDraw covers every pixel
}

void CFiguresView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // Drawing reads the picture only.
    if (m_face)
        const_cast<CJpegImage*>(m_face)->Draw(dc, client, m_bounds, SRCCOPY);
    // The view's own document may be absent or of another class; the game's document is then used.
    Chess* document = dynamic_cast<Chess*>(GetDocument());
    if (!document)
        document = GetChessDocument();
    if (!document)
        return;
    // The sprites belong to the board view, so without one only the background appears.
    Display* board = document->m_pDisplay;
    for (const Figure& figure : Layout(document->m_board, m_stripA, m_stripB))
        if (CPieceSprite* sprite = board ? board->GetPieceSprite(figure.piece) : nullptr)
            sprite->Draw2D(dc, figure.box, FALSE);
}

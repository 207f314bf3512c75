#include "game/Chess.h"

#include "engine/Book.h"
#include "engine/Movegen.h"
#include "engine/PositionHistory.h"
#include "engine/Search.h"
#include "game/ChessApp.h"
#include "game/HintList.h"
#include "game/Options.h"

Move g_hintMove;

namespace {
Chess* g_document = nullptr;
}

Chess* GetChessDocument()
{
    return g_document;
}

Chess::Chess()
{
    m_pOptions = std::make_unique<Options>(GetAppRegistry());
    g_pOptions = m_pOptions.get();
    m_pHistory = std::make_unique<PositionHistory>();
    m_pBook = std::make_unique<Book>();
    m_pSearch = std::make_unique<Search>();
    g_document = this;
}

Chess::~Chess()
{
    if (g_document == this)
        g_document = nullptr;
    if (g_pOptions == m_pOptions.get())
        g_pOptions = nullptr;
}

BOOL Chess::IsLegalMove(const Board& board, Square from, Square to)
{
    if (!from.OnBoard() || !to.OnBoard() || board[from].IsEmpty())
        return FALSE;
    // Room for every move of any position. A promotion is tried with the
    // generator's own move for the two squares (its first promotion piece).
    Move moves[MAX_MOVES];
    MoveGenerator generator(board, 0, Move());
    const int count = generator.GenerateMoves(moves, 0, 0);
    const Move* match = nullptr;
    for (int i = 0; i < count && !match; ++i)
        if (moves[i].StartSquare() == from && moves[i].DestSquare() == to)
            match = &moves[i];
    if (!match)
        return FALSE;
    Board after = board;
    after.MakeMove(DetailedMove(board, *match));
    const Color mover = board.SideToMove();
    return after.AttackerCount(after.KingSquare(mover), OppositeColor(mover)) == 0;
}

// Placeholder bodies until the document is built.
void Chess::ApplyMove(const MoveWithUndo&, const SearchStatistics*, BOOL) {}
void Chess::ResetGame() {}
BOOL Chess::InterruptSearch() { return FALSE; }
BOOL Chess::IsNetworkGame() { return FALSE; }
void Chess::ShowMessage(const char*) {}
void Chess::UpdateViews() { UpdateAllViews(nullptr); }
void Chess::ShowMoveCount() {}
void Chess::OnNew() {}
void Chess::OnUserMove() {}
void Chess::OnExit() {}
void Chess::OnRotateBoard() {}
void Chess::On2D3DView() {}
void Chess::OnPreferences() {}
void Chess::OnSkins() {}

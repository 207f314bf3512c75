// The engine's moves, thinking while the human thinks, and hints.

#include "game/Chess.h"

#include "engine/Book.h"
#include "engine/PositionHistory.h"
#include "engine/Search.h"
#include "game/ChessApp.h"
#include "game/Clock.h"
#include "game/Display.h"
#include "game/GameCommands.h"
#include "game/GameFrame.h"
#include "game/HintList.h"
#include "game/Options.h"

namespace {

constexpr UINT_PTR CLOCK_TIMER = 1;
constexpr UINT CLOCK_PERIOD_MS = 1000;
constexpr int THINK_WHEN_IDLE_PLIES = 20;

BOOL ThinkWhenIdle() { return g_pOptions && g_pOptions->GetThinkWhenIdle(); }

} // namespace

void Chess::ComputerMove(const Board& board, const SideTime& sideTime, BOOL background, SearchStatistics& statistics,
                         DetailedMove& out)
{
    // The game board may change under a background search (the user's move
    // runs inside it): the result belongs to the position it was asked for.
    const Board position = board;
    m_bSearching = TRUE;
    Move result;
    BOOL fromBook = FALSE;
    if (g_pOptions && g_pOptions->GetUseBook()) {
        result = m_pBook->Lookup(position);
        fromBook = !result.IsNull();
    }
    if (fromBook) {
        statistics.state = position.NotInCheck() ? SearchState::Normal : SearchState::InCheck;
        statistics.value = 0;
        statistics.elapsed = 0;
        statistics.moves_generated = 0;
        statistics.evaluations = 0;
    } else {
        // While the search runs, its own timer on the clock's window drives
        // the clocks.
        Clock* clock = g_pClock;
        if (clock)
            clock->KillTimer(CLOCK_TIMER);
        const bool reuse = !m_bHumanToMove && ThinkWhenIdle();
        result = m_pSearch->FindBestMove(clock ? clock->GetSafeHwnd() : nullptr, position, sideTime,
                                         background != FALSE, statistics, m_ponderMove, reuse);
        if (g_pClock && g_pClock->IsWindow())
            g_pClock->SetTimer(CLOCK_TIMER, CLOCK_PERIOD_MS);
    }
    m_bSearching = FALSE;
    out = result.IsNull() ? DetailedMove() : DetailedMove(position, result);
    if (background)
        m_ponderMove = out;
    else
        m_queuedMove = out.IsNull() ? MoveWithUndo() : MoveWithUndo(position, out);
}

void Chess::OnGo()
{
    m_bHumanToMove = FALSE;
    if (InterruptSearchFor(ID_GO))
        return;
    GameFrame* frame = GetGameFrame();
    if (frame)
        frame->SetBlink(TRUE);
    DetailedMove move;
    const std::uint32_t position = m_board.HashCode();
    ComputerMove(m_board, m_sideTimes[m_board.SideToMove()], FALSE, m_statistics, move);
    // Stopped by another command: that command runs next, this move never.
    // Nor is a move played on a board that changed while it was searched.
    const BOOL discarded = (m_statistics.state == SearchState::Aborted && m_pendingCommand != ID_GO) ||
                           m_board.HashCode() != position;
    if (!discarded) {
        m_queuedMove = move.IsNull() ? MoveWithUndo() : MoveWithUndo(m_board, move);
        if (g_pOptions && g_pOptions->m_flags[PREF_SHOW_COMP_MOVE] && !move.IsNull()) {
            if (m_pDisplay)
                m_pDisplay->HighlightMove(move);
            if (CChessApp* app = GetChessApp())
                app->Delay(1);
            if (m_pDisplay)
                m_pDisplay->ClearHighlights();
        }
        ApplyMove(m_queuedMove, &m_statistics, TRUE);
        if (!move.IsNull())
            m_queuedMove.SayMove(g_pOptions && g_pOptions->m_flags[PREF_BEEP_AFTER_MOVE],
                                 g_pOptions && g_pOptions->GetSpeech());
        if (m_pDisplay)
            m_pDisplay->ShowHint();
        if (m_bHumanToMove && ThinkWhenIdle())
            PostToBoardView(ID_THINK_WHEN_IDLE);
        ShowTurnIndicator(PLAYER_LOCAL);
        ShowMoveCount();
    }
    frame = GetGameFrame();
    if (frame)
        frame->SetBlink(FALSE);
}

void Chess::OnComputerPlaysSide()
{
    if (InterruptSearchFor(ID_COMPUTER_PLAYS_SIDE))
        return;
    m_engineColor = m_board.SideToMove();
    m_bHumanToMove = !m_bHumanToMove;
    if (m_bHumanToMove) {
        if (ThinkWhenIdle())
            PostToBoardView(ID_THINK_WHEN_IDLE);
        return;
    }
    ShowTurnIndicator(m_gameMode);
    PostToBoardView(ID_GO);
}

void Chess::OnThinkWhenIdle()
{
    if (InterruptSearchFor(ID_THINK_WHEN_IDLE))
        return;
    if (!ThinkWhenIdle())
        return;
    SideTime sideTime(TimeControlType::Ply, THINK_WHEN_IDLE_PLIES, 0);
    SearchStatistics statistics;
    DetailedMove move;
    ComputerMove(m_board, sideTime, TRUE, statistics, move);
}

void Chess::ClearHint()
{
    m_pHintList.reset();
    if (m_pDisplay)
        m_pDisplay->ClearHighlights();
    ShowHintButtons(FALSE);
}

void Chess::GetHintMove(Move& out)
{
    out = Move();
    if (CHintList::IsRanking())
        return;
    CHintList hints(m_board, *m_pBook);
    out = g_hintMove;
}

// Hints are for the player at this computer who is to move, and never in a
// network game; a hint command that arrives while hints are being ranked is
// ignored.
void Chess::OnHint()
{
    if (CHintList::IsRanking() || IsNetworkGame() || !m_bHumanToMove)
        return;
    m_pHintList.reset();
    const std::uint32_t hash = m_board.HashCode();
    auto hints = std::make_unique<CHintList>(m_board, *m_pBook);
    // A move made while the hints were ranked leaves them for another
    // position.
    if (m_board.HashCode() != hash || !m_bHumanToMove)
        g_hintMove = Move();
    if (g_hintMove.IsNull()) {
        ShowMessage("No Hint ...");
        return;
    }
    m_pHintList = std::move(hints);
    if (m_pDisplay)
        m_pDisplay->HighlightMove(g_hintMove);
    ShowHintButtons(TRUE);
}

void Chess::OnAnotherHint()
{
    if (CHintList::IsRanking() || IsNetworkGame() || !m_bHumanToMove || !m_pHintList)
        return;
    m_pHintList->NextHint();
    if (m_pDisplay)
        m_pDisplay->HighlightMove(g_hintMove);
}

void Chess::OnAcceptHint()
{
    if (CHintList::IsRanking() || IsNetworkGame())
        return;
    if (InterruptSearchFor(ID_ACCEPT_HINT))
        return;
    if (!m_pHintList || !m_bHumanToMove || g_hintMove.IsNull())
        return;
    m_queuedMove = MoveWithUndo(m_board, DetailedMove(m_board, g_hintMove));
    // Played exactly like a dragged move, the promotion dialog included.
    PostToBoardView(ID_USER_MOVE);
    ShowHintButtons(FALSE);
}

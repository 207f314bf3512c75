// Time controls in play, the clock commands, take-back, replay and the end
// of a game.

#include "game/Chess.h"

#include "engine/PositionHistory.h"
#include "game/Clock.h"
#include "game/DocumentDialogs.h"
#include "game/GameCommands.h"
#include "game/LogView.h"
#include "game/Options.h"
#include "game/SearchSettings.h"

#include <cstring>

namespace {

void CopyMoveText(char (&to)[12], const char* text)
{
    std::strncpy(to, text ? text : "", sizeof to - 1);
    to[sizeof to - 1] = '\0';
}

} // namespace

void Chess::InitTimeControls()
{
    for (SideTime& sideTime : m_sideTimes) {
        sideTime.SetTimeControl(m_pOptions->GetTimeControl(0));
        sideTime.SetPeriod(0);
        sideTime.SetPeriodStart(0);
        sideTime.SetCarriedSeconds(0);
    }
    SetClockForSide(White);
    SetClockForSide(Black);
}

void Chess::SetClockForSide(Color side)
{
    if (!g_pClock)
        return;
    const SideTime& sideTime = m_sideTimes[side];
    switch (sideTime.GetType()) {
    case TimeControlType::Ply:
    case TimeControlType::Time:
        g_pClock->SetUnlimited();
        break;
    case TimeControlType::Game:
    case TimeControlType::Tournament:
        g_pClock->SetLimit(sideTime.GetValues().second * 60 + sideTime.GetCarriedSeconds(), side);
        break;
    case TimeControlType::None:
        break;
    }
}

// Called with the move made: the side not to move is the mover.
void Chess::UpdateTimeControl()
{
    if (g_pClock && g_pClock->IsFlagged())
        return;
    const Color mover = m_board.OppositeSide();
    SideTime& sideTime = m_sideTimes[mover];
    if (sideTime.GetType() == TimeControlType::Tournament) {
        const int records = m_pHistory->GetCount();
        const int movesThisPeriod = (records - 1) / 2 - sideTime.GetPeriodStart() + 1;
        if (movesThisPeriod == sideTime.GetValues().first) {
            if (g_pClock)
                sideTime.SetCarriedSeconds(g_pClock->GetLimit(mover) - g_pClock->GetUsed(mover));
            sideTime.SetPeriod(sideTime.GetPeriod() + 1);
            // The secondary control takes over after the first period, unless
            // it is None; from then on the control in force repeats.
            if (sideTime.GetPeriod() < 2) {
                const TimeControl& next = m_pOptions->GetTimeControl(sideTime.GetPeriod());
                if (next.GetType() != TimeControlType::None)
                    sideTime.SetTimeControl(next);
            }
            sideTime.SetPeriodStart((records - 1) / 2 + 1);
            SetClockForSide(mover);
        }
    }
    if (g_pClock)
        g_pClock->StartSide(m_board.SideToMove());
}

void Chess::OnSearchLimits()
{
    if (InterruptSearchFor(ID_SEARCH_LIMITS))
        return;
    SearchSettings primary(m_pOptions->GetTimeControl(0), 0);
    SearchSettings secondary(m_pOptions->GetTimeControl(1), 1);
    // Only a confirmed dialog changes the limits; one that could not open
    // changes nothing either.
    if (RunSearchLimitsDialog(primary, secondary) != IDOK)
        return;
    TimeControl first = m_pOptions->GetTimeControl(0);
    primary.GetTimeControl(first, 0);
    TimeControl second = m_pOptions->GetTimeControl(1);
    if (first.GetType() == TimeControlType::Tournament) {
        secondary.GetTimeControl(second, 1);
    } else {
        second = first;
        second.SetType(TimeControlType::None);
    }
    m_pOptions->SetTimeControl(first, 0);
    m_pOptions->SetTimeControl(second, 1);
    InitTimeControls();
    if (!m_bHumanToMove)
        OnGo();
}

// A stopped or flagged clock stands until the next move or a new game.
void Chess::OnPause()
{
    if (!g_pClock || g_pClock->IsStopped() || g_pClock->IsFlagged())
        return;
    // The clock changes first, so that it stands (or runs) while the message
    // shows.
    const char* text = g_pClock->IsRunning() ? "Clock Paused" : "Clock Running";
    g_pClock->TogglePause();
    ShowMessage(text);
}

void Chess::OnResumeClock()
{
    if (g_pClock)
        g_pClock->Resume();
}

void Chess::OnResetClock()
{
    if (InterruptSearchFor(ID_RESET_CLOCK))
        return;
    if (g_pClock)
        g_pClock->Reset();
}

void Chess::OnChangeSide()
{
    if (InterruptSearchFor(ID_CHANGE_SIDE))
        return;
    m_board.SetSideToMove(m_board.OppositeSide());
    // The hash code carries the side to move, and an en-passant capture is
    // the right of the side that was to move: both follow the change.
    m_board.SetEnPassantSquare(White, Square::Invalid);
    m_board.SetEnPassantSquare(Black, Square::Invalid);
    m_board.RebuildDerived();
    if (g_pClock)
        g_pClock->StartSide(m_board.SideToMove());
    UpdateViews();
}

void Chess::OnLoseOnTime()
{
    if (InterruptSearchFor(ID_LOSE_ON_TIME))
        return;
    CString text;
    text.Format("%s loses on time!", GetColorName(g_pClock ? g_pClock->GetSide() : m_board.SideToMove()));
    ShowMessage(text);
}

BOOL Chess::OnTakeBack()
{
    if (InterruptSearchFor(ID_TAKE_BACK))
        return TRUE;
    CLogView* log = g_pLogView;
    if (!log || log->GetCurrentIndex() == 0) {
        ShowMessage("Can't undo");
        return FALSE;
    }
    // An offered hint is for the position that is going.
    ClearHint();
    const MoveWithUndo undo = log->Current().GetMove();
    m_board.UndoMove(undo);
    log->StepBack();
    m_pHistory->RemoveLast();
    if (log->GetCurrentIndex() > 0) {
        m_queuedMove = log->Current().GetMove();
        CopyMoveText(m_lastMoveText, log->Current().GetText());
    } else {
        m_queuedMove = MoveWithUndo();
        m_lastMoveText[0] = '\0';
    }
    m_statistics.Clear();
    UpdateViews();
    if (g_pClock)
        g_pClock->StartSide(m_board.SideToMove());
    m_bHumanToMove = !m_bHumanToMove;
    return TRUE;
}

void Chess::OnForward()
{
    if (InterruptSearchFor(ID_FORWARD))
        return;
    CLogView* log = g_pLogView;
    if (!log || !log->StepForward())
        return;
    ClearHint();
    m_queuedMove = log->Current().GetMove();
    ApplyMove(m_queuedMove, nullptr, FALSE);
}

// Mate and stalemate are told by the side to move having no legal move.
int Chess::CheckGameEnd()
{
    if (!HasLegalMove(m_board)) {
        if (m_board.NotInCheck() == 0) {
            ShowMessage("Checkmate!");
            return 1;
        }
        ShowMessage("Stalemate!");
        return 2;
    }
    if (m_board.NotInCheck() == 0)
        ShowMessage("Check!");
    return 0;
}

// Iterative deepening with time management, the hint ranking and the
// search timer.

#include "engine/Board.h"
#include "engine/Killers.h"
#include "engine/Search.h"
#include "engine/SortMoves.h"

#include <algorithm>
#include <cstdint>

namespace {
// Half the width of the aspiration window around the expected value.
constexpr int ASPIRATION = 250;
// The search timer's period and its ids: 2 + the search's slot (the clock
// view's own timer on the same window is 1).
constexpr unsigned TIMER_PERIOD_MS = 1000;
constexpr int FIRST_TIMER_ID = 2;
// A game is expected to last this many moves, and longer once past 40.
constexpr std::int64_t EXPECTED_GAME_LENGTH = 60;
// The Game control never plans for fewer moves than this (its value at move
// 60), so that late in a long game the engine spends a tenth of what is
// left on a move rather than all of it.
constexpr std::int64_t FEWEST_MOVES_PLANNED = 10;

std::uint32_t ClampSeconds(std::int64_t seconds)
{
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, UINT32_MAX));
}

// Seconds this move may take; 0 for the untimed controls.
std::uint32_t TimeTarget(const TimeControl& control, int usedSeconds, int movesPlayed)
{
    const auto [value1, value2] = control.GetValues();
    switch (control.GetType()) {
    case TimeControlType::Time:
        return ClampSeconds(value1);
    case TimeControlType::Game: {
        const std::int64_t played = movesPlayed;
        const std::int64_t expected = EXPECTED_GAME_LENGTH + (played > 40 ? (played - 40) / 2 : 0);
        const std::int64_t left = std::int64_t{value2} * 60 - usedSeconds;
        return ClampSeconds(std::max<std::int64_t>(left, 0) / std::max(expected - played, FEWEST_MOVES_PLANNED));
    }
    case TimeControlType::Tournament: {
        // value1 moves in value2 minutes, with a fifth kept in reserve.
        const std::int64_t moves = std::max<std::int64_t>(value1, 1);
        return ClampSeconds(std::int64_t{value2} * 60 * 8 / (moves * 10));
    }
    case TimeControlType::Ply:
    case TimeControlType::None:
        break;
    }
    return 0;
}
} // namespace

void Search::CopyGameHistory()
{
    const PositionHistory* game = GetSearchHost().GetPositionHistory();
    if (game != nullptr)
        history = *game;
    else
        history = PositionHistory();
    // Room for the deepest path, so that the search itself never grows it.
    history.Reserve(history.GetSize() + MAX_PLY + 1);
}

void Search::BeginSearch()
{
    moves_generated = 0;
    evaluations = 0;
    aborted = false;
    time_up = false;
    quit_taken = false;
    quit_code = 0;
    state = SearchState::Normal;
    extension_count = 0;
    randomize = GetSearchHost().GetRandomizeMoves();
    start_time = GetSearchHost().Now();
    FreePlyArrays();
    root_moves_kept = false;
    root_count_kept = 0;
    root_count = 0;
}

void Search::EndSearch()
{
    if (quit_taken) {
        quit_taken = false;
        GetSearchHost().PostQuit(quit_code);
    }
}

int Search::SearchRoot(Board& board, int guess, bool& stop)
{
    int value = SearchNode(board, guess - ASPIRATION, guess + ASPIRATION, 0, true, stop, pv.get());
    if (!stop) {
        if (value > guess + ASPIRATION)
            value = SearchNode(board, guess + ASPIRATION, MATE_WINDOW, 0, true, stop, pv.get());
        else if (value < guess - ASPIRATION)
            value = SearchNode(board, -MATE_VALUE, guess - ASPIRATION, 0, true, stop, pv.get());
    }
    return value;
}

Move Search::FindBestMove(void* searchWindow, const Board& board, const TimeControl& timeControl, bool isBackground,
                          SearchStatistics& statistics, const Move& previousMove, bool reuse)
{
    SearchHost& host = GetSearchHost();
    // Refused while all slots are taken, and never started twice at once.
    if (!TakeSlot())
        return NullMove;
    time_control = timeControl;
    window = searchWindow;

    // The game's positions, taken now: a move the game applies while this
    // search pumps messages goes to the game's history, never onto this path.
    CopyGameHistory();
    const int movesPlayed = static_cast<int>(history.GetSize() / 2);
    time_target = TimeTarget(time_control, host.GetUsedSeconds(board.SideToMove()), movesPlayed);

    BeginSearch();
    background = isBackground;

    const bool continuation = reuse && statistics.depth >= 2 && statistics.best_line[0] == previousMove;
    completed_depth = continuation ? statistics.depth - 1 : 0;

    for (int i = 0; i <= MAX_PLY; ++i)
        pv[i] = NullMove;
    if (continuation) {
        for (int i = 0; i + 1 < MAX_PLY; ++i) {
            pv[i] = statistics.best_line[i + 1];
            if (pv[i].IsNull())
                break;
        }
        ShiftKillers();
    } else {
        ClearKillers();
    }

    bool stop = false;
    const int limit = IsTimed() ? MAX_PLY : std::clamp(time_control.GetValues().first, 1, MAX_PLY);

    timer_id = static_cast<unsigned>(FIRST_TIMER_ID + index);
    if (!host.SetTimer(window, timer_id, TIMER_PERIOD_MS, TimeProc)) {
        timer_id = 0;
        host.ShowMessageBox(window, "Too many clocks or timers!");
        GiveSlotBack();
        return NullMove;
    }

    Board copy = board;
    bool first = true;
    // A continuation deeper than this search may go still runs its last
    // iteration, so that there is a move to play.
    for (int d = std::max(1, std::min(completed_depth, limit)); d <= limit && !stop && !time_up; ++d) {
        completed_depth = d - 1;
        depth_reached = d;
        iteration_depth = d;
        const int guess = first ? Evaluate(copy) : statistics.value;
        first = false;
        statistics.value = SearchRoot(copy, guess, stop);
        best_by_depth[d] = pv[0];
        value_by_depth[d] = statistics.value;
        // Mated within reach, or a mate found: deeper cannot change it.
        if (statistics.value <= d - MATE_VALUE || statistics.value > 9900)
            break;
    }

    if (!background)
        host.NotifySearchDone(window, iteration_depth, evaluations);
    FreePlyArrays();
    const Move result = pv[0];
    host.KillTimer(window, timer_id);
    timer_id = 0;

    statistics.elapsed = static_cast<std::int32_t>(host.Now() - start_time);
    statistics.evaluations = evaluations;
    statistics.moves_generated = moves_generated;
    statistics.state = state;
    statistics.depth_reached = depth_reached;
    if (!aborted && !IsTimed())
        completed_depth += 1;
    statistics.depth = completed_depth;
    statistics.best_line[0] = NullMove;

    GiveSlotBack();
    EndSearch();
    return result;
}

int Search::RankMoves(const Board& board, Move* moves, int max)
{
    if (!TakeSlot())
        return 0;
    time_control = TimeControl(TimeControlType::Ply, 2, 0);
    CopyGameHistory();
    BeginSearch();
    ClearKillers();
    depth_reached = 1;
    iteration_depth = 1;
    completed_depth = 0;
    for (int i = 0; i <= MAX_PLY; ++i)
        pv[i] = NullMove;
    background = true;
    timer_id = 0;

    Board copy = board;
    bool stop = false;
    SearchRoot(copy, Evaluate(copy), stop);
    FreePlyArrays();

    // A pass that ended on a mate did not try every move; rank the ones it
    // did try, the mate among them.
    const int ranked = root_moves_kept ? root_count_kept : root_count;
    SortMoves(root_moves, root_scores, ranked);
    const int count = std::min(ranked, std::max(max, 0));
    std::copy(root_moves, root_moves + count, moves);

    GiveSlotBack();
    EndSearch();
    return count;
}

void Search::TimeProc(void* /*window*/, unsigned /*message*/, std::uintptr_t id, std::uint32_t /*tick*/)
{
    Search* search = GetSearch(static_cast<int>(id) - FIRST_TIMER_ID);
    if (search == nullptr || search->aborted)
        return;
    SearchHost& host = GetSearchHost();
    if (search->IsTimed() && static_cast<std::uint32_t>(host.Now() - search->start_time) > search->time_target)
        search->time_up = true;
    host.OnClockTick();
}

#include "engine/Movegen.h"
#include "tests/engine/SearchFixture.h"

#include <vector>

using testboards::FromText;

namespace {

class Deepening : public SearchFixture {};

const char* const MIDDLEGAME = "r2q1rk1/pp2bppp/2n1pn2/2pp4/3P1B2/2PBPN2/PP1N1PPP/R2QK2R w KQ - 0 1";
const char* const ENDGAME = "2r3k1/pp3pp1/4p2p/3p4/3P4/4PN1P/PP3PP1/2R3K1 w - - 0 1";

bool IsLegal(Board& board, const Move& move)
{
    Move moves[MAX_MOVES];
    MoveGenerator generator(board, 0, NullMove);
    const int n = generator.GenerateMoves(moves, 0, 0);
    for (int i = 0; i < n; ++i) {
        if (moves[i] != move)
            continue;
        const MoveWithUndo made(board, move);
        board.MakeMove(made);
        const Square king = board.KingSquare(board.OppositeSide());
        const bool legal = board.AttackerCount(king, board.SideToMove()) == 0;
        board.UndoMove(made);
        return legal;
    }
    return false;
}

} // namespace

// The seconds each control gives a move, read at the search's first message.
TEST_F(Deepening, TimeTargets)
{
    struct Case {
        const char* name;
        TimeControl control;
        int movesPlayed;
        int usedSeconds;
        unsigned target;
    } const cases[] = {
        {"fixed depth", TimeControl(TimeControlType::Ply, 3, 0), 0, 0, 0},
        {"seconds per move", TimeControl(TimeControlType::Time, 5, 0), 0, 0, 5},
        {"game at move 20", TimeControl(TimeControlType::Game, 0, 30), 20, 600, 30},
        {"game at the start", TimeControl(TimeControlType::Game, 0, 30), 0, 0, 30},
        {"game at move 50", TimeControl(TimeControlType::Game, 0, 30), 50, 1200, 600 / 15},
        {"game at move 79", TimeControl(TimeControlType::Game, 0, 30), 79, 1000, 800 / 10},
        {"game at move 80", TimeControl(TimeControlType::Game, 0, 30), 80, 1000, 800 / 10},
        {"game at move 120", TimeControl(TimeControlType::Game, 0, 30), 120, 1000, 800 / 10},
        {"game with the time overrun", TimeControl(TimeControlType::Game, 0, 30), 30, 2000, 0},
        {"tournament", TimeControl(TimeControlType::Tournament, 40, 120), 10, 999, 144},
        {"tournament of no moves", TimeControl(TimeControlType::Tournament, 0, 120), 0, 0, 5760},
        {"no control", TimeControl(TimeControlType::None, 0, 0), 0, 0, 0},
    };
    const Board board = FromText(MIDDLEGAME);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameHistory = PositionHistory();
        AddPlayedMoves(c.movesPlayed);
        host.SetUsedSeconds(White, c.usedSeconds);
        host.SetUsedSeconds(Black, 77); // the side not to move is never asked
        unsigned target = 12345;
        Search s;
        host.PostCommand([&] {
            target = s.GetTimeTarget();
            s.Stop();
        });
        Think(board, c.control, s);
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(statistics.state, SearchState::Aborted);
    }
}

TEST_F(Deepening, AFiveSecondControlStopsAtTheFirstTickPastFiveSeconds)
{
    const Board board = FromText(MIDDLEGAME);
    const Move best = Think(board, TimeControl(TimeControlType::Time, 5, 0));
    EXPECT_FALSE(best.IsNull());
    EXPECT_EQ(statistics.state, SearchState::Normal);
    EXPECT_EQ(statistics.elapsed, 6);
    // The clocks ran once a second all along.
    EXPECT_EQ(host.ClockTicks(), 6);
    // The tick at six seconds ended the search: only the moves on the path
    // were taken back after it.
    ASSERT_FALSE(host.TickPumps().empty());
    EXPECT_LE(host.Pumps() - host.TickPumps().back(), MAX_PLY);
    // Cut inside an iteration, which does not count.
    EXPECT_GE(statistics.depth_reached, 2);
    EXPECT_EQ(statistics.depth, statistics.depth_reached - 1);
    EXPECT_EQ(host.TimerIdsSet(), std::vector<std::uintptr_t>{2});
    EXPECT_EQ(host.RunningTimers(), 0);
}

TEST_F(Deepening, AFixedDepthCountsItsLastIteration)
{
    const Board board = FromText(MIDDLEGAME);
    Think(board, Plies(3));
    EXPECT_EQ(statistics.depth, 3);
    EXPECT_EQ(statistics.depth_reached, 3);
    EXPECT_GT(statistics.moves_generated, 0u);
    EXPECT_GT(statistics.evaluations, 0u);
    // The clock ticks during an untimed search too; the fake clock moves a
    // second per thousand moves tried.
    EXPECT_EQ(host.ClockTicks(), static_cast<int>(host.Pumps() / PUMPS_PER_SECOND));
}

// A continuation starts one ply below the depth counted last time.
TEST_F(Deepening, AContinuationStartsBelowThePreviousDepth)
{
    class DepthProbe : public Search {
    public:
        int IterationDepth() const { return iteration_depth; }
    } probe;
    const Board board = FromText(ENDGAME);
    int firstIteration = 0;
    auto watch = [&] { host.PostCommand([&] { firstIteration = probe.IterationDepth(); }); };

    watch();
    probe.FindBestMove(nullptr, board, Plies(3), false, statistics, NullMove, false);
    EXPECT_EQ(firstIteration, 1);
    ASSERT_EQ(statistics.depth, 3);
    ASSERT_TRUE(statistics.best_line[0].IsNull());

    watch();
    const Move continued = probe.FindBestMove(nullptr, board, Plies(4), false, statistics, NullMove, true);
    EXPECT_FALSE(continued.IsNull());
    EXPECT_EQ(firstIteration, 2);
    EXPECT_EQ(statistics.depth, 4);

    // Continued under a shallower limit, the search still runs that one.
    watch();
    EXPECT_FALSE(probe.FindBestMove(nullptr, board, Plies(2), false, statistics, NullMove, true).IsNull());
    EXPECT_EQ(firstIteration, 2);
    EXPECT_EQ(statistics.depth, 2);

    // Only after the null move: any other previous move starts afresh.
    watch();
    probe.FindBestMove(nullptr, board, Plies(2), false, statistics, Move(Square(52), Square(36), Invalid), true);
    EXPECT_EQ(firstIteration, 1);
}

TEST_F(Deepening, ARefusedTimerGivesNoMove)
{
    host.RefuseTimers(true);
    statistics.value = 4242;
    const Move best = Think(FromText(MIDDLEGAME), TimeControl(TimeControlType::Time, 5, 0));
    EXPECT_TRUE(best.IsNull());
    EXPECT_EQ(statistics.value, 4242);
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0], "Too many clocks or timers!");
    EXPECT_EQ(Search::GetSearchCount(), 0);
}

TEST_F(Deepening, StopFromAHandlerReturnsTheBestMoveSoFar)
{
    const Board board = FromText(MIDDLEGAME);
    host.PostCommand([] {});
    host.PostCommand([&] { search.Stop(); });
    const Move best = Think(board, Plies(6));
    EXPECT_EQ(statistics.state, SearchState::Aborted);
    EXPECT_TRUE(IsLegal(const_cast<Board&>(board), best));
    EXPECT_EQ(host.ClosesPosted(), 0);
    // A later search clears the flags.
    Think(board, Plies(1));
    EXPECT_EQ(statistics.state, SearchState::Normal);
}

// Closing the program during a search aborts it and becomes a close of the
// main window; a quit is posted again once the search has unwound.
TEST_F(Deepening, ClosingTheProgramAbortsTheSearch)
{
    enum Kind { Quit, Destroy, SystemClose };
    for (Kind kind : {Quit, Destroy, SystemClose}) {
        SCOPED_TRACE(kind);
        HeadlessSearchHost h;
        h.UseFakeClock(CLOCK_START, PUMPS_PER_SECOND);
        SetSearchHost(&h);
        if (kind == Quit)
            h.PostQuit(3);
        else if (kind == Destroy)
            h.PostDestroy();
        else
            h.PostSystemClose();
        Search s;
        const Move best = Think(FromText(MIDDLEGAME), TimeControl(TimeControlType::Time, 5, 0), s);
        EXPECT_FALSE(best.IsNull());
        EXPECT_EQ(statistics.state, SearchState::Aborted);
        EXPECT_EQ(h.ClosesPosted(), 1);
        EXPECT_EQ(h.RunningTimers(), 0);
        // Nothing more was taken from the queue after the abort.
        EXPECT_EQ(h.Pumps(), 1);
        if (kind == Quit) {
            ASSERT_EQ(h.QuitsPosted().size(), 2u); // the test's, then the search's
            EXPECT_EQ(h.QuitsPosted()[1].code, 3);
            EXPECT_EQ(h.QuitsPosted()[1].runningSearches, 0);
            EXPECT_EQ(h.WaitingMessages(), 1);
        } else {
            EXPECT_EQ(h.QuitsPosted().size(), 0u);
            EXPECT_EQ(h.WaitingMessages(), 0);
        }
    }
}

// A quit taken by a search nested in another's pump ends both, and the
// program still gets its quit in the end.
TEST_F(Deepening, AQuitEndsNestedSearchesOneAfterTheOther)
{
    const Board board = FromText(MIDDLEGAME);
    Search inner;
    SearchStatistics innerStatistics;
    std::uintptr_t innerTimer = 0;
    host.PostCommand([&] {
        host.PostQuit(0);
        inner.FindBestMove(nullptr, board, TimeControl(TimeControlType::Time, 5, 0), false, innerStatistics, NullMove,
                           false);
        innerTimer = host.TimerIdsSet().back();
    });
    Think(board, TimeControl(TimeControlType::Time, 5, 0));
    EXPECT_EQ(innerTimer, 3u);
    EXPECT_EQ(innerStatistics.state, SearchState::Aborted);
    EXPECT_EQ(statistics.state, SearchState::Aborted);
    EXPECT_EQ(host.ClosesPosted(), 2);
    EXPECT_EQ(host.WaitingMessages(), 1); // the quit, for the main loop
    ASSERT_FALSE(host.QuitsPosted().empty());
    EXPECT_EQ(host.QuitsPosted().back().runningSearches, 0);
    EXPECT_EQ(Search::GetSearchCount(), 0);
}

TEST_F(Deepening, HintsRankTheLegalMoves)
{
    const Board start = FromText(testboards::START);
    Move moves[MAX_MOVES];
    EXPECT_EQ(search.RankMoves(start, moves, MAX_MOVES), 20);
    EXPECT_EQ(search.RankMoves(start, moves, 3), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(IsLegal(const_cast<Board&>(start), moves[i]));
    EXPECT_EQ(host.RunningTimers(), 0);
    EXPECT_TRUE(host.TimerIdsSet().empty());

    // A mating move ends the pass early; the moves tried are still ranked,
    // the mate first.
    const Board mate = FromText("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 0 1");
    const int n = search.RankMoves(mate, moves, 5);
    ASSERT_GE(n, 1);
    EXPECT_EQ(San(mate, moves[0]), "Qxf7");
}

// The engine against itself at a fixed depth: every move legal, and the game
// ends by the rules or at the ply cap.
TEST_F(Deepening, TheEnginePlaysItselfLegally)
{
    Board board = FromText(testboards::START);
    constexpr int CAP = 200;
    int plies = 0;
    SearchState end = SearchState::Normal;
    for (; plies < CAP; ++plies) {
        Search s;
        const Move move = Think(board, Plies(2), s);
        if (statistics.state >= SearchState::Mated) {
            end = statistics.state;
            if (move.IsNull())
                break;
        }
        ASSERT_TRUE(IsLegal(board, move)) << plies << ": " << testboards::ToText(board);
        const MoveWithUndo made(board, move);
        board.MakeMove(made);
        gameHistory.Add(board, made);
        if (end == SearchState::GivesMate) {
            ++plies;
            break;
        }
    }
    EXPECT_TRUE(plies == CAP || end == SearchState::Mated || end == SearchState::GivesMate ||
                end == SearchState::Stalemate || end == SearchState::Draw)
        << plies << " " << static_cast<int>(end);
    EXPECT_GT(plies, 10);
}

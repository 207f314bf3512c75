#include "engine/Movegen.h"
#include "tests/engine/SearchFixture.h"

#include <algorithm>

using testboards::FromText;

namespace {

class NodeSearch : public SearchFixture {};

// Reaches into a search to start the node search below the root.
class NodeProbe : public Search {
public:
    int SearchFrom(Board& board, int ply, int depth)
    {
        iteration_depth = depth;
        history = PositionHistory();
        history.Reserve(MAX_PLY + 1);
        bool stop = false;
        Move line[MAX_PLY + 1];
        const int v = SearchNode(board, -MATE_VALUE, MATE_VALUE, ply, false, stop, line);
        FreePlyArrays();
        return v;
    }
    // Records on the path: the plies of the moves being searched.
    int PathLength() const { return static_cast<int>(history.GetSize()); }
    bool Draw(const Board& board) const { return IsDraw(board); }
    bool Skip(const Board& board, int ply, int horizon, const Move& move) const
    {
        return SkipCapture(board, ply, horizon, move, board.NotInCheck() == 0);
    }
};

} // namespace

// The root's own outcomes, each with the state the game reads.
TEST_F(NodeSearch, RootOutcomes)
{
    enum ValueKind { Exactly, MinusEvaluation };
    struct Case {
        const char* name;
        const char* board;
        SearchState state;
        ValueKind kind;
        int value;
        const char* move; // "" for the null move
        int depthReached;
    } const cases[] = {
        {"mate in one", "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 0 1", SearchState::GivesMate,
         Exactly, 9999, "Qxf7", 1},
        {"mated", "k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", SearchState::Mated, Exactly, -10000, "", 1},
        {"stalemate", "k7/8/1Q6/8/8/8/8/7K b - - 0 1", SearchState::Stalemate, MinusEvaluation, 0, "", 3},
        {"bishops on one colour", "8/8/4bk2/8/8/3BK3/8/8 w - - 0 1", SearchState::Draw, MinusEvaluation, 0, "", 3},
        {"bare kings", "8/8/4k3/8/8/4K3/8/8 w - - 0 1", SearchState::Draw, MinusEvaluation, 0, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board board = FromText(c.board);
        Search s;
        const Move best = Think(board, Plies(3), s);
        EXPECT_EQ(statistics.state, c.state);
        EXPECT_EQ(statistics.value, c.kind == Exactly ? c.value : -StaticValue(board));
        EXPECT_EQ(San(board, best), c.move);
        EXPECT_EQ(statistics.depth_reached, c.depthReached);
        EXPECT_TRUE(statistics.best_line[0].IsNull());
    }
}

TEST_F(NodeSearch, BishopsOnTwoColoursPlayOn)
{
    const Board board = FromText("8/8/3bk3/8/8/3BK3/8/8 w - - 0 1");
    NodeProbe probe;
    EXPECT_FALSE(probe.Draw(board));
    EXPECT_TRUE(probe.Draw(FromText("8/8/4bk2/8/8/3BK3/8/8 w - - 0 1")));
    EXPECT_FALSE(probe.Draw(FromText("8/8/3nk3/8/8/3BK3/8/8 w - - 0 1")));
    EXPECT_TRUE(probe.Draw(FromText("8/8/3nk3/8/8/4K3/8/8 w - - 0 1")));
    Think(board, Plies(2));
    EXPECT_EQ(statistics.state, SearchState::Normal);
}

// Check with a list of replies that all prove illegal: the one evasion,
// en passant, uncovers the bishop's diagonal through the checking pawn. (A
// position only the editor or a board text can make.)
TEST_F(NodeSearch, InCheckWithOnlyIllegalEvasionsIsMate)
{
    const Board board = FromText("7k/3b4/p7/1pP5/K1n5/7r/8/1r6 w - b6 0 1");
    Move moves[MAX_MOVES];
    MoveGenerator generator(board, 0, NullMove);
    ASSERT_EQ(generator.GenerateMoves(moves, 0, 0), 1);
    ASSERT_EQ(DetailedMove(board, moves[0]).Special(), SpecialKind::EnPassant);

    const Move best = Think(board, Plies(3));
    EXPECT_TRUE(best.IsNull());
    EXPECT_EQ(statistics.state, SearchState::Mated);
    EXPECT_EQ(statistics.value, -10000);
    EXPECT_EQ(statistics.depth_reached, 1);
}

// Deep in the capture search a side in check tries only captures; quiet
// evasions that are passed over there do not make it mated.
TEST_F(NodeSearch, InCheckWithQuietEvasionsPassedOverIsNotMate)
{
    // White in check from the rook on e8, with only king moves out of it.
    const Board board = FromText("4r2k/8/8/8/8/8/8/4K3 w - - 0 1");
    ASSERT_EQ(board.NotInCheck(), 0);
    constexpr int DEPTH = 1;
    constexpr int PLY = DEPTH + 3; // where the capture search skips quiet moves in check
    NodeProbe probe;
    Board copy = board;
    const int v = probe.SearchFrom(copy, PLY, DEPTH);
    EXPECT_GT(v, -(MATE_VALUE - 100));
    EXPECT_EQ(v, StaticValue(board));

    // A real mate at that depth still scores as one.
    Board mated = FromText("7k/8/8/8/8/8/5PPP/4r1K1 w - - 0 1");
    EXPECT_EQ(probe.SearchFrom(mated, PLY, DEPTH), -(MATE_VALUE - PLY));
}

// At the horizon a hanging piece makes the node look at every move; a side
// that turns out to have none is stalemated there, not worse than mated.
TEST_F(NodeSearch, StalemateFoundByTheThreatExtensionScoresAsStalemate)
{
    // Black is stalemated; its knight, pinned on b7, is attacked by a pawn.
    const Board board = FromText("k7/1n1N4/P7/1N6/4B3/8/8/7K b - - 0 1");
    ASSERT_NE(board.NotInCheck(), 0);
    StaticValue(board); // leaves its threat findings in g_evaluation
    ASSERT_GE(g_evaluation.en_prise_count, 1);
    constexpr int DEPTH = 1;
    NodeProbe probe;
    Board copy = board;
    EXPECT_EQ(probe.SearchFrom(copy, DEPTH, DEPTH), -StaticValue(board));
}

TEST_F(NodeSearch, ThirdRepetitionAtTheRootIsADraw)
{
    Board board = FromText(testboards::START);
    Play(board, {"e4", "d6"});
    for (int i = 0; i < 2; ++i)
        Play(board, {"Nf3", "Nc6", "Ng1", "Nb8"});
    ASSERT_EQ(gameHistory.RepetitionCount(board), 3);
    ASSERT_NE(StaticValue(board), 0);
    Think(board, Plies(3));
    EXPECT_EQ(statistics.state, SearchState::Draw);
    EXPECT_EQ(statistics.value, -StaticValue(board));

    // Seen twice only, the position is searched.
    gameHistory = PositionHistory();
    Board earlier = FromText(testboards::START);
    Play(earlier, {"e4", "d6", "Nf3", "Nc6", "Ng1", "Nb8", "Nf3", "Nc6", "Ng1"});
    Search s;
    const Move best = Think(earlier, Plies(3), s);
    EXPECT_EQ(statistics.state, SearchState::Normal);
    EXPECT_FALSE(best.IsNull());
}

TEST_F(NodeSearch, AForcedMoveEndsTheDeepeningAfterOneIteration)
{
    const Board board = FromText("7k/8/8/8/8/6p1/6P1/7K w - - 0 1");
    const Move best = Think(board, Plies(6));
    EXPECT_EQ(San(board, best), "Kg1");
    EXPECT_EQ(statistics.depth_reached, 1);
    EXPECT_EQ(statistics.depth, 1);
}

TEST_F(NodeSearch, MatesAreFoundAtTheDepthTheyNeed)
{
    struct Case {
        const char* board;
        int mateIn; // moves
        const char* key; // "" when several moves mate as fast
    } const cases[] = {
        {"k7/8/2K5/8/8/8/8/7R w - - 0 1", 2, "Kb6"},
        {"2k5/8/3K4/8/8/8/8/7R w - - 0 1", 2, "Rb1"},
        {"k7/8/8/1K6/8/8/8/6Q1 w - - 0 1", 2, "Kb6"},
        {"1k6/8/8/2K5/8/8/8/7R w - - 0 1", 3, ""},
        {"3k4/8/8/3K4/8/8/8/7R w - - 0 1", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        const Board board = FromText(c.board);
        const int plies = 2 * c.mateIn - 1;
        Search shallow;
        Think(board, Plies(plies - 1), shallow);
        EXPECT_LT(statistics.value, 9900);

        Search deep;
        const Move best = Think(board, Plies(plies), deep);
        EXPECT_EQ(statistics.value, 10000 - plies);
        EXPECT_EQ(statistics.state, SearchState::Normal);
        if (*c.key != 0) {
            EXPECT_EQ(San(board, best), c.key);
        }
        // The mate ends the deepening: a deeper limit searches no further.
        Search deeper;
        Think(board, Plies(plies + 2), deeper);
        EXPECT_EQ(statistics.value, 10000 - plies);
        EXPECT_EQ(statistics.depth_reached, plies);
    }
}

TEST_F(NodeSearch, NodeCountsRepeatWithRandomizeOff)
{
    const Board board = FromText("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 1");
    Search first;
    const Move a = Think(board, Plies(3), first);
    const SearchStatistics one = statistics;
    const long pumps = host.Pumps();
    Search second;
    const Move b = Think(board, Plies(3), second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(statistics.moves_generated, one.moves_generated);
    EXPECT_EQ(statistics.evaluations, one.evaluations);
    EXPECT_EQ(statistics.value, one.value);
    EXPECT_EQ(host.Pumps(), 2 * pumps);
    EXPECT_GT(one.evaluations, 100u);
}

TEST_F(NodeSearch, RandomizeMovesVariesTheValuesBySixAtMost)
{
    const Board board = FromText(testboards::START);
    host.SetRandomizeMoves(true);
    Think(board, Plies(1));
    const int randomized = statistics.value;
    host.SetRandomizeMoves(false);
    Search plain;
    Think(board, Plies(1), plain);
    EXPECT_LE(std::abs(randomized - statistics.value), 2 * 6);
}

// Ply 20 is always a leaf: a search started at ply 14 with no depth limit
// of its own makes moves down to ply 19 and never deeper.
TEST_F(NodeSearch, NoNodeBeyondPlyNineteen)
{
    Board board = FromText("8/8/4k3/8/8/3K4/8/6R1 w - - 0 1");
    constexpr int START_PLY = 14;
    NodeProbe probe;
    int deepest = 0;
    class DepthHost : public HeadlessSearchHost {
    public:
        NodeProbe* probe = nullptr;
        int* deepest = nullptr;
        Pumped PumpMessage(int& quitCode) override
        {
            // The move pumping has been taken back: the path holds its
            // ancestors only.
            *deepest = std::max(*deepest, START_PLY + probe->PathLength());
            return HeadlessSearchHost::PumpMessage(quitCode);
        }
    } depthHost;
    depthHost.probe = &probe;
    depthHost.deepest = &deepest;
    SetSearchHost(&depthHost);
    const std::string before = testboards::ToText(board);
    probe.SearchFrom(board, START_PLY, MAX_PLY);
    EXPECT_EQ(deepest, MAX_PLY - 1);
    EXPECT_EQ(testboards::ToText(board), before);
}

// A move the game applies while a background search pumps messages goes to
// the game's history; the search's path never touches it.
TEST_F(NodeSearch, TheGamesHistoryIsNotTheSearchPath)
{
    Board board = FromText(testboards::START);
    Play(board, {"e4"});
    const Board gameBoard = board;
    int recordsSeen = -1;
    host.PostCommand([&] {
        recordsSeen = gameHistory.GetCount();
        Board after = gameBoard;
        Play(after, {"e5"}); // the user's move, applied nested in the search
    });
    search.FindBestMove(nullptr, gameBoard, Plies(3), true, statistics, NullMove, false);
    EXPECT_EQ(recordsSeen, 1);
    ASSERT_EQ(gameHistory.GetCount(), 2);
    EXPECT_EQ(San(FromText(testboards::START), gameHistory.GetMove(0)), "e4");
    EXPECT_EQ(gameHistory.GetMove(1).DestSquare(), testboards::Sq("e5"));
}

// Which moves the capture search leaves out, beyond a horizon of 2.
TEST_F(NodeSearch, TheCaptureSearchKeepsPromotionsGoodCapturesAndBackedSliders)
{
    using testboards::Sq;
    struct Case {
        const char* name;
        const char* board;
        const char* from;
        const char* to;
        int ply;
        bool skipped;
    } const cases[] = {
        {"before the horizon", "3r3k/8/3n4/8/3R4/8/8/K7 w - - 0 1", "d4", "d6", 1, false},
        {"quiet move", "3r3k/8/3n4/8/3R4/8/8/K7 w - - 0 1", "d4", "d5", 2, true},
        {"four plies beyond", "r6k/8/8/3n4/3R4/8/8/K7 w - - 0 1", "d4", "d5", 6, true},
        {"capture that pays", "r6k/8/8/3n4/3R4/8/8/K7 w - - 0 1", "d4", "d5", 2, false},
        {"promotion", "7k/3P4/8/8/8/8/8/K7 w - - 0 1", "d7", "d8", 3, false},
        {"losing rook capture, nothing behind", "3r3k/8/3n4/8/3R4/8/8/K7 w - - 0 1", "d4", "d6", 2, true},
        {"rook backed by a queen", "3r3k/8/3n4/8/3R4/8/8/K2Q4 w - - 0 1", "d4", "d6", 2, false},
        {"rook backed by a rook", "3r3k/8/3n4/8/3R4/8/3R4/K7 w - - 0 1", "d4", "d6", 2, false},
        {"rook in front of a bishop", "3r3k/8/3n4/8/3R4/8/8/K2B4 w - - 0 1", "d4", "d6", 2, true},
        {"rook in front of an enemy piece", "3r3k/8/3n4/8/3R4/8/3r4/K2Q4 w - - 0 1", "d4", "d6", 2, true},
        {"bishop backed by a queen", "3r3k/8/3n4/8/5B2/6Q1/8/K7 w - - 0 1", "f4", "d6", 2, false},
        {"bishop in front of a rook", "3r3k/8/3n4/8/5B2/6R1/8/K7 w - - 0 1", "f4", "d6", 2, true},
        {"knight capture that loses", "7k/8/8/3r4/3p4/8/4N3/K7 w - - 0 1", "e2", "d4", 2, true},
    };
    NodeProbe probe;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board board = FromText(c.board);
        const Move move(Sq(c.from), Sq(c.to), c.to[1] == '8' && board[Sq(c.from)].Type() == Pawn ? Queen : Invalid);
        EXPECT_EQ(probe.Skip(board, c.ply, 2, move), c.skipped);
    }
}

#include "engine/AttackTable.h"
#include "engine/Board.h"
#include "engine/Evaluation.h"
#include "engine/Killers.h"
#include "engine/MoveOrder.h"
#include "engine/Movegen.h"
#include "engine/SortMoves.h"
#include "tests/engine/TestBoards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using testboards::FromText;
using testboards::Sq;

namespace {

Move M(const char* from, const char* to, int promotion = Invalid) { return Move(Sq(from), Sq(to), promotion); }

// Distinct moves standing for list positions in the sort cases.
Move Tag(int i) { return Move(Square(i), Square(63 - i), Invalid); }

std::vector<Move> Generated(const Board& board)
{
    Move moves[MAX_MOVES];
    int n = MoveGenerator(board, 0, NullMove).GenerateMoves(moves, 0, 0);
    return std::vector<Move>(moves, moves + n);
}

} // namespace

TEST(SortMoves, ExactOrderOfTheShellSort)
{
    struct Case {
        std::vector<int> scores;
        std::vector<int> order; // which input entry ends up at each place
    } cases[] = {
        {{}, {}},
        {{4}, {0}},
        {{5, 5, 7}, {2, 0, 1}},           // the two 5s keep their order here ...
        {{1, 5, 5, 7}, {3, 2, 1, 0}},     // ... but not here: the sort is not stable
        {{2, 9, 4, 9, 1, 7}, {3, 1, 5, 2, 0, 4}},
        {{22, 30, -2, 14, 21, 30, 14, 22}, {1, 5, 0, 7, 4, 6, 3, 2}},
        {{0, 0, 0, 0}, {0, 1, 2, 3}},     // all equal: unchanged
        {{9, 7, 7, 3}, {0, 1, 2, 3}},     // already in order: unchanged
        {{3, 1, 2}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        int n = static_cast<int>(c.scores.size());
        std::vector<Move> moves;
        for (int i = 0; i < n; ++i)
            moves.push_back(Tag(i));
        std::vector<int> scores = c.scores;
        SortMoves(moves.data(), scores.data(), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(moves[i], Tag(c.order[i])) << "place " << i << " of case with " << n << " entries";
            EXPECT_EQ(scores[i], c.scores[c.order[i]]) << "place " << i;
        }
    }
}

TEST(Killers, OnePerPlyShiftedTowardTheRoot)
{
    ClearKillers();
    for (int ply = 0; ply < 20; ++ply)
        EXPECT_TRUE(GetKiller(ply).IsNull());
    SetKiller(M("e2", "e4"), 0);
    SetKiller(M("g1", "f3"), 1);
    SetKiller(M("a7", "a8", Queen), 19);
    EXPECT_EQ(GetKiller(0), M("e2", "e4"));
    ShiftKillers();
    EXPECT_EQ(GetKiller(0), M("g1", "f3"));
    EXPECT_EQ(GetKiller(18), M("a7", "a8", Queen));
    EXPECT_EQ(GetKiller(19), M("a7", "a8", Queen)); // the deepest stays
    // Outside the table there is no killer, and nothing is written.
    SetKiller(M("b1", "c3"), 20);
    SetKiller(M("b1", "c3"), -1);
    EXPECT_TRUE(GetKiller(20).IsNull());
    EXPECT_TRUE(GetKiller(-1).IsNull());
    ClearKillers();
    EXPECT_TRUE(GetKiller(19).IsNull());
}

TEST(MoveOrder, CaptureScoresAtInnerNodes)
{
    struct Case {
        const char* board;
        Move move;
        int score;
    } cases[] = {
        // A king takes as cheaply as a pawn: 192 - 64 for an undefended knight.
        {"4k3/8/8/8/8/8/3n4/4K3 w - - 0 1", M("e1", "d2"), 128},
        {"4k3/8/8/8/8/2n5/1P6/4K3 w - - 0 1", M("b2", "c3"), 128},
        // A knight its owner defends with a pawn counts as lost outright.
        {"4k3/8/4p3/3n4/8/8/8/3RK3 w - - 0 1", M("d1", "d5"), 192},
        // An undefended pawn taken by a rook: (64 - 320) / 16 + 30.
        {"4k3/8/8/3p4/8/8/8/3RK3 w - - 0 1", M("d1", "d5"), 14},
        // A bishop taking a pawn: (64 - 212) / 16 rounds toward zero.
        {"4k3/8/8/3p4/8/8/8/4K2B w - - 0 1", M("h1", "d5"), -9 + 30},
    };
    for (const Case& c : cases) {
        Board board = FromText(c.board);
        EXPECT_EQ(CaptureScore(board, c.move), c.score) << c.board << " " << c.move.Image();
    }
}

TEST(MoveOrder, InnerNodeLeavesAQuietListAlone)
{
    ClearKillers();
    Board board = FromText(testboards::START);
    std::vector<Move> moves = Generated(board);
    std::vector<Move> before = moves;
    OrderMoves(board, moves.data(), static_cast<int>(moves.size()), 3);
    EXPECT_EQ(moves, before);
}

TEST(MoveOrder, InnerNodeBringsAtMostEightCapturesForward)
{
    // Black pawns on the sixth rank to take; the list need not be legal.
    ClearKillers();
    Board board = FromText("4k3/8/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1");
    const Move quiet = M("a2", "a3");
    const Move captures[12] = {
        M("b1", "a6"), // knight: (64 - 192) / 16 + 30 = 22
        M("a2", "b6"), // pawn: 30
        M("d1", "d6"), // queen: -2
        M("a1", "a6"), // rook: 14
        M("c1", "c6"), // bishop: 21
        M("e1", "e6"), // king: 30
        M("h1", "h6"), // rook: 14
        M("g1", "g6"), // knight: 22
        M("b2", "c6"), M("f1", "f6"), M("d2", "d6"), M("c2", "b6"),
    };
    std::vector<Move> moves = {quiet};
    moves.insert(moves.end(), captures, captures + 12);
    OrderMoves(board, moves.data(), static_cast<int>(moves.size()), 2);

    // The first eight captures, sorted (scores 30 30 22 22 21 14 14 -2, the
    // shell sort's order among equals), then the quiet move that was swapped
    // out of the front, then the last four captures as they were.
    const int front[8] = {1, 5, 0, 7, 4, 6, 3, 2};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(moves[i], captures[front[i]]) << "place " << i;
    EXPECT_EQ(moves[8], quiet);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(moves[9 + i], captures[8 + i]);
}

TEST(MoveOrder, InnerNodeKillerComesForward)
{
    Board board = FromText("4k3/8/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1");
    const Move q0 = M("a2", "a3"), q1 = M("b2", "b3"), killer = M("c2", "c3"), capture = M("b1", "a6");
    ClearKillers();
    SetKiller(killer, 3);
    std::vector<Move> moves = {q0, q1, killer, capture};
    OrderMoves(board, moves.data(), 4, 3);
    // The killer (30) and the capture (22) are swapped to the front in turn.
    EXPECT_EQ(moves, (std::vector<Move>{killer, capture, q0, q1}));

    // A capture that is also the killer gains the same 30: 22 + 30 beats the
    // pawn's 30.
    SetKiller(capture, 3);
    moves = {M("a2", "b6"), capture};
    OrderMoves(board, moves.data(), 2, 3);
    EXPECT_EQ(moves, (std::vector<Move>{capture, M("a2", "b6")}));

    // The killer of another ply means nothing here.
    moves = {M("a2", "b6"), capture};
    OrderMoves(board, moves.data(), 2, 4);
    EXPECT_EQ(moves, (std::vector<Move>{M("a2", "b6"), capture}));
    ClearKillers();
}

TEST(MoveOrder, ScoreMoveCountsTheCaptureTheCheckAndTheKiller)
{
    struct Case {
        const char* board;
        Move move;
        int capture; // what the capture itself is worth
        bool check;
    } cases[] = {
        {testboards::START, M("e2", "e4"), 0, false},
        // Undefended: the whole victim.
        {"4k3/8/8/3n4/8/8/8/3RK3 w - - 0 1", M("d1", "d5"), 192, false},
        // Defended, and losing: the exchange value / 16 + 40.
        {"4k3/8/4p3/3r4/8/8/8/3QK3 w - - 0 1", M("d1", "d5"), (320 - 576) / 16 + 40, false},
        {"4k3/8/8/3r4/4p3/8/8/3QK3 w - - 0 1", M("d1", "d5"), 320, false}, // e4 does not cover d5
        // Defended, and winning: the static exchange value.
        {"4k3/8/5n2/3q4/8/8/8/3RK3 w - - 0 1", M("d1", "d5"), 576 - 320, false},
        // A capturing promotion that is defended: 32.
        {"3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1", M("e7", "d8", Queen), 32, true},
        // A check is worth 25.
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", M("a1", "a8"), 0, true},
    };
    for (const Case& c : cases) {
        ClearKillers();
        Board board = FromText(c.board);
        Board after = board;
        after.MakeMove(DetailedMove(after, c.move));
        ASSERT_EQ(after.NotInCheck() == 0, c.check) << c.board;
        const int expected = c.capture - PositionalScore(after) + (c.check ? 25 : 0);
        const std::uint32_t hash = board.HashCode();
        EXPECT_EQ(ScoreMove(board, c.move), expected) << c.board << " " << c.move.Image();
        EXPECT_EQ(board.HashCode(), hash);
        EXPECT_EQ(testboards::ToText(board), testboards::ToText(FromText(c.board)));
        // The root's killer adds 30.
        SetKiller(c.move, 0);
        EXPECT_EQ(ScoreMove(board, c.move), expected + 30) << c.board;
    }
    ClearKillers();
}

TEST(MoveOrder, RootOrdersByScoreKeepingTheFirstGeneratedMoveFirst)
{
    ClearKillers();
    // No castling for White here: undoing a castling may reorder the piece
    // list, and with it the generated order that the check below compares.
    Board board = FromText("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1");
    std::vector<Move> moves = Generated(board);
    const Move first = moves[0];
    OrderMoves(board, moves.data(), static_cast<int>(moves.size()), 0);
    EXPECT_EQ(moves[0], first);
    auto key = [](const Move& m) { return (m.StartSquare().Index() * 64 + m.DestSquare().Index()) * 8 + m.Promotion(); };
    auto byKey = [&](const Move& a, const Move& b) { return key(a) < key(b); };
    std::vector<Move> sorted = moves;
    std::vector<Move> generated = Generated(board);
    std::sort(sorted.begin(), sorted.end(), byKey);
    std::sort(generated.begin(), generated.end(), byKey);
    EXPECT_EQ(sorted, generated); // the same moves, reordered
    for (size_t i = 1; i + 1 < moves.size(); ++i)
        EXPECT_GE(ScoreMove(board, moves[i]), ScoreMove(board, moves[i + 1])) << i;
}

TEST(MoveOrder, RootBetweenIterationsPrefersThePreviousBestMove)
{
    ClearKillers();
    Board board = FromText(testboards::START);
    Move moves[3] = {M("e2", "e4"), M("d2", "d4"), M("a2", "a3")};
    int scores[3] = {10, 10, 5};
    // The tie goes to the previous best move; the others follow by their
    // kept value plus ScoreMove.
    OrderRootMoves(board, moves, scores, 3, M("d2", "d4"));
    EXPECT_EQ(moves[0], M("d2", "d4"));
    EXPECT_EQ(scores[0], 11);
    int e4 = 10 + ScoreMove(board, M("e2", "e4"));
    int a3 = 5 + ScoreMove(board, M("a2", "a3"));
    EXPECT_EQ(moves[1], e4 >= a3 ? M("e2", "e4") : M("a2", "a3"));
    EXPECT_EQ(scores[1], std::max(e4, a3));
    EXPECT_EQ(scores[2], std::min(e4, a3));

    // One kept move: nothing else to score.
    Move single[1] = {M("e2", "e4")};
    int singleScore[1] = {7};
    OrderRootMoves(board, single, singleScore, 1, NullMove);
    EXPECT_EQ(singleScore[0], 7);
}

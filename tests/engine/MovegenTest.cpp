#include "engine/Board.h"
#include "engine/Movegen.h"
#include "engine/Perft.h"
#include "TestBoards.h"

#include <gtest/gtest.h>

#include <string>

using testboards::FromText;
using testboards::Sq;

namespace {

std::string Generate(const Board& board, bool capturesOnly = false)
{
    Move moves[MAX_MOVES];
    MoveGenerator generator(board, 0, NullMove);
    const int n = generator.GenerateMoves(moves, capturesOnly ? 1 : 0, 0);
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        s += moves[i].Image();
    }
    return s;
}

} // namespace

TEST(Movegen, InitialPositionOrder)
{
    Board board;
    EXPECT_EQ(Generate(board), "a2-a3 a2-a4 b2-b3 b2-b4 c2-c3 c2-c4 d2-d3 d2-d4 e2-e3 e2-e4 f2-f3 f2-f4 g2-g3 g2-g4 "
                               "h2-h3 h2-h4 b1-c3 b1-a3 g1-h3 g1-f3");
    MoveWithUndo e4(board, Sq("e2"), Sq("e4"), Invalid);
    board.MakeMove(e4);
    EXPECT_EQ(Generate(board), "b8-a6 b8-c6 g8-f6 g8-h6 a7-a6 a7-a5 b7-b6 b7-b5 c7-c6 c7-c5 d7-d6 d7-d5 e7-e6 e7-e5 "
                               "f7-f6 f7-f5 g7-g6 g7-g5 h7-h6 h7-h5");
    EXPECT_EQ(Generate(Board(), true), "");
}

TEST(Movegen, CastlingComesFirst)
{
    EXPECT_EQ(Generate(FromText("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1")).substr(0, 11), "e1-g1 e1-c1");
    EXPECT_EQ(Generate(FromText("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1")).substr(0, 11), "e8-g8 e8-c8");
    // Squares the king crosses must not be attacked; b1 may be.
    EXPECT_EQ(Generate(FromText("1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1")).substr(0, 11), "e1-g1 e1-c1");
    EXPECT_EQ(Generate(FromText("3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1")).substr(0, 6), "e1-g1 ");
    EXPECT_EQ(Generate(FromText("5rk1/8/8/8/8/8/8/R3K2R w KQ - 0 1")).substr(0, 6), "e1-c1 ");
    EXPECT_EQ(Generate(FromText("4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1")).substr(0, 6), "e1-g1 ");
}

TEST(Movegen, CastlingNeedsTheRook)
{
    // A position set up square by square may claim a right whose rook is
    // gone; the generator does not castle without it.
    Board board;
    board.MakeEmpty();
    board[Sq("e1")] = Piece(King, White);
    board[Sq("a1")] = Piece(Rook, White);
    board[Sq("e8")] = Piece(King, Black);
    board.SetCastleStatus(White, CanCastleBoth);
    board.RebuildDerived();
    const std::string moves = Generate(board);
    EXPECT_EQ(moves.substr(0, 6), "e1-c1 ");
    EXPECT_EQ(moves.find("e1-g1"), std::string::npos);
}

TEST(Movegen, PromotionsQueenRookBishopKnight)
{
    const std::string moves = Generate(FromText("1n1n3k/2P5/8/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_EQ(moves.substr(0, 12 * 8),
              "c7-c8=Q c7-c8=R c7-c8=B c7-c8=N c7-b8=Q c7-b8=R c7-b8=B c7-b8=N c7-d8=Q c7-d8=R c7-d8=B c7-d8=N ");
    EXPECT_EQ(Generate(FromText("1n1n3k/2P5/8/8/8/8/8/4K3 w - - 0 1"), true),
              "c7-c8=Q c7-c8=R c7-c8=B c7-c8=N c7-b8=Q c7-b8=R c7-b8=B c7-b8=N c7-d8=Q c7-d8=R c7-d8=B c7-d8=N");
}

TEST(Movegen, CapturesOnly)
{
    EXPECT_EQ(Generate(FromText("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"), true), "e5-d6");
    EXPECT_EQ(Generate(FromText("4k3/8/8/3p4/4P3/8/8/R3K3 w Q - 0 1"), true), "e4-d5");
}

TEST(Movegen, Evasions)
{
    struct Case {
        const char* board;
        const char* moves;
    } cases[] = {
        // Rook check on the first rank: capture, then blocks from the checker
        // outward, then king moves (not along the checking line).
        {"4k3/8/8/8/8/1N6/3R4/r3K3 w - - 0 1", "b3-a1 b3-c1 d2-d1 e1-f2 e1-e2"},
        // Knight check: no interposition.
        {"4k3/8/8/8/8/3n4/8/R3K3 w - - 0 1", "e1-d2 e1-e2 e1-f1 e1-d1"},
        // Double check: only the king moves, and not along the rook's line.
        {"4k3/8/8/8/8/3n4/8/R3K2r w - - 0 1", "e1-d2 e1-e2"},
        // The checking pawn taken en passant.
        {"4k3/8/8/3pP3/4K3/8/8/8 w - d6 0 1", "e4-d5 e5-d6 e4-f5 e4-f3 e4-d3 e4-e3 e4-f4 e4-d4"},
        // A pinned piece may not capture the checker off its line.
        {"4k3/8/8/8/8/4r3/8/q2NK3 w - - 0 1", "e1-f2 e1-d2 e1-f1"},
        // Blocking by promotion.
        {"r3k3/1P6/8/8/8/8/8/K7 w - - 0 1", "b7-a8=Q b7-a8=R b7-a8=B b7-a8=N a1-b2 a1-b1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Generate(FromText(c.board)), c.moves) << c.board;
}

TEST(Movegen, LeavesPinLine)
{
    Board board = FromText("4k3/8/8/1b6/8/3N4/8/3K2r1 w - - 0 1");
    // The d3 knight is not pinned (no line to the bishop through the king).
    EXPECT_FALSE(MoveGenerator::LeavesPinLine(board, Sq("d3"), Sq("e5")));
    Board pinned = FromText("4k3/8/8/8/1b6/2R5/8/4K3 w - - 0 1");
    EXPECT_TRUE(MoveGenerator::LeavesPinLine(pinned, Sq("c3"), Sq("c4")));
    Board file = FromText("4r1k1/8/8/8/8/8/4R3/4K3 w - - 0 1");
    EXPECT_FALSE(MoveGenerator::LeavesPinLine(file, Sq("e2"), Sq("e5")));
    EXPECT_TRUE(MoveGenerator::LeavesPinLine(file, Sq("e2"), Sq("d2")));
    Board diagonal = FromText("6k1/8/8/8/8/2b5/3B4/4K3 w - - 0 1");
    EXPECT_FALSE(MoveGenerator::LeavesPinLine(diagonal, Sq("d2"), Sq("c3")));
    EXPECT_TRUE(MoveGenerator::LeavesPinLine(diagonal, Sq("d2"), Sq("e3")));
}

TEST(Movegen, RoomIsBounded)
{
    // The position with the most legal moves known (218) fits the room,
    // and nothing is written beyond it.
    Board board = FromText("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
    Move moves[MAX_MOVES + 1];
    moves[MAX_MOVES] = Move(Sq("a1"), Sq("a2"), Invalid);
    MoveGenerator generator(board, 0, NullMove);
    const int n = generator.GenerateMoves(moves, 0, 0);
    EXPECT_GE(n, 218);
    EXPECT_LE(n, MAX_MOVES);
    EXPECT_EQ(moves[MAX_MOVES].Image(), "a1-a2");
    EXPECT_EQ(Perft(board, 1), 218u);
}

/*
 * Pins down what the engine's square lookups return for chosen positions: jump tables, move
 * targets, attacked squares, pieces reaching a square, and pins. Helpers turn each square list
 * into a string of names, so one comparison checks the members, their number and their order.
 * Order is part of the expectation: the same squares in another sequence fail the test.
 */
#include "engine/Board.h"
#include "engine/Pinfo.h"
#include "TestBoards.h"

#include <gtest/gtest.h>

#include <string>

using testboards::FromText;
using testboards::Sq;

namespace {

// An empty list gives an empty string, which is how the tests state that a piece has no squares.
std::string Names(const Square* list, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        s += list[i].FileChar();
        s += list[i].RankChar();
    }
    return s;
}

std::string TableNames(const TargetList& list)
{
    Square squares[9];
    int n = 0;
    // The bound is tested first, so a row without NO_SQUARE stops after nine entries instead of
    // overrunning squares.
    while (n < 9 && list[n] != NO_SQUARE) {
        squares[n] = Square(list[n]);
        ++n;
    }
    return Names(squares, n);
}

std::string Targets(const Board& board, const char* square)
{
    Square list[SQUARE_LIST_ROOM];
    // The call fills list and returns its length while the arguments are evaluated, so the squares
    // are in place before Names reads them.
    return Names(list, TargetSquares(board, Sq(square), list));
}

std::string Attacked(const Board& board, const char* square)
{
    Square list[SQUARE_LIST_ROOM];
    return Names(list, AttackedSquares(board, Sq(square), list));
}

// c picks the side whose pieces are listed, whichever side is to move.
std::string Reach(const Board& board, const char* square, Color c)
{
    Square list[SQUARE_LIST_ROOM];
    return Names(list, PiecesThatReach(board, Sq(square), c, list));
}

} // namespace

TEST(Pinfo, JumpTablesInOffsetOrder)
{
    // Jumps that leave the board are dropped without a gap: from b8 only +15, +17 and +10 remain.
    EXPECT_EQ(TableNames(KnightTargetTable[Sq("b8").Index()]), "a6 c6 d7");
    EXPECT_EQ(TableNames(KnightTargetTable[Sq("b1").Index()]), "c3 a3 d2");
    // One rank up is -8 and one file right is +1, so these names stand for the offsets -15, +15,
    // -17, +17, -6, +6, +10, -10.
    EXPECT_EQ(TableNames(KnightTargetTable[Sq("d4").Index()]), "e6 c2 c6 e2 f5 b3 f3 b5");
    EXPECT_EQ(TableNames(KingTargetTable[Sq("b7").Index()]), "c8 a8 c6 a6 b8 b6 c7 a7");
    EXPECT_EQ(TableNames(KingTargetTable[Sq("h1").Index()]), "g2 h2 g1");
}

TEST(Pinfo, RaysRunOutwardToTheEdge)
{
    // Neither king stands on a line through d4, so all eight rays reach the edge, 27 squares in
    // all.
    Board board = FromText("4k3/8/8/8/3Q4/8/8/4K3 w - - 0 1");
    // Diagonals -7, -9, +9, +7, then straight -8, +8, +1, -1.
    EXPECT_EQ(Targets(board, "d4"),
              "e5 f6 g7 h8 c5 b6 a7 e3 f2 g1 c3 b2 a1 d5 d6 d7 d8 d3 d2 d1 e4 f4 g4 h4 c4 b4 a4");
}

TEST(Pinfo, TargetSquaresOrder)
{
    Board board;
    // The jump to d2 is missing because White's own pawn stands there.
    EXPECT_EQ(Targets(board, "b1"), "c3 a3");
    EXPECT_EQ(Targets(board, "g1"), "h3 f3");
    EXPECT_EQ(Targets(board, "e2"), "e3 e4");
    EXPECT_EQ(Targets(board, "a1"), "");
    // Push, en passant.
    EXPECT_EQ(Targets(FromText("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"), "e5"), "e6 d6");
    // Push, a-file-side capture, h-file-side capture.
    EXPECT_EQ(Targets(FromText("4k3/8/3n1b2/4P3/8/8/8/4K3 w - - 0 1"), "e5"), "e6 d6 f6");
    // A blocked pawn has no double step; a Black pawn moves down.
    EXPECT_EQ(Targets(FromText("4k3/4p3/4N3/8/8/8/8/4K3 b - - 0 1"), "e7"), "");
    // Both pushes come before the capture.
    EXPECT_EQ(Targets(FromText("4k3/4p3/3N4/8/8/8/8/4K3 b - - 0 1"), "e7"), "e6 e5 d6");
    // Own pieces block a slider, enemy pieces end its ray.
    EXPECT_EQ(Targets(FromText("4k3/8/8/1p6/R1P5/8/8/4K3 w - - 0 1"), "a4"), "a5 a6 a7 a8 a3 a2 a1 b4");
}

TEST(Pinfo, AttackedSquaresCountWhateverStandsThere)
{
    Board board;
    // A pawn attacks its diagonals even when they are empty, and its pushes do not count.
    EXPECT_EQ(Attacked(board, "e2"), "d3 f3");
    EXPECT_EQ(Attacked(board, "a2"), "b3");
    // The ray includes the first piece it meets, here White's own, and ends there.
    EXPECT_EQ(Attacked(board, "a1"), "a2 b1");
    EXPECT_EQ(Attacked(board, "e8"), "f7 d7 e7 f8 d8");
}

TEST(Pinfo, PiecesThatReachOrder)
{
    Board board;
    // Reaching means being able to move there: the pawn gets to e4 by its double step without
    // attacking it.
    EXPECT_EQ(Reach(board, "e4", White), "e2");
    // The pawns on e2 and g2 attack f3 but are not listed, as there is nothing to capture.
    EXPECT_EQ(Reach(board, "f3", White), "f2 g1");
    EXPECT_EQ(Reach(board, "e5", Black), "e7");
    // Captures: White pawns from the h-file side first, Black from the a-file side.
    Board capture = FromText("4k3/8/8/2p1p3/3N4/2P1P3/8/4K3 w - - 0 1");
    EXPECT_EQ(Reach(capture, "d4", Black), "c5 e5");
    Board capture2 = FromText("4k3/8/8/8/3n4/2P1P3/8/4K3 w - - 0 1");
    EXPECT_EQ(Reach(capture2, "d4", White), "e3 c3");
    // Pawns, knights, king, then sliders: diagonal ray d, straight ray d.
    EXPECT_EQ(Reach(FromText("4k3/8/2N5/3R4/8/3K4/1BP5/6Q1 w - - 0 1"), "d4", White), "c6 d3 d5 g1 b2");
}

TEST(Pinfo, Pins)
{
    Piece pinner;
    Square pinnerSquare;
    int direction = 0;
    Board board = FromText("4k3/8/8/8/1b6/2N5/8/4K3 w - - 0 1");
    // An assertion, because the checks below read values that are meaningful only when a pin was
    // found.
    ASSERT_TRUE(IsPinned(board, Sq("c3"), pinner, pinnerSquare, direction));
    EXPECT_EQ(pinner, Piece(Bishop, Black));
    EXPECT_EQ(pinnerSquare, Sq("b4"));
    // The direction runs from the king out to the pinner: e1, d2, c3, b4 is one rank up and one
    // file left each time, -8 - 1.
    EXPECT_EQ(direction, -9);

    // The pawn on d2 also stands between king and bishop, so the knight is free to leave the line.
    EXPECT_FALSE(IsPinned(FromText("4k3/8/8/8/1b6/2N5/3P4/4K3 w - - 0 1"), Sq("c3"), pinner, pinnerSquare, direction));
    // A rook does not pin along a diagonal, a bishop not along a file.
    EXPECT_FALSE(IsPinned(FromText("4k3/8/8/8/1r6/2N5/8/4K3 w - - 0 1"), Sq("c3"), pinner, pinnerSquare, direction));
    EXPECT_FALSE(IsPinned(FromText("4b3/8/8/8/8/8/4N3/4K2k w - - 0 1"), Sq("e2"), pinner, pinnerSquare, direction));
    // Same squares as the bishop case above, but a queen does pin along the file.
    ASSERT_TRUE(IsPinned(FromText("4q3/8/8/8/8/8/4N3/4K2k w - - 0 1"), Sq("e2"), pinner, pinnerSquare, direction));
    EXPECT_EQ(direction, -8);
    // No common line between the king and the piece.
    EXPECT_FALSE(IsPinned(FromText("k7/6n1/7R/8/8/8/8/4K3 b - - 0 1"), Sq("g7"), pinner, pinnerSquare, direction));
    // Kings and own pieces beyond do not count.
    EXPECT_FALSE(IsPinned(FromText("4R3/8/8/8/8/8/4N3/4K2k w - - 0 1"), Sq("e2"), pinner, pinnerSquare, direction));
    EXPECT_FALSE(IsPinned(board, Sq("e1"), pinner, pinnerSquare, direction));
}

#include "engine/AttackTable.h"
#include "engine/Board.h"
#include "TestBoards.h"

#include <gtest/gtest.h>

using testboards::FromText;
using testboards::Sq;

TEST(AttackTable, InitialPosition)
{
    Board board;
    const AttackEntry& e3 = board.GetAttacks(Sq("e3"), White);
    EXPECT_EQ(e3.Count(), 2);
    EXPECT_EQ(e3.CountOf(Pawn), 2);
    EXPECT_EQ(board.PawnAttackers(Sq("e3"), White), 2);
    const AttackEntry& f3 = board.GetAttacks(Sq("f3"), White);
    EXPECT_EQ(f3.Count(), 3);
    EXPECT_EQ(f3.CountOf(Pawn), 2);
    EXPECT_EQ(f3.CountOf(Knight), 1);
    for (int file = 1; file <= 8; ++file)
        EXPECT_EQ(board.GetAttacks(Square(file, 3, White), White).CountOf(King), 0);
    EXPECT_EQ(board.AttackerCount(Sq("e6"), Black), 2);
    EXPECT_EQ(board.AttackerCount(Square::Invalid, White), 0);
    EXPECT_EQ(board.PawnAttackers(Square::Invalid, White), 0);
}

TEST(AttackTable, SlidersStopAtTheFirstPiece)
{
    Board board = FromText("4k3/8/8/8/8/8/Q7/R3K3 w - - 0 1");
    const AttackEntry& a3 = board.GetAttacks(Sq("a3"), White);
    EXPECT_EQ(a3.Count(), 1);
    EXPECT_EQ(a3.CountOf(Queen), 1);
    EXPECT_EQ(a3.CountOf(Rook), 0);
    // The square of the blocking piece itself is attacked.
    EXPECT_EQ(board.GetAttacks(Sq("a2"), White).CountOf(Rook), 1);
}

TEST(AttackEntry, FieldsAndSmallest)
{
    AttackEntry e;
    EXPECT_FALSE(e.Any());
    EXPECT_EQ(e.SmallestType(), Empty);
    EXPECT_EQ(e.RemoveSmallest(), Empty);
    e.Add(Queen);
    e.Add(Bishop);
    EXPECT_EQ(e.SmallestType(), Bishop);
    EXPECT_EQ(e.Count(), 2);
    EXPECT_EQ(e.RemoveSmallest(), Bishop);
    EXPECT_EQ(e.RemoveSmallest(), Queen);
    EXPECT_FALSE(e.Any());
    e.Add(King);
    EXPECT_EQ(e.SmallestType(), King);
    EXPECT_EQ(e.CountOf(King), 1);
    EXPECT_EQ(e.CountOf(Empty), 0);
    EXPECT_EQ(e.CountOf(Invalid), 0);
}

TEST(AttackEntry, FieldsHoldEveryAttackerASideCanHave)
{
    // Eight knights, eight queens or sixteen pieces on one square must not
    // spill into the neighbouring fields.
    AttackEntry e;
    for (int i = 0; i < 8; ++i)
        e.Add(Knight);
    for (int i = 0; i < 8; ++i)
        e.Add(Queen);
    EXPECT_EQ(e.CountOf(Knight), 8);
    EXPECT_EQ(e.CountOf(Queen), 8);
    EXPECT_EQ(e.CountOf(Bishop), 0);
    EXPECT_EQ(e.CountOf(Rook), 0);
    EXPECT_EQ(e.CountOf(King), 0);
    EXPECT_EQ(e.Count(), 16);
    EXPECT_EQ(e.SmallestType(), Knight);

    // A position with eight White knights around d5.
    Board board = FromText("4k3/2N1N3/1N3N2/8/1N3N2/2N1N3/8/4K3 b - - 0 1");
    EXPECT_EQ(board.GetAttacks(Sq("d5"), White).CountOf(Knight), 8);
    EXPECT_EQ(board.AttackerCount(Sq("d5"), White), 8);
}

TEST(StaticExchange, Sequences)
{
    struct Case {
        const char* board;
        const char* from;
        const char* to;
        int gain;
    } cases[] = {
        // Pawn takes an undefended knight.
        {"4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", 192},
        // Knight takes a pawn defended once by a pawn.
        {"4k3/8/2p5/3p4/8/4N3/8/4K3 w - - 0 1", "e3", "d5", 64 - 192},
        // Rook takes a rook that a pawn defends, a second rook backs it up:
        // 320, then 0 (pawn takes), then 64 (rook takes the pawn).
        {"4k3/8/2p5/R2r4/8/8/8/3RK3 w - - 0 1", "d1", "d5", 64},
        // A pawn capturing onto the last rank gains the victim plus 512.
        {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "b8", 192 + 512},
        // Queen takes a defended pawn: the recapture makes it a loss.
        {"4k3/8/2p5/3p4/8/8/8/3QK3 w - - 0 1", "d1", "d5", 64 - 576},
        // Equal trade: bishop takes a knight defended by a pawn.
        {"4k3/8/2p5/3n4/8/8/6B1/4K3 w - - 0 1", "g2", "d5", 192 - 212},
        // En passant: the target square is empty, the victim counts 0.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", 0},
    };
    for (const Case& c : cases) {
        Board board = FromText(c.board);
        EXPECT_EQ(StaticExchange(board, Move(Sq(c.from), Sq(c.to), Invalid)), c.gain) << c.board;
    }
}

TEST(StaticExchange, LongestSequenceFits)
{
    // Every piece of both sides bearing on d5 in turn.
    Board board = FromText("3r4/1bq1nkb1/2npp3/3p4/2NPPN2/1B1QK1B1/8/3R4 w - - 0 1");
    const int gain = StaticExchange(board, Move(Sq("e4"), Sq("d5"), Invalid));
    EXPECT_GE(gain, -2000);
    EXPECT_LE(gain, 2000);
}

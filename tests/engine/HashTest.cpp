/*
 * Pins the position hash to exact values and checks that the code a board carries through MakeMove
 * and UndoMove matches what ComputeHashCode derives from the whole position. The table entries and
 * the book hash are compared with literal numbers, so a change to either shows up here even when
 * the hashing still agrees with itself. The remaining cases fix what the code depends on: the side
 * to move sits in bit 0, while castling rights and the en-passant square leave it unchanged.
 */
#include "engine/Board.h"
#include "engine/Hash.h"
#include "engine/Movegen.h"
#include "TestBoards.h"

#include <gtest/gtest.h>

using testboards::FromText;
using testboards::Sq;

TEST(Hash, TableKeepsItsFixedRows)
{
    EXPECT_EQ(HashCodes[0][1], 0x3289375Bu);
    EXPECT_EQ(HashCodes[0][6], 0xCFECD6F3u);
    EXPECT_EQ(HashCodes[0][9], 0x7D79AB1Fu);
    EXPECT_EQ(HashCodes[0][14], 0x479A9460u);
    EXPECT_EQ(HashCodes[63][1], 0x15D11501u);
    EXPECT_EQ(HashCodes[63][14], 0x62197912u);
    // The generated entries are fixed too: the books depend on them.
    EXPECT_EQ(HashCodes[1][1], 0x5540F5BAu);
    EXPECT_EQ(HashCodes[27][6], 0x15798294u);
    EXPECT_EQ(HashCodes[36][9], 0x73DFE410u);
    EXPECT_EQ(HashCodes[62][14], 0x7638BF5Bu);
    int distinct = 0;
    // Each square is compared only with the next one, 63 wrapping round to 0, so the full count of
    // 768 rules out equal neighbours, not every duplicate in the table.
    for (int s = 0; s < 64; ++s)
        for (int c : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14})
            distinct += HashCodes[s][c] != HashCodes[(s + 1) % 64][c];
    EXPECT_EQ(distinct, 64 * 12);
}

TEST(Hash, SideBitAndWhatIsNotHashed)
{
    Board white = FromText("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    Board black = FromText("4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(white.HashCode() & 1u, 0u);
    EXPECT_EQ(black.HashCode() & 1u, 1u);
    EXPECT_EQ(white.HashCode() ^ 1u, black.HashCode());
    // Castling rights and en-passant squares are not part of the code.
    EXPECT_EQ(FromText("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1").HashCode(),
              FromText("r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1").HashCode());
    EXPECT_EQ(FromText("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1").HashCode(),
              FromText("4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1").HashCode());
}

TEST(Hash, NullMoveChangesOnlyTheSideBit)
{
    Board board;
    DetailedMove null;
    EXPECT_EQ(UpdateHash(board, null, board.HashCode()), board.HashCode() ^ 1u);
    // The result follows from the code passed in, not the one the board holds: 0x...78 has bit 0
    // clear and becomes 0x...79.
    EXPECT_EQ(UpdateHash(board, null, 0x12345678u), 0x12345679u);
}

// The incremental code equals the code from scratch after every kind of
// move, including capturing promotions, for every move of these positions.
TEST(Hash, IncrementalEqualsFromScratch)
{
    const char* boards[] = {
        testboards::START,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
        "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1",
    };
    for (const char* text : boards) {
        Board board = FromText(text);
        Move moves[MAX_MOVES];
        MoveGenerator generator(board, 0, NullMove);
        const int n = generator.GenerateMoves(moves, 0, 0);
        ASSERT_GT(n, 0) << text;
        for (int i = 0; i < n; ++i) {
            // Built before MakeMove, while the board still shows the position the move starts
            // from.
            MoveWithUndo undo(board, moves[i]);
            board.MakeMove(undo);
            EXPECT_EQ(board.HashCode(), ComputeHashCode(board)) << text << " " << undo.Image();
            board.UndoMove(undo);
            // The next move in the list starts from this same board, so the undo must restore the
            // code exactly.
            EXPECT_EQ(board.HashCode(), ComputeHashCode(board)) << text;
        }
    }
}

TEST(Hash, BookHashOfTheInitialPosition)
{
    Board board;
    EXPECT_EQ(BookHash(board), 15450u);
    // 15450 = 30 * 511 + 120.
    EXPECT_EQ(BookHash(board) % 511, 120u);
}

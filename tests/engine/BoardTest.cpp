/*
 * Checks making and undoing moves on the board, with the piece slots, castling status, material
 * and file counts, hash and attack table that go with them. Moves made through Play are also
 * compared with a rebuilt state, so a test spells out only what it is about. Squares are numbered
 * by rows from a8 = 0 to h1 = 63, and files from 0 for a to 7 for h. Slot order is tested too,
 * because a move can change it and undoing the move need not bring it back.
 */
#include "engine/Board.h"
#include "engine/Perft.h"
#include "TestBoards.h"

#include <gtest/gtest.h>

#include <string>

using testboards::FromText;
using testboards::Sq;

namespace {

// Makes a move given by its squares on the board and checks the derived
// state against a rebuild; returns what UndoMove needs.
MoveWithUndo Play(Board& board, const char* from, const char* to, PieceType promotion = Invalid)
{
    // Built while the board still stands as before the move; the same record must later go to
    // UndoMove.
    MoveWithUndo undo(board, Sq(from), Sq(to), promotion);
    board.MakeMove(undo);
    // An empty string means that both states agree; after a mismatch the test goes on, with the
    // move named in the message.
    EXPECT_EQ(CheckDerivedState(board), "") << from << "-" << to;
    return undo;
}

// An emptied slot holds Square::Invalid, so only a piece still on the board can match; -1 means
// that side has none on the square.
int SlotOf(const Board& board, Color c, const char* square)
{
    for (int i = 0; i < 16; ++i)
        if (board.PieceSquare(c, i) == Sq(square))
            return i;
    return -1;
}

} // namespace

TEST(Board, InitialPosition)
{
    Board board;
    EXPECT_EQ(board.SideToMove(), White);
    for (Color c : {Black, White}) {
        const Material& m = board.GetMaterial(c);
        // 8 pawns at 64, 2 knights at 192, 2 bishops at 212, 2 rooks at 320, a queen at 576 and
        // the king at 2000: 512 + 384 + 424 + 640 + 576 + 2000 = 4536.
        EXPECT_EQ(m.Value(), 4536);
        EXPECT_EQ(m.Count(Pawn), 8);
        EXPECT_EQ(m.Count(Knight), 2);
        EXPECT_EQ(m.Count(Bishop), 2);
        EXPECT_EQ(m.Count(Rook), 2);
        EXPECT_EQ(m.Count(Queen), 1);
        EXPECT_EQ(m.Count(King), 1);
        EXPECT_FALSE(m.KingOnly());
        for (int f = 0; f < 8; ++f)
            EXPECT_EQ(board.PawnsOnFile(f, c), 1);
        EXPECT_EQ(board.RooksOnFile(0, c), 1);
        EXPECT_EQ(board.RooksOnFile(7, c), 1);
        EXPECT_EQ(board.CastleStatus(c), CanCastleBoth);
        EXPECT_EQ(board.EnPassantSquare(c), Square::Invalid);
    }
    EXPECT_EQ(board.GetMaterial(White).PieceCounts(), board.GetMaterial(Black).PieceCounts());
    // Slots follow square order from a8.
    const char* white[16] = {"a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2",
                             "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1"};
    // Black's back rank comes first in this order, so the Black king has slot 4 while the White
    // king has slot 12.
    const char* black[16] = {"a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8",
                             "a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7"};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(board.PieceSquare(White, i), Sq(white[i])) << i;
        EXPECT_EQ(board.PieceSquare(Black, i), Sq(black[i])) << i;
    }
    EXPECT_EQ(board.KingSquare(White), Sq("e1"));
    EXPECT_EQ(board.KingSquare(Black), Sq("e8"));
    EXPECT_EQ(board.NotInCheck(), 1);
    EXPECT_EQ(CheckDerivedState(board), "");
}

TEST(Board, MakeEmpty)
{
    Board board;
    board.MakeEmpty();
    for (int s = 0; s < 64; ++s)
        EXPECT_TRUE(board[Square(s)].IsEmpty());
    EXPECT_EQ(board.CastleStatus(White), CannotCastle);
    EXPECT_EQ(board.CastleStatus(Black), CannotCastle);
    EXPECT_EQ(board.GetMaterial(White).Value(), 0);
    // A side without a king counts as not in check.
    EXPECT_EQ(board.NotInCheck(), 1);
    // Bit 0 of the hash goes with the side to move; the null move test below sees it flip.
    EXPECT_EQ(board.HashCode() & 1, 0u);
}

TEST(Board, MaterialCountsUpToAFullSideOfOneType)
{
    Material m;
    // Sixteen is as many pieces as a side has slots. The Rook count must stay 0, so a full Queen
    // count does not spill into it.
    for (int i = 0; i < 16; ++i)
        m.AddPiece(Queen);
    EXPECT_EQ(m.Count(Queen), 16);
    EXPECT_EQ(m.Count(Rook), 0);
    m.AddPiece(King);
    EXPECT_EQ(m.Count(King), 1);
    EXPECT_FALSE(m.KingOnly());
    for (int i = 0; i < 16; ++i)
        m.RemovePiece(Queen);
    EXPECT_TRUE(m.KingOnly());
    // All the queens' value is gone again; what is left is the king's own.
    EXPECT_EQ(m.Value(), 2000);
    EXPECT_EQ(m.Count(Empty), 0);
    EXPECT_EQ(m.Count(Invalid), 0);
}

TEST(Board, EnPassantSquareLastsOneMove)
{
    Board board;
    Play(board, "e2", "e4");
    // The square kept is the one the pawn landed on, not the one it passed over: e4 is in row 4
    // from the top and file 4, so 4 * 8 + 4 = 36.
    EXPECT_EQ(board.EnPassantSquare(White).Index(), 36);
    Play(board, "g8", "f6");
    EXPECT_EQ(board.EnPassantSquare(White), Square::Invalid);
}

TEST(Board, MovingPieceDropsIntoTheLowestHole)
{
    // The bishop takes the a-pawn (slot 0); the b-pawn that takes back and
    // later the a1 rook each drop into the lowest hole below their slot.
    Board board;
    Play(board, "g2", "g3");
    Play(board, "e7", "e6");
    Play(board, "a2", "a3");
    Play(board, "f8", "a3"); // ...Bxa3: slot 0 becomes a hole
    EXPECT_EQ(board.PieceSquare(White, 0), Square::Invalid);
    Play(board, "b2", "a3"); // bxa3: b2's slot 1 is above the hole, so slot 0 takes it
    EXPECT_EQ(board.PieceSquare(White, 0), Sq("a3"));
    EXPECT_EQ(board.PieceSquare(White, 1), Square::Invalid);
    Play(board, "d7", "d6");
    Play(board, "a1", "a2"); // the a1 rook (slot 8) drops into slot 1
    EXPECT_EQ(board.PieceSquare(White, 1), Sq("a2"));
    EXPECT_EQ(board.PieceSquare(White, 8), Square::Invalid);
}

TEST(Board, BishopCaptureOnB2AndTheSlotsBelowIt)
{
    Board board = FromText("rnbqk1nr/pppppppp/8/4b3/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1");
    // The hole has to open at slot 1 with slot 0 still filled, so that the next two White moves
    // come from below and from above it.
    ASSERT_EQ(SlotOf(board, White, "b2"), 1);
    Play(board, "e5", "b2"); // ...Bxb2
    EXPECT_EQ(board.PieceSquare(White, 1), Square::Invalid);
    Play(board, "a2", "a3"); // slot 0, below the hole: stays in slot 0
    EXPECT_EQ(board.PieceSquare(White, 0), Sq("a3"));
    Play(board, "e7", "e6");
    Play(board, "a1", "a2"); // the a1 rook (slot 8) moves into slot 1
    EXPECT_EQ(board.PieceSquare(White, 1), Sq("a2"));
    EXPECT_EQ(board.PieceSquare(White, 8), Square::Invalid);
}

TEST(Board, CastlingAndTakingItBackReordersTheSlots)
{
    Board board = FromText("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1");
    // White: pawns a2..h2 in slots 0-7, then a1 8, e1 9, h1 10.
    ASSERT_EQ(SlotOf(board, White, "e1"), 9);
    ASSERT_EQ(SlotOf(board, White, "h1"), 10);
    MoveWithUndo castle = Play(board, "e1", "g1");
    EXPECT_EQ(board.CastleStatus(White), CastledKingSide);
    EXPECT_EQ(board.KingSquare(White), Sq("g1"));
    // No slot below 9 is free, so the king and the rook keep their slots while their squares
    // change.
    EXPECT_EQ(SlotOf(board, White, "g1"), 9);
    EXPECT_EQ(SlotOf(board, White, "f1"), 10);
    EXPECT_EQ(board.RooksOnFile(5, White), 1);
    EXPECT_EQ(board.RooksOnFile(7, White), 0);
    board.UndoMove(castle);
    EXPECT_EQ(CheckDerivedState(board), "");
    // The rook takes the lowest free slot, the king the next one.
    EXPECT_EQ(SlotOf(board, White, "h1"), 9);
    EXPECT_EQ(SlotOf(board, White, "e1"), 10);
}

TEST(Board, CastlingUndoOfTheInitialSlots)
{
    // In the initial set-up the king is in slot 12 and the h1 rook in 15;
    // after castling and taking it back they sit in 12 (rook) and 15 (king).
    Board board = FromText("rnbqk2r/pppppppp/8/8/8/8/PPPPPPPP/RNBQK2R w KQkq - 0 1");
    ASSERT_EQ(SlotOf(board, White, "e1"), 12);
    // With f1 and g1 empty from the start, the rook gets slot 13 here instead of 15; the undo then
    // swaps 12 and 13.
    ASSERT_EQ(SlotOf(board, White, "h1"), 13);
    MoveWithUndo castle = Play(board, "e1", "g1");
    board.UndoMove(castle);
    EXPECT_EQ(SlotOf(board, White, "h1"), 12);
    EXPECT_EQ(SlotOf(board, White, "e1"), 13);
}

TEST(Board, CastlingStatusUpdates)
{
    struct Case {
        const char* board;
        const char* from;
        const char* to;
        // The player whose status is checked, which is not always the one who moves.
        Color side;
        CastlingStatus after;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1", "a4", White, KingSideOnly},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1", "h4", White, QueenSideOnly},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", "h1", "h4", White, CannotCastle},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "e2", White, CannotCastle},
        // A rook that has left its corner does not change the status.
        {"r3k2r/8/8/8/R7/8/8/4K2R w Kkq - 0 1", "a4", "b4", White, KingSideOnly},
        // A Black rook captured on h1 (not Black's corner) leaves Black's
        // status; a White rook captured on h1 costs White the king side.
        {"r3k3/8/8/8/8/8/6B1/R3K2r w Qq - 0 1", "g2", "h1", Black, QueenSideOnly},
        {"r3k2r/8/8/8/8/8/6b1/R3K2R b KQkq - 0 1", "g2", "h1", White, QueenSideOnly},
        {"r3k2r/8/8/8/8/8/6b1/R3K2R b KQkq - 0 1", "g2", "h1", Black, CanCastleBoth},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "a8", "a1", White, KingSideOnly},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "a8", "a1", Black, KingSideOnly},
    };
    for (const Case& c : cases) {
        Board board = FromText(c.board);
        MoveWithUndo undo = Play(board, c.from, c.to);
        EXPECT_EQ(board.CastleStatus(c.side), c.after) << c.board << " " << c.from << c.to;
        board.UndoMove(undo);
        // Compared with the literal itself, so a new case must spell its board just as ToText
        // writes it, counters included.
        EXPECT_EQ(testboards::ToText(board), c.board);
    }
    // A castled side keeps its status when its rook moves or the king walks.
    Board board = FromText("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    Play(board, "e1", "g1");
    Play(board, "a8", "b8");
    Play(board, "f1", "f4");
    EXPECT_EQ(board.CastleStatus(White), CastledKingSide);
    Play(board, "b8", "a8");
    Play(board, "g1", "h2");
    EXPECT_EQ(board.CastleStatus(White), CastledKingSide);
}

TEST(Board, CapturePromotionToARookCountsOnTheNewFile)
{
    Board board = FromText("4k1n1/7P/8/8/8/8/8/4K3 w - - 0 1");
    // The pawn leaves file 7 and the rook appears on file 6, so counting the new rook on the
    // starting file would fail both checks below.
    MoveWithUndo undo = Play(board, "h7", "g8", Rook);
    EXPECT_EQ(board.RooksOnFile(6, White), 1);
    EXPECT_EQ(board.RooksOnFile(7, White), 0);
    EXPECT_EQ(board.PawnsOnFile(7, White), 0);
    EXPECT_EQ(board.GetMaterial(White).Count(Rook), 1);
    EXPECT_EQ(board.GetMaterial(White).Count(Pawn), 0);
    EXPECT_EQ(board.GetMaterial(Black).Count(Knight), 0);
    board.UndoMove(undo);
    EXPECT_EQ(CheckDerivedState(board), "");
    EXPECT_EQ(board.PawnsOnFile(7, White), 1);
    EXPECT_EQ(board.RooksOnFile(6, White), 0);
    EXPECT_EQ(board[Sq("g8")], Piece(Knight, Black));
}

// Every kind of move, both colours: make, compare with a rebuild, undo,
// compare the whole board (slot order aside) with the position before.
TEST(Board, MakeAndUndoRestoreEverything)
{
    // The last case takes en passant with the White king on a5 and a Black rook on h5. Both pawns
    // leave that rank at once, which opens the rook's line to the king, and the attack table has
    // to follow.
    struct Case {
        const char* board;
        const char* from;
        const char* to;
        PieceType promotion;
    } cases[] = {
        {testboards::START, "e2", "e4", Invalid},
        {testboards::START, "g1", "f3", Invalid},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "c1", Invalid},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "g8", Invalid},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "c8", Invalid},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", Invalid},
        {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "e4", "d3", Invalid},
        {"1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "b8", Queen},
        {"4k3/8/8/8/8/8/p7/1N2K3 b - - 0 1", "a2", "b1", Knight},
        {"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2", "a1", Rook},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "e2", "a6", Invalid},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "f3", "f6", Invalid},
        {"8/8/8/K2pP2r/8/8/8/7k w - d6 0 1", "e5", "d6", Invalid},
    };
    for (const Case& c : cases) {
        Board board = FromText(c.board);
        // Kept because the rebuild check alone is not enough: it would also pass on a wrong
        // position whose derived state is consistent.
        const Board before = board;
        MoveWithUndo undo = Play(board, c.from, c.to, c.promotion);
        board.UndoMove(undo);
        EXPECT_EQ(CheckDerivedState(board), "") << c.board;
        EXPECT_EQ(testboards::ToText(board), testboards::ToText(before)) << c.board;
        EXPECT_EQ(board.HashCode(), before.HashCode()) << c.board;
        // Slots are not compared, since undoing a castling move swaps those of the king and the
        // rook.
        EXPECT_TRUE(board.Attacks() == before.Attacks()) << c.board;
        for (Color col : {Black, White}) {
            EXPECT_EQ(board.CastleStatus(col), before.CastleStatus(col));
            EXPECT_EQ(board.EnPassantSquare(col), before.EnPassantSquare(col));
            EXPECT_TRUE(board.GetMaterial(col) == before.GetMaterial(col));
        }
    }
}

TEST(Board, NullMoveOnlyPassesTheTurn)
{
    Board board = FromText("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    const std::uint32_t hash = board.HashCode();
    MoveWithUndo undo(board, NullMove);
    board.MakeMove(undo);
    EXPECT_EQ(board.SideToMove(), Black);
    // No piece moves, so the side's bit is the whole change of the hash.
    EXPECT_EQ(board.HashCode(), hash ^ 1u);
    // The text names the passed square d6, but the board keeps the pawn's square d5. Unlike an
    // ordinary move, the null move leaves it standing.
    EXPECT_EQ(board.EnPassantSquare(Black), Sq("d5"));
    board.UndoMove(undo);
    EXPECT_EQ(board.SideToMove(), White);
    EXPECT_EQ(board.HashCode(), hash);
}

TEST(Board, CheckTest)
{
    // The question is about the side to move: here the Black rook on h1 attacks along the empty
    // first rank, while in the next line the rook on h8 is Black's own.
    EXPECT_EQ(FromText("4k3/8/8/8/8/8/8/4K2r w - - 0 1").NotInCheck(), 0);
    EXPECT_EQ(FromText("4k2r/8/8/8/8/8/8/4K3 b - - 0 1").NotInCheck(), 1);
    EXPECT_EQ(FromText("4k3/8/8/8/8/3n4/8/4K3 w - - 0 1").NotInCheck(), 0);
    EXPECT_EQ(FromText("4k3/8/8/8/8/8/8/8 w - - 0 1").NotInCheck(), 1); // no White king
}

TEST(Board, DirectionAndSquaresBetween)
{
    // Direction agrees with walking the eight lines on the board.
    const int df[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    const int dr[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    for (int a = 0; a < 64; ++a) {
        for (int b = 0; b < 64; ++b) {
            // Stays 0 for equal squares and for pairs on no common line, such as a knight's jump
            // apart.
            int want = 0;
            for (int d = 0; d < 8 && a != b; ++d) {
                int f = a % 8, r = a / 8;
                for (int k = 1; k < 8; ++k) {
                    f += df[d];
                    r += dr[d];
                    // File and row are walked separately because a bare index would run on from
                    // the h-file into the next row.
                    if (f < 0 || f > 7 || r < 0 || r > 7)
                        break;
                    // At most one of the eight directions reaches b, so want is set no more than
                    // once. From a1 (56) to a8 (0) it becomes -1 * 8 + 0 = -8.
                    if (r * 8 + f == b)
                        want = dr[d] * 8 + df[d];
                }
            }
            ASSERT_EQ(Board::Direction(Square(a), Square(b)), want) << a << " " << b;
        }
    }
    // The squares come in order from the first argument, without the two ends. At most six lie
    // between two squares, so eight entries are enough.
    Square list[8];
    ASSERT_EQ(Board::SquaresBetween(Sq("a1"), Sq("a8"), list), 6);
    EXPECT_EQ(list[0], Sq("a2"));
    EXPECT_EQ(list[5], Sq("a7"));
    ASSERT_EQ(Board::SquaresBetween(Sq("h8"), Sq("e5"), list), 2);
    EXPECT_EQ(list[0], Sq("g7"));
    EXPECT_EQ(list[1], Sq("f6"));
    EXPECT_EQ(Board::SquaresBetween(Sq("e4"), Sq("e5"), list), 0);
}

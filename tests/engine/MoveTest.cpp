/*
 * Checks a move at several levels: bare squares with a promotion, the same move classified against
 * a board, its byte record, its spoken form, and the saved state that goes with undoing it.
 * Positions come from text through FromText and squares through Sq. DetailedMove and MoveWithUndo
 * are built while the board still stands before the move, because they take the pieces, rights and
 * hash from it. The sound test shares a global list with its callback, so it installs the
 * callback, clears the list before a SayMove call and removes the callback at the end.
 */
#include "engine/Board.h"
#include "engine/Move.h"
#include "TestBoards.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using testboards::FromText;
using testboards::Sq;

TEST(Move, NullMoveAndImages)
{
    Move null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(null.Promotion(), Invalid);
    EXPECT_EQ(null.Image(), "(null)");
    EXPECT_TRUE(NullMove.IsNull());

    EXPECT_EQ(Move(Sq("e2"), Sq("e4"), Invalid).Image(), "e2-e4");
    EXPECT_EQ(Move(Sq("e7"), Sq("e8"), Queen).Image(), "e7-e8=Q");
    // A plain Move has no board to consult, so castling prints as the king's two squares; "o-o"
    // needs a DetailedMove.
    EXPECT_EQ(Move(Sq("e1"), Sq("g1"), Invalid).Image(), "e1-g1");

    Move m(Sq("d7"), Sq("c8"), Knight);
    m.MakeNull();
    EXPECT_TRUE(m.IsNull());
    EXPECT_EQ(m.Promotion(), Knight); // MakeNull leaves the promotion alone

    std::ostringstream out;
    out << Move(Sq("g1"), Sq("f3"), Invalid);
    EXPECT_EQ(out.str(), "g1-f3");
}

TEST(Move, Equality)
{
    EXPECT_EQ(Move(Sq("e2"), Sq("e4"), Invalid), Move(Sq("e2"), Sq("e4"), Invalid));
    EXPECT_NE(Move(Sq("e7"), Sq("e8"), Queen), Move(Sq("e7"), Sq("e8"), Rook));
    EXPECT_NE(Move(Sq("e2"), Sq("e3"), Invalid), Move(Sq("e2"), Sq("e4"), Invalid));
}

TEST(DetailedMove, ClassifiesOnThePositionBeforeTheMove)
{
    // Piece() in captured means nothing was taken. A capturing promotion keeps the kind Promotion,
    // so d7xc8=N reveals its capture through CapturedPiece, not through Special.
    struct Case {
        const char* board;
        const char* from;
        const char* to;
        PieceType promotion;
        SpecialKind kind;
        Piece captured;
        const char* image;
        const char* plainImage;
    } cases[] = {
        // A pawn capture onto an empty square of another file is en passant,
        // whether or not a pawn stands beside it.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", Invalid, SpecialKind::EnPassant, Piece(Pawn, Black),
         "e5xd6", "e5-d6"},
        {"4k3/8/8/4P3/8/8/8/4K3 w - - 0 1", "e5", "d6", Invalid, SpecialKind::EnPassant, Piece(Pawn, Black),
         "e5xd6", "e5-d6"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "g1", Invalid, SpecialKind::KingSideCastle, Piece(),
         "o-o", "e1-g1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "c8", Invalid, SpecialKind::QueenSideCastle, Piece(),
         "o-o-o", "e8-c8"},
        {"2r4k/3P4/8/8/8/8/8/4K3 w - - 0 1", "d7", "c8", Knight, SpecialKind::Promotion, Piece(Rook, Black),
         "d7xc8=N", "d7-c8=N"},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", Queen, SpecialKind::Promotion, Piece(), "a7-a8=Q",
         "a7-a8=Q"},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", Invalid, SpecialKind::Normal, Piece(Pawn, Black),
         "e4xd5", "e4-d5"},
        {"4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", "g1", "f3", Invalid, SpecialKind::Normal, Piece(), "g1-f3", "g1-f3"},
    };
    for (const Case& c : cases) {
        Board board = FromText(c.board);
        DetailedMove move(board, Sq(c.from), Sq(c.to), c.promotion);
        EXPECT_EQ(move.Special(), c.kind) << c.board;
        EXPECT_EQ(move.MovedPiece(), board[Sq(c.from)]) << c.board;
        EXPECT_EQ(move.CapturedPiece(), c.captured) << c.board;
        EXPECT_EQ(move.Image(), c.image) << c.board;
        // The qualified call selects the base class text, which shows neither captures nor
        // castling: "d7xc8=N" becomes "d7-c8=N".
        EXPECT_EQ(move.Move::Image(), c.plainImage) << c.board;
    }
}

TEST(DetailedMove, DefaultAndNull)
{
    DetailedMove d;
    EXPECT_TRUE(d.IsNull());
    EXPECT_EQ(d.MovedPiece(), Piece::InvalidPiece);
    EXPECT_EQ(d.CapturedPiece(), Piece::InvalidPiece);
    EXPECT_EQ(d.Special(), SpecialKind::Normal);
    EXPECT_EQ(d.Image(), "(null)");

    Board board;
    DetailedMove fromNull(board, NullMove);
    EXPECT_EQ(fromNull, d);

    DetailedMove castle(FromText("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"), Sq("e1"), Sq("g1"), Invalid);
    // Unlike MakeNull on a plain Move, which keeps the promotion, this one also resets the moved
    // piece and the kind, so no trace of the castling remains.
    castle.MakeNull();
    EXPECT_EQ(castle.Special(), SpecialKind::Normal);
    EXPECT_EQ(castle.MovedPiece(), Piece::InvalidPiece);
    EXPECT_TRUE(castle.IsNull());
}

TEST(DetailedMove, RecordBytes)
{
    std::uint8_t rec[MOVE_RECORD_SIZE];
    DetailedMove().WriteRecord(rec);
    const std::uint8_t want[MOVE_RECORD_SIZE] = {0, 0, 0, 0, 127, 127, 0, 0, 7, 0, 0, 0, 7, 7, 0, 0};
    // Vectors compare contents; bare arrays would be compared by address.
    EXPECT_EQ(std::vector<std::uint8_t>(rec, rec + 16), std::vector<std::uint8_t>(want, want + 16));

    Board board = FromText("2r4k/3P4/8/8/8/8/8/4K3 w - - 0 1");
    DetailedMove promotion(board, Sq("d7"), Sq("c8"), Knight);
    promotion.WriteRecord(rec);
    // Bytes 4 and 5 hold the squares, counted along the ranks from a8: d7 is 1*8+3 = 11 and c8 is
    // 2. Byte 8 starts the promotion, low byte first, and bytes 12 to 14 hold the moved piece, the
    // captured piece and the kind. The null record has 127 for both squares and 7 for no promotion
    // and no piece.
    const std::uint8_t want2[MOVE_RECORD_SIZE] = {0, 0, 0, 0, 11, 2, 0, 0, 2, 0, 0, 0, 9, 4, 4, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(rec, rec + 16), std::vector<std::uint8_t>(want2, want2 + 16));

    DetailedMove back;
    ASSERT_TRUE(DetailedMove::ReadRecord(rec, back));
    EXPECT_EQ(back, promotion);
}

TEST(DetailedMove, RecordReaderRefusesImpossibleFields)
{
    std::uint8_t good[MOVE_RECORD_SIZE];
    DetailedMove(FromText(testboards::START), Sq("e2"), Sq("e4"), Invalid).WriteRecord(good);
    // Each case spoils one byte of a valid e2-e4 record. Square 127 is refused here although the
    // null record uses it, because the other square is still real. Setting byte 11 to 0x80 shows
    // that the promotion's high byte is checked too, and 0x19 is the valid piece 9 with a stray
    // higher bit.
    struct Case {
        int offset;
        std::uint8_t value;
    } cases[] = {
        {4, 64}, {5, 200}, {5, 127}, {8, 1}, {8, 6}, {11, 0x80}, {12, 8}, {13, 15}, {12, 0x19}, {14, 5},
    };
    for (const Case& c : cases) {
        std::uint8_t rec[MOVE_RECORD_SIZE];
        std::copy(good, good + 16, rec);
        rec[c.offset] = c.value;
        DetailedMove out;
        // The cast prints the byte as a number instead of a character.
        EXPECT_FALSE(DetailedMove::ReadRecord(rec, out)) << c.offset << " " << int(c.value);
        EXPECT_TRUE(out.IsNull());
    }
    // Bytes without meaning are ignored.
    std::uint8_t rec[MOVE_RECORD_SIZE];
    std::copy(good, good + 16, rec);
    rec[0] = 0xAA;
    rec[6] = 0x55;
    rec[15] = 0xFF;
    DetailedMove out;
    ASSERT_TRUE(DetailedMove::ReadRecord(rec, out));
    EXPECT_EQ(out.Image(), "e2-e4");
}

namespace {
// A plain callback function has no object to store into, so the ids collect here.
std::vector<int> g_sounds;
void RecordSound(int id) { g_sounds.push_back(id); }
} // namespace

TEST(DetailedMove, SayMoveSoundNumbers)
{
    SetSoundRequest(RecordSound);
    Board board = FromText(testboards::START);
    DetailedMove e4(board, Sq("e2"), Sq("e4"), Invalid);

    g_sounds.clear();
    e4.SayMove(true, true);
    // The square numbers count from a1, unlike the record's: e2 is 1*8+4 = 12, giving 1012 as the
    // start, and e4 is 3*8+4 = 28, giving 1128 as the destination.
    EXPECT_EQ(g_sounds, (std::vector<int>{997, 1501, 1012, 1128}));

    g_sounds.clear();
    e4.SayMove(false, false);
    EXPECT_TRUE(g_sounds.empty());

    Board b2 = FromText("4k3/8/5n2/8/4P3/8/8/4K3 b - - 0 1");
    g_sounds.clear();
    DetailedMove(b2, Sq("f6"), Sq("e4"), Invalid).SayMove(true, true);
    // A capture inserts 999 and the taken piece's number before the destination; 1501 stands for
    // the pawn here as it did when the pawn moved.
    EXPECT_EQ(g_sounds, (std::vector<int>{998, 1502, 1045, 999, 1501, 1128}));
    // Detaches the recorder so that later tests do not add to the list.
    SetSoundRequest(nullptr);
}

TEST(MoveWithUndo, KeepsTheStateBeforeTheMove)
{
    Board board = FromText("r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 0 1");
    MoveWithUndo undo(board, Sq("e5"), Sq("d6"), Invalid);
    EXPECT_EQ(undo.HashCode(), board.HashCode());
    EXPECT_EQ(undo.CastleStatus(White), KingSideOnly);
    EXPECT_EQ(undo.CastleStatus(Black), QueenSideOnly);
    // The saved square is that of the pawn that just advanced, filed under its own colour: the
    // text names d6, the square passed over, but the pawn stands on d5.
    EXPECT_EQ(undo.EnPassantSquare(Black), Sq("d5"));
    EXPECT_EQ(undo.EnPassantSquare(White), Square::Invalid);
    EXPECT_EQ(undo.Special(), SpecialKind::EnPassant);

    // A default object describes no position: it reports both castling rights and square index 0
    // rather than Square::Invalid, so test IsNull before relying on these values.
    MoveWithUndo none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.CastleStatus(White), CanCastleBoth);
    EXPECT_EQ(none.EnPassantSquare(White).Index(), 0);
}

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/Movegen.h"
#include "engine/Perft.h"
#include "TestBoards.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

using testboards::FromText;
using testboards::Sq;
using testboards::ToText;

namespace {

// Reads text into a copy of `into`; returns whether the read succeeded.
bool Read(const std::string& text, Board& into)
{
    std::istringstream in(text);
    in >> into;
    return !in.fail();
}

// What the board text carries: castled statuses read back as "no right".
bool SameTextState(const Board& a, const Board& b)
{
    auto rights = [](CastlingStatus s) { return s == CastledKingSide || s == CastledQueenSide ? CannotCastle : s; };
    for (int s = 0; s < 64; ++s)
        if (a[Square(s)] != b[Square(s)])
            return false;
    for (Color c : {Black, White})
        if (rights(a.CastleStatus(c)) != rights(b.CastleStatus(c)) || a.EnPassantSquare(c) != b.EnPassantSquare(c))
            return false;
    return a.SideToMove() == b.SideToMove();
}

const char* const POSITIONS[] = {
    testboards::START,
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 0 1",
    "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1",
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
};

} // namespace

TEST(BoardText, Writer)
{
    Board board;
    EXPECT_EQ(ToText(board), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    MoveWithUndo e4(board, Sq("e2"), Sq("e4"), Invalid);
    board.MakeMove(e4);
    EXPECT_EQ(ToText(board), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    MoveWithUndo d5(board, Sq("d7"), Sq("d5"), Invalid);
    board.MakeMove(d5);
    EXPECT_EQ(ToText(board), "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 1");

    std::ostringstream out;
    out << Board();
    EXPECT_EQ(out.str().back(), '\n');

    // White may castle only queen side, Black only king side.
    EXPECT_EQ(ToText(FromText("r3k2r/8/8/8/8/8/8/R3K2R w Qk - 0 1")), "r3k2r/8/8/8/8/8/8/R3K2R w Qk - 0 1");
    // Castled sides have no letters.
    Board castled = FromText("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    MoveWithUndo oo(castled, Sq("e1"), Sq("g1"), Invalid);
    castled.MakeMove(oo);
    EXPECT_EQ(ToText(castled), "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 0 1");
}

TEST(BoardText, RoundTrips)
{
    for (const char* text : POSITIONS) {
        Board board = FromText(text);
        Board back = FromText(ToText(board));
        EXPECT_TRUE(SameTextState(board, back)) << text;
        EXPECT_EQ(ToText(back), ToText(board));
        // And after each move of the position (castled statuses included).
        Move moves[MAX_MOVES];
        MoveGenerator generator(board, 0, NullMove);
        const int n = generator.GenerateMoves(moves, 0, 0);
        for (int i = 0; i < n; ++i) {
            MoveWithUndo undo(board, moves[i]);
            board.MakeMove(undo);
            const Square k = board.KingSquare(board.OppositeSide());
            if (board.AttackerCount(k, board.SideToMove()) == 0) {
                Board reread;
                ASSERT_TRUE(Read(ToText(board), reread)) << ToText(board);
                EXPECT_TRUE(SameTextState(board, reread)) << ToText(board);
            }
            board.UndoMove(undo);
        }
    }
}

TEST(BoardText, ReaderCases)
{
    struct Case {
        const char* text;
        bool reads;
    } cases[] = {
        {"8/8/8/8/8/8/8/8 w - - 0 1", true}, // no kings: for the position editor
        {"4k3/8/8/8/8/8/8/4K3 w - -", true},  // stops after the en-passant field
        {"4k3/8/8/8/8/8/8/4K3 w -", false},   // stops after the castling field
        {"4k3/8/8/8/8/8/8/4K3 w", false},
        {"4k3/8/8/8/8/8/8/4K3", false},
        {"", false},
        {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", false},
        {"4k3/8/8/8/8/8/8/4K3 W - - 0 1", true},
        {"4k3/8/8/8/8/8/8/4K3 B - - 0 1", true},
        {"4k3/8/8/8/8/8/8/4X3 w - - 0 1", false},
        {"4k3/8/8/8/8/8/8/4K3! w - - 0 1", false},
        {"4k3/8/8/8/8/8/8/4K3 w KQkx - 0 1", false},
        {"4k3/8/8/8/8/8/8/4K3 w - 3 0 1", false},  // en passant must start with a letter
        {"4k3/8/8/8/8/8/8/4K3 w - z9 0 1", false},
        {"  4k3/8/8/8/8/8/8/4K3   w   -   -  ", true},
        {"4k3/8/8/8/8/8/8/4K3 w - -\r", true},
        {"4k3/8/8/8/8/8/8/8K w - - 0 1", false}, // a letter past the last square
    };
    for (const Case& c : cases) {
        Board board;
        EXPECT_EQ(Read(c.text, board), c.reads) << c.text;
    }
}

TEST(BoardText, SideLetterMayTouchTheCastlingField)
{
    Board board;
    ASSERT_TRUE(Read("r3k2r/8/8/8/8/8/8/R3K2R wKQkq - 0 1", board));
    EXPECT_EQ(board.SideToMove(), White);
    EXPECT_EQ(board.CastleStatus(White), CanCastleBoth);
    EXPECT_EQ(board.CastleStatus(Black), CanCastleBoth);
}

TEST(BoardText, PlacementRows)
{
    Board board;
    ASSERT_TRUE(Read("4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", board));
    EXPECT_EQ(board[Sq("e4")], Piece(Pawn, White));
    // A row with a square too many spills into the next row, which restarts
    // at its own first square.
    ASSERT_TRUE(Read("4k3/8/8/8/4P4/8/8/4K3 w - - 0 1", board));
    EXPECT_EQ(board[Sq("e4")], Piece(Pawn, White));
    EXPECT_EQ(board.GetMaterial(White).Count(Pawn), 1);
    // A short row leaves the rest of it empty; a space ends every later row.
    ASSERT_TRUE(Read("4k3/8/8/8/P/8/8/4K3 w - - 0 1", board));
    EXPECT_EQ(board[Sq("a4")], Piece(Pawn, White));
    ASSERT_TRUE(Read("4k3/8/8/8 w - - 0 1", board));
    EXPECT_EQ(board.GetMaterial(White).Value(), 0);
    EXPECT_EQ(board[Sq("e8")], Piece(King, Black));
}

TEST(BoardText, LineLength)
{
    const std::string base = "4k3/8/8/8/8/8/8/4K3 w - - 0 1";
    Board board;
    EXPECT_TRUE(Read(base + std::string(127 - base.size(), ' '), board));
    EXPECT_FALSE(Read(base + std::string(128 - base.size(), ' '), board));
    // Only one line is read.
    std::istringstream in("4k3/8/8/8/8/8/8/4K3 b - - 0 1\n" + std::string(testboards::START) + "\n");
    in >> board;
    EXPECT_EQ(board.SideToMove(), Black);
    in >> board;
    EXPECT_EQ(ToText(board), testboards::START);
}

TEST(BoardText, CastlingField)
{
    struct Case {
        const char* text;
        CastlingStatus white;
        CastlingStatus black;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", CanCastleBoth, CanCastleBoth},
        {"r3k2r/8/8/8/8/8/8/R3K2R w K - 0 1", KingSideOnly, CannotCastle},
        {"r3k2r/8/8/8/8/8/8/R3K2R w q - 0 1", CannotCastle, QueenSideOnly},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", CannotCastle, CannotCastle},
        // Repeated letters count once.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KKqq - 0 1", KingSideOnly, QueenSideOnly},
        {"r3k2r/8/8/8/8/8/8/R3K2R w qqqq - 0 1", CannotCastle, QueenSideOnly},
        // A right whose king or rook is not at home is dropped.
        {"r3k3/8/8/8/8/8/8/R3K2R w KQkq - 0 1", CanCastleBoth, QueenSideOnly},
        {"r3k2r/8/8/8/8/8/8/1R2K2R w KQkq - 0 1", KingSideOnly, CanCastleBoth},
        {"r3k2r/8/8/8/8/8/8/R4K1R w KQkq - 0 1", CannotCastle, CanCastleBoth},
        {"r3k2r/8/8/8/8/8/8/R3K2r w KQ - 0 1", QueenSideOnly, CannotCastle},
    };
    for (const Case& c : cases) {
        Board board;
        ASSERT_TRUE(Read(c.text, board)) << c.text;
        EXPECT_EQ(board.CastleStatus(White), c.white) << c.text;
        EXPECT_EQ(board.CastleStatus(Black), c.black) << c.text;
    }
}

TEST(BoardText, EnPassantField)
{
    Board board;
    ASSERT_TRUE(Read("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", board));
    EXPECT_EQ(board.EnPassantSquare(Black), Sq("d5"));
    EXPECT_EQ(board.EnPassantSquare(White), Square::Invalid);
    ASSERT_TRUE(Read("4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", board));
    EXPECT_EQ(board.EnPassantSquare(White), Sq("d4"));
    EXPECT_EQ(board.EnPassantSquare(Black), Square::Invalid);

    const char* refused[] = {
        "4k3/8/8/3pP3/8/8/8/4K3 w - a1 0 1", // would point off the board
        "4k3/8/8/3pP3/8/8/8/4K3 w - d3 0 1", // wrong rank for White to move
        "4k3/8/8/3pP3/8/8/8/4K3 b - d6 0 1", // wrong rank for Black to move
        "4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1",  // no pawn in front
        "4k3/8/8/3PP3/8/8/8/4K3 w - d6 0 1", // own pawn in front
        "4k3/8/8/3bP3/8/8/8/4K3 w - d6 0 1", // not a pawn
        "4k3/8/3n4/3pP3/8/8/8/4K3 w - d6 0 1", // the passed square is occupied
    };
    for (const char* text : refused)
        EXPECT_FALSE(Read(text, board)) << text;
}

TEST(BoardText, PositionsTheBoardCannotHold)
{
    const char* refused[] = {
        "4k3/8/8/8/8/7Q/PPPPPPPP/QQQQKQQQ w - - 0 1", // seventeen White pieces
        "4k3/8/8/8/8/8/8/P3K3 w - - 0 1",           // pawn on the first rank
        "p3k3/8/8/8/8/8/8/4K3 w - - 0 1",           // pawn on the last rank
        "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",           // two White kings
        "4k3/8/8/8/8/8/4Q3/4K3 w - - 0 1",           // the side that moved is in check
    };
    Board board;
    for (const char* text : refused)
        EXPECT_FALSE(Read(text, board)) << text;
    EXPECT_TRUE(Read("4k3/8/8/8/8/8/PPPPPPPP/QQQQKQQ1 w - - 0 1", board));
    EXPECT_TRUE(Read("4k3/8/8/8/8/8/4Q3/4K3 b - - 0 1", board)); // the side to move may be in check
}

TEST(BoardText, FailedReadLeavesTheBoardAsItWas)
{
    const char* bad[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",
        "",
    };
    for (const char* text : bad) {
        Board board = FromText("r3k2r/8/8/3pP3/8/8/8/R3K2R w Kq d6 0 1");
        const std::string before = ToText(board);
        std::istringstream in(text);
        in >> board;
        EXPECT_TRUE(in.fail()) << text;
        EXPECT_EQ(ToText(board), before) << text;
        EXPECT_EQ(CheckDerivedState(board), "") << text;
    }
}

// Mutations of good board texts: the reader must never crash, and either
// fails leaving the board as it was, or gives a consistent board whose text
// reads back the same and whose moves can be made and taken back.
TEST(BoardText, MutatedTextsReadSafely)
{
    std::mt19937 random(20261219);
    const std::string alphabet = "pnbrqkPNBRQKxX?/ -12345678909wWbB\t\rKQkqa-h36abcdefgh";
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = POSITIONS[random() % (sizeof POSITIONS / sizeof POSITIONS[0])];
        const int edits = 1 + random() % 4;
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % (text.size() + 1);
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 4) {
            case 0: text.insert(text.begin() + at, c); break;
            case 1: if (at < text.size()) text.erase(at, 1); break;
            case 2: if (at < text.size()) text[at] = c; break;
            default: text.resize(at); break;
            }
        }
        Board board;
        MoveWithUndo e4(board, Sq("e2"), Sq("e4"), Invalid);
        board.MakeMove(e4);
        const std::string before = ToText(board);
        std::istringstream in(text);
        in >> board;
        if (in.fail()) {
            ASSERT_EQ(ToText(board), before) << text;
            continue;
        }
        ++accepted;
        ASSERT_EQ(CheckDerivedState(board), "") << text;
        Board back;
        ASSERT_TRUE(Read(ToText(board), back)) << text << " -> " << ToText(board);
        ASSERT_TRUE(SameTextState(board, back)) << text;
        // Two plies for every eighth board keeps the sanitizer run short.
        const PerftResult result = PerftVerified(board, accepted % 8 == 0 ? 2 : 1);
        ASSERT_TRUE(result.consistent) << text << ": " << result.problem;
    }
    EXPECT_GT(accepted, 100);
}

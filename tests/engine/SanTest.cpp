#include "engine/Board.h"
#include "engine/Movegen.h"
#include "engine/San.h"
#include "tests/engine/TestBoards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using testboards::FromText;
using testboards::Sq;

namespace {

std::vector<Move> LegalMoves(const Board& board)
{
    Board work = board;
    Move moves[MAX_MOVES];
    int n = MoveGenerator(work, 0, NullMove).GenerateMoves(moves, 0, 0);
    std::vector<Move> legal;
    for (int i = 0; i < n; ++i) {
        MoveWithUndo undo(work, moves[i]);
        work.MakeMove(undo);
        Color mover = work.OppositeSide();
        if (work.AttackerCount(work.KingSquare(mover), work.SideToMove()) == 0)
            legal.push_back(moves[i]);
        work.UndoMove(undo);
    }
    return legal;
}

std::string San(const Board& board, const Move& move)
{
    char text[SAN_BUFFER_SIZE];
    std::memset(text, '#', sizeof text);
    MoveToSan(board, move, text);
    EXPECT_NE(std::memchr(text, 0, sizeof text), nullptr) << "text overran its buffer";
    return text;
}

Move M(const char* from, const char* to, int promotion = Invalid) { return Move(Sq(from), Sq(to), promotion); }

// Every legal move of the position and of the positions below it, to
// `plies` more plies, reads back from its own text.
void CheckRoundTrip(Board& board, int plies, int& checked)
{
    for (const Move& move : LegalMoves(board)) {
        std::string text = San(board, move);
        ASSERT_LE(text.size(), 6u) << text;
        Move back = SanToMove(board, board.SideToMove(), text.c_str());
        ASSERT_EQ(back, move) << testboards::ToText(board) << " move " << move.Image() << " written "
                              << text;
        ++checked;
        if (plies > 0) {
            MoveWithUndo undo(board, move);
            board.MakeMove(undo);
            CheckRoundTrip(board, plies - 1, checked);
            board.UndoMove(undo);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

} // namespace

TEST(San, EveryMoveOfThePerftPositionsReadsBackFromItsText)
{
    const char* positions[] = {
        testboards::START,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        // Three queens and three knights on one square's lines, promotions
        // with and without capture, for the disambiguation of three or more.
        "1r2k3/2P5/8/8/2N1N3/Q4N2/8/Q1Q1K3 w - - 0 1",
    };
    int checked = 0;
    for (const char* text : positions) {
        Board board = FromText(text);
        CheckRoundTrip(board, 2, checked);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(checked, 100000);
}

TEST(San, WritesMoves)
{
    struct Case {
        const char* board;
        Move move;
        const char* text;
    } cases[] = {
        {testboards::START, M("e2", "e4"), "e4"},
        {testboards::START, M("g1", "f3"), "Nf3"},
        // Two knights reach d2: the file tells them apart.
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", M("b1", "d2"), "Nbd2"},
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", M("f3", "d2"), "Nfd2"},
        // Two rooks on one file: the rank does.
        {"4k3/8/8/8/8/R7/8/R3K3 w - - 0 1", M("a1", "a2"), "R1a2"},
        {"4k3/8/8/8/8/R7/8/R3K3 w - - 0 1", M("a3", "a2"), "R3a2"},
        // Three queens reach b2: a file or rank only where it is unique,
        // else the whole square.
        {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", M("a1", "b2"), "Qa1b2"},
        {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", M("c1", "b2"), "Qcb2"},
        {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", M("a3", "b2"), "Q3b2"},
        {"4k3/8/8/8/8/Q7/1p6/Q1Q1K3 w - - 0 1", M("a1", "b2"), "Qa1xb2"},
        // A pinned knight still calls for the hint.
        {"4k3/8/8/8/4b3/5N2/8/1N5K w - - 0 1", M("b1", "d2"), "Nbd2"},
        // Captures, en passant, promotions, castling; never a check sign.
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", M("e4", "d5"), "exd5"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", M("e5", "d6"), "exd6"},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", M("e7", "e8", Queen), "e8=Q"},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", M("e7", "d8", Knight), "exd8=N"},
        {"4k3/8/8/8/8/5p2/8/4K1N1 w - - 0 1", M("g1", "f3"), "Nxf3"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", M("e1", "g1"), "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", M("e8", "c8"), "O-O-O"},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", M("a1", "a8"), "Ra8"},
        {testboards::START, NullMove, ""},
    };
    for (const Case& c : cases) {
        Board board = FromText(c.board);
        EXPECT_EQ(San(board, c.move), c.text) << c.board << " " << c.move.Image();
    }
}

TEST(San, ReadsMovesAndRefusesWhatNamesNoSingleLegalMove)
{
    const Move null = NullMove;
    struct Case {
        const char* board;
        const char* text;
        Move expected;
    } cases[] = {
        {testboards::START, "e4", M("e2", "e4")},
        {testboards::START, "  Nf3", M("g1", "f3")},
        {testboards::START, "Nf3+", M("g1", "f3")}, // check signs are ignored
        {testboards::START, "Nxf3", M("g1", "f3")}, // the capture mark need not match
        {testboards::START, "Bc4", null},
        {testboards::START, "e5", null},
        {testboards::START, "1. e4", null},
        {testboards::START, "", null},
        {testboards::START, "Zf3", null},
        {testboards::START, "N", null},
        // Two knights reach d2.
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "Nd2", null},
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "Nbd2", M("b1", "d2")},
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "Nfd2", M("f3", "d2")},
        {"4k3/8/8/8/8/R7/8/R3K3 w - - 0 1", "R1a2", M("a1", "a2")},
        {"4k3/8/8/8/8/R7/8/R3K3 w - - 0 1", "Ra2", null},
        // Three queens: a whole start square reads too.
        {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "Qa1b2", M("a1", "b2")},
        {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "Qab2", null},
        {"4k3/8/8/8/8/Q7/1p6/Q1Q1K3 w - - 0 1", "Qa1xb2", M("a1", "b2")},
        // The pinned knight cannot go, so the text is not ambiguous.
        {"4k3/8/8/8/4b3/5N2/8/1N5K w - - 0 1", "Nd2", M("b1", "d2")},
        {"4k3/8/8/8/4b3/5N2/8/1N5K w - - 0 1", "Nfd2", null},
        // En passant only with the pawn that just advanced beside the capturer.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6", M("e5", "d6")},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "exd6", null},
        {"4k3/8/8/3p4/8/8/8/4K3 w - d6 0 1", "exd6", null},
        {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "exd3", M("e4", "d3")},
        // Castling, in either case, only where it is legal.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", M("e1", "g1")},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "o-o", M("e1", "g1")},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O-O", M("e1", "c1")},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "O-O", M("e8", "g8")},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O+", null},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", "O-O", null},
        {"r3k2r/8/8/8/4r3/8/8/R3K2R w KQkq - 0 1", "O-O", null}, // in check
        {"r3k2r/8/8/8/8/8/8/R3K1NR w KQkq - 0 1", "O-O", null},  // g1 occupied
        {"r3k2r/8/8/8/8/8/6r1/R3K2R w KQkq - 0 1", "O-O", null}, // g1 attacked
        // Promotions must say to what, and to a real promotion piece.
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=Q", M("e7", "e8", Queen)},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=N", M("e7", "e8", Knight)},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "exd8=R", M("e7", "d8", Rook)},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8", null},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=K", null},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=P", null},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=", null},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "Ke8=Q", null},
        {testboards::START, "e4=Q", null},
        // In check only the replies count.
        {"4k3/8/8/8/8/8/4r3/R3K3 w - - 0 1", "Ra8", null},
        {"4k3/8/8/8/8/8/4r3/R3K3 w - - 0 1", "Kxe2", M("e1", "e2")},
    };
    for (const Case& c : cases) {
        Board board = FromText(c.board);
        EXPECT_EQ(SanToMove(board, board.SideToMove(), c.text), c.expected) << c.board << " \"" << c.text << "\"";
    }
}

TEST(San, ParseMoveReadsCastlingWordsAndCoordinates)
{
    const Move null = NullMove;
    struct Case {
        const char* text;
        Color color;
        Move expected;
    } cases[] = {
        {"O-O", White, M("e1", "g1")},
        {"O-O", Black, M("e8", "g8")},
        {"O-O-O", White, M("e1", "c1")},
        {"O-O-O", Black, M("e8", "c8")},
        {"O-O ", White, null},
        {"o-o", White, null}, // SanToMove turns the word to upper case first
        {"e2-e4", White, M("e2", "e4")},
        {" e2e4", White, M("e2", "e4")},
        {"e4xd5", White, M("e4", "d5")},
        {"e7-e8=Q", White, M("e7", "e8", Queen)},
        {"e7-e8=K", White, null},
        {"i2-e4", White, null},
        {"e2-e9", White, null},
        {"e2", White, null},
        {"", White, null},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMove(c.text, c.color), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(ParseMove(nullptr, White), null);
    EXPECT_EQ(SanToMove(FromText(testboards::START), White, nullptr), null);
}

TEST(San, ArbitraryTextsGiveALegalMoveOrNone)
{
    // Saved games come from outside: whatever the text, the reader stays
    // inside it and names a legal move or none.
    const char alphabet[] = "abcdefghx12345678NBRQKPOo-=+ ";
    std::mt19937 random(20261219);
    for (const char* position : {testboards::START, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                                 "2kr4/4P3/8/3pP3/8/8/8/R3K2R w KQ d6 0 1"}) {
        Board board = FromText(position);
        std::vector<Move> legal = LegalMoves(board);
        for (int i = 0; i < 20000; ++i) {
            std::string text(random() % 9, ' ');
            for (char& c : text)
                c = alphabet[random() % (sizeof alphabet - 1)];
            Move move = SanToMove(board, board.SideToMove(), text.c_str());
            if (!move.IsNull()) {
                ASSERT_NE(std::find(legal.begin(), legal.end(), move), legal.end()) << '"' << text << '"';
            }
        }
    }
}

/*
 * Tests the opening-book writer, its checker and the reader by feeding the writer short texts and
 * looking at the books it builds. Text goes through ReadLines into a Bookwrit, Build turns that
 * into one byte vector for each colour, and the results are either read back as moves through Book
 * or handed to CheckBook along with the writer's own position list. Most expectations compare
 * strings such as "e4 7 d4 5", so both the order and the weights count. The damage test depends on
 * the byte layout of a book, and the last test needs the source tree on disk.
 */
#include "engine/Board.h"
#include "engine/BoardText.h"
#include "engine/Book.h"
#include "engine/BookCheck.h"
#include "engine/Bookwrit.h"
#include "engine/Hash.h"
#include "engine/San.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The name "lines" given here is the prefix the error messages carry, so a fault in the third line
// is expected as "lines:3: ...".
Bookwrit Read(const std::string& text)
{
    Bookwrit writer;
    std::istringstream in(text);
    writer.ReadLines(in, "lines");
    return writer;
}

// The board after a line of moves from the initial position.
Board Play(const std::string& line)
{
    Board board;
    std::istringstream in(line);
    std::string san;
    // Words are split on white space and each one is parsed as a move, so the line must be bare
    // SAN without move numbers.
    while (in >> san) {
        const Move m = SanToMove(board, board.SideToMove(), san.c_str());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
        // returning void and this one returns a board.
        EXPECT_FALSE(m.IsNull()) << san;
        board.MakeMove(DetailedMove(board, m));
    }
    return board;
}

// The book's moves of a position as "SAN weight" words, highest weight first.
std::string Listed(const std::vector<std::uint8_t>& white, const std::vector<std::uint8_t>& black, const Board& board)
{
    // The order of the arguments matters: White's book first, then Black's.
    const Book book(std::make_unique<BookReader>(BookBytes(white)), std::make_unique<BookReader>(BookBytes(black)));
    Move moves[64];
    int weights[64];
    const int n = book.GetBookMoves(board, moves, weights, 64);
    std::string out;
    char text[SAN_BUFFER_SIZE];
    for (int i = 0; i < n; ++i) {
        MoveToSan(board, moves[i], text);
        out += (i ? " " : "") + std::string(text) + " " + std::to_string(weights[i]);
    }
    return out;
}

// The entry count sits in header bytes 3 and 4, low byte first: 0x05 0x01 reads as 5 + 256 = 261.
int Entries(const std::vector<std::uint8_t>& book) { return book[3] | (book[4] << 8); }

} // namespace

TEST(Bookwrit, FaultyLinesAreReportedWithTheirLineAndAddNothing)
{
    struct Case {
        const char* line;
        const char* error; // part of the message
    };
    const Case cases[] = {
        {"0 e4 e5", "lines:3: a line starts with its weight"},
        {"10 e4 e5", "lines:3: a line starts with its weight"},
        {"e4 e5", "lines:3: a line starts with its weight"},
        {"5 @nowhere Nf3", "lines:3: unknown name @nowhere"},
        {"@name e4", "lines:3: a name is defined as @name = moves"},
        {"@c4 = d4", "lines:3: @c4 is already defined"},
        {"5 d4 d5 Ke3", "lines:3: move 3 \"Ke3\" is not one legal move"},
        {"5 Nc3 Nf6 Nf3 Nc6 Ne4 Nd4 Ng5", "\"Ng5\" is not one legal move"}, // ambiguous
        {"5 e4 e5 e8=Q", "move 3"},
    };
    for (const Case& c : cases) {
        const Bookwrit writer = Read(std::string("@c4 = c4\n3 @c4 c5\n") + c.line + "\n");
        ASSERT_EQ(writer.Errors().size(), 1u) << c.line;
        EXPECT_NE(writer.Errors()[0].find(c.error), std::string::npos) << writer.Errors()[0];
        // Defining a name does not count as a line; only "3 @c4 c5" does.
        EXPECT_EQ(writer.LineCount(), 1) << c.line;
        // Only the sound line's two moves are in the books.
        EXPECT_EQ(Entries(writer.Build(White)) + Entries(writer.Build(Black)), 2) << c.line;
    }
}

TEST(Bookwrit, SharedMovesKeepTheHighestWeight)
{
    // The four weighted lines mix named runs, move numbers and a needless check sign, all of which
    // must be accepted. 1. e4 occurs with weights 3, 7 and 2 and must end up with 7, neither their
    // sum 12 nor the last one read.
    const Bookwrit writer = Read("# comment line\n"
                                 "@open = 1. e4 e5   # a named run\n"
                                 "3 @open 2. Nf3 Nc6 3. Bc4\n"
                                 "7 @open Nf3 Nc6 Bb5\n"
                                 "2 1. e4 c5 2. Nf3+ d6\n"
                                 "5 d4\n");
    ASSERT_TRUE(writer.Errors().empty()) << writer.Errors()[0];
    EXPECT_EQ(writer.LineCount(), 4);
    const auto white = writer.Build(White), black = writer.Build(Black);
    EXPECT_EQ(Listed(white, black, Board()), "e4 7 d4 5");
    EXPECT_EQ(Listed(white, black, Play("e4")), "e5 7 c5 2");
    EXPECT_EQ(Listed(white, black, Play("e4 e5 Nf3 Nc6")), "Bb5 7 Bc4 3");
    EXPECT_EQ(Listed(white, black, Play("e4 c5 Nf3")), "d6 2");
    // The d4 line ends there, so Black has no reply to list.
    EXPECT_EQ(Listed(white, black, Play("d4")), "");
    EXPECT_TRUE(CheckBook(white, White, BOOK_BUCKETS, writer.Positions(White)).empty());
    EXPECT_TRUE(CheckBook(black, Black, BOOK_BUCKETS, writer.Positions(Black)).empty());
}

TEST(Bookwrit, TransposedPositionsShareTheirEntries)
{
    const Bookwrit writer = Read("5 d4 Nf6 c4 e6 Nc3\n"
                                 "4 c4 e6 d4 Nf6 Nf3\n");
    const auto white = writer.Build(White), black = writer.Build(Black);
    // Neither query follows the move order of a line in the text, so the moves are found by
    // position and not by path.
    EXPECT_EQ(Listed(white, black, Play("c4 Nf6 d4 e6")), "Nc3 5 Nf3 4");
    EXPECT_EQ(Listed(white, black, Play("d4 e6 c4 Nf6")), "Nc3 5 Nf3 4");
    EXPECT_EQ(writer.DroppedEntries(White), 0);
}

TEST(Bookwrit, BookMovesDoNotDependOnHowTheBoardGotThere)
{
    // After the queen takes on d5 White's e-pawn leaves a hole in the piece
    // list; whichever knight moves first drops into it, so the two move
    // orders give the same position with its knights in other slots, and a
    // board read from text has its pieces in square order.
    const Bookwrit writer = Read("5 e4 d5 exd5 Qxd5 Nf3 Qa5 Nc3 Nf6 Ne5\n"
                                 "4 e4 d5 exd5 Qxd5 Nc3 Qa5 Nf3 Nf6 d4\n");
    ASSERT_TRUE(writer.Errors().empty());
    EXPECT_EQ(writer.DroppedEntries(White), 0);
    const auto white = writer.Build(White), black = writer.Build(Black);
    Board fromText;
    std::istringstream text("rnb1kb1r/ppp1pppp/5n2/q7/8/2N2N2/PPPP1PPP/R1BQKB1R w KQkq - 0 1");
    text >> fromText;
    // Without this check a failed parse would show up below as a misleading move-list mismatch.
    ASSERT_FALSE(text.fail());
    for (const Board& board : {Play("e4 d5 exd5 Qxd5 Nf3 Qa5 Nc3 Nf6"), Play("e4 d5 exd5 Qxd5 Nc3 Qa5 Nf3 Nf6"), fromText})
        EXPECT_EQ(Listed(white, black, board), "Ne5 5 d4 4");
    // Both lines play Qxd5 here, with 5 and 4, and the higher weight stays.
    EXPECT_EQ(Listed(white, black, Play("e4 d5 exd5")), "Qxd5 5");
    EXPECT_TRUE(CheckBook(white, White, BOOK_BUCKETS, writer.Positions(White)).empty());
}

TEST(Bookwrit, MovesOfAPositionSeenWithOtherCastlingRightsAreLeftOut)
{
    // Both lines come back to the position after 3...Bc5; the knights' trip
    // keeps White's castling, the rooks' trip costs it. One position by its
    // hash, two move lists (with and without O-O first), so none of its three
    // moves has one index. The positions before it keep theirs.
    const Bookwrit writer = Read("5 e4 e5 Nf3 Nf6 Bc4 Bc5 Rf1 Rf8 Rh1 Rh8 d3\n"
                                 "4 e4 e5 Nf3 Nf6 Bc4 Bc5 Nc3 Nc6 Nb1 Nb8 d3\n");
    ASSERT_TRUE(writer.Errors().empty());
    // The three are Rf1, Nc3 and the d3 that both lines share.
    EXPECT_EQ(writer.DroppedEntries(White), 3);
    EXPECT_EQ(writer.DroppedEntries(Black), 0);
    const auto white = writer.Build(White), black = writer.Build(Black);
    EXPECT_EQ(Listed(white, black, Play("e4 e5 Nf3 Nf6 Bc4 Bc5")), "");
    // Here White still has its castling rights, yet the moves are gone as well: they are dropped
    // for the hash, not for one set of rights.
    EXPECT_EQ(Listed(white, black, Play("e4 e5 Nf3 Nf6 Bc4 Bc5 Nc3 Nc6 Nb1 Nb8")), "");
    EXPECT_EQ(Listed(white, black, Play("e4 e5 Nf3 Nf6")), "Bc4 5");
    EXPECT_TRUE(CheckBook(white, White, BOOK_BUCKETS, writer.Positions(White)).empty());
}

TEST(BookCheck, FindsEveryKindOfDamage)
{
    const Bookwrit writer = Read("5 e4 e5 Nf3 Nc6 Bb5 a6\n4 d4 d5 c4\n3 e4 c5\n");
    const std::vector<std::uint8_t> sound = writer.Build(White);
    const auto& positions = writer.Positions(White);
    ASSERT_TRUE(CheckBook(sound, White, BOOK_BUCKETS, positions).empty());
    // A book is the header, then a table of two-byte bucket heads, then the entries.
    const std::size_t entries = BOOK_HEADER_SIZE + 2 * BOOK_BUCKETS;
    const int head = BookHash(Board()) % BOOK_BUCKETS; // the initial position's chain
    // The bucket head is an entry index, low byte first, so it is scaled by the entry size to get
    // a byte offset.
    const std::size_t first = entries + BOOK_ENTRY_SIZE * (sound[BOOK_HEADER_SIZE + 2 * head] |
                                                           (sound[BOOK_HEADER_SIZE + 2 * head + 1] << 8));

    const std::size_t index = (first - entries) / BOOK_ENTRY_SIZE;
    // The entry's own index in the byte order of a link, so that writing it at offset 6 closes the
    // chain into a loop.
    const auto self = static_cast<std::uint8_t>(index & 0xFF), selfHigh = static_cast<std::uint8_t>(index >> 8);

    struct Case {
        const char* what;
        std::size_t offset;               // where the damage goes
        std::vector<std::uint8_t> bytes;  // what it writes there
        const char* fault;                // part of the report
    };
    // The offsets added to first show the entry layout: hash from byte 0, weight at 4, move index
    // at 5, link at 6. The initial position has 20 moves with indices 0 to 19, so 20 is the
    // smallest bad one. The bytes 0x00 0x40 make the link 0x4000, or 16384, far beyond this book's
    // few entries.
    const Case cases[] = {
        {"version", 0, {1}, "version 1"},
        {"bucket count", 1, {0xFE}, "buckets, not 511"},
        {"header padding", 6, {1}, "bytes 5 to 7"},
        {"move index past the moves", first + 5, {20}, "move index 20 of 20 moves"},
        {"hash of no position", first + 1, {0x55}, "no book position"},
        {"hash of the other side", first, {static_cast<std::uint8_t>(sound[first] | 1)}, "other side"},
        {"weight 0", first + 4, {0}, "weight 0"},
        {"weight 10", first + 4, {10}, "weight 10"},
        {"link to itself", first + 6, {self, selfHigh}, "reached a second time"},
        {"link past the entries", first + 6, {0x00, 0x40}, "not an entry index"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = sound;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(c.offset));
        const std::vector<std::string> faults = CheckBook(bad, White, BOOK_BUCKETS, positions);
        ASSERT_FALSE(faults.empty()) << c.what;
        // One damaged byte may cause several faults, so the expected text may be in any of them.
        bool found = false;
        for (const std::string& f : faults)
            found = found || f.find(c.fault) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << faults[0];
    }

    // A single byte past the last entry must be enough to be reported.
    std::vector<std::uint8_t> longer = sound;
    longer.push_back(0);
    EXPECT_FALSE(CheckBook(longer, White, BOOK_BUCKETS, positions).empty());
    // A position's entries in another bucket than its own.
    std::vector<std::uint8_t> moved = sound;
    // Both bytes of the two heads are exchanged, so the chain stays whole and only its bucket is
    // wrong.
    std::swap(moved[BOOK_HEADER_SIZE + 2 * head], moved[BOOK_HEADER_SIZE + 2 * (head + 1)]);
    std::swap(moved[BOOK_HEADER_SIZE + 2 * head + 1], moved[BOOK_HEADER_SIZE + 2 * (head + 1) + 1]);
    // Guards the set-up: if the neighbouring bucket were in use, the swap would misplace two
    // chains and the first fault might concern the other one.
    ASSERT_EQ(moved[BOOK_HEADER_SIZE + 2 * head], 0xFF) << "the next bucket was expected empty";
    const auto faults = CheckBook(moved, White, BOOK_BUCKETS, positions);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("belongs in bucket"), std::string::npos) << faults[0];
}

TEST(Bookwrit, TheOpeningLinesMakeTwoLargeSoundBooks)
{
    const char* root = std::getenv("CHESS_SOURCE_DIR");
    // Stops before a null pointer reaches std::string; the variable must name the root of the
    // source tree.
    ASSERT_NE(root, nullptr);
    std::ifstream in(std::string(root) + "/resources/books/openings.txt");
    ASSERT_TRUE(in);
    Bookwrit writer;
    const bool read = writer.ReadLines(in, "openings.txt");
    // Each error becomes its own failure before the ASSERT below ends the test, so one run lists
    // all the bad lines.
    for (const std::string& e : writer.Errors())
        ADD_FAILURE() << e;
    ASSERT_TRUE(read);
    for (Color side : {White, Black}) {
        const std::vector<std::uint8_t> book = writer.Build(side);
        EXPECT_GE(Entries(book), 3000) << "side " << side;
        const auto faults = CheckBook(book, side, BOOK_BUCKETS, writer.Positions(side));
        // gtest evaluates the streamed text only on failure, so faults[0] is not touched when the
        // list is empty.
        EXPECT_TRUE(faults.empty()) << faults[0];
    }
}

#include "engine/Board.h"
#include "engine/Book.h"
#include "engine/Hash.h"
#include "engine/Movegen.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Indexes of the initial position's moves in generator order.
constexpr int A2A3 = 0, C2C4 = 5, D2D4 = 7, E2E4 = 9, G1F3 = 19;

struct RawEntry {
    std::uint32_t hash;
    int weight;
    int moveIndex;
    int next;
};

// A book image written field by field, so that a test can damage any field.
struct RawBook {
    int version = 2;
    int buckets = BOOK_BUCKETS;
    std::vector<int> heads = std::vector<int>(BOOK_BUCKETS, BOOK_END);
    std::vector<RawEntry> entries;

    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> out;
        auto u16 = [&](int v) {
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
            out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        };
        out.push_back(static_cast<std::uint8_t>(version));
        u16(buckets);
        u16(static_cast<int>(entries.size()));
        out.insert(out.end(), 3, 0);
        for (int h : heads)
            u16(h);
        for (const RawEntry& e : entries) {
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<std::uint8_t>(e.hash >> (8 * i)));
            out.push_back(static_cast<std::uint8_t>(e.weight));
            out.push_back(static_cast<std::uint8_t>(e.moveIndex));
            u16(e.next);
        }
        return out;
    }
};

// One position's moves, (move index, weight) in chain order, in the bucket
// where a lookup looks for it.
RawBook BookOf(const Board& board, const std::vector<std::pair<int, int>>& moves)
{
    RawBook book;
    book.heads[BookHash(board) % BOOK_BUCKETS] = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int next = i + 1 < moves.size() ? static_cast<int>(i + 1) : BOOK_END;
        book.entries.push_back({board.HashCode(), moves[i].second, moves[i].first, next});
    }
    return book;
}

Board AfterE4()
{
    Board board;
    board.MakeMove(DetailedMove(board, Move(Square::Parse("e2"), Square::Parse("e4"), Invalid)));
    return board;
}

int g_messages = 0;
std::string g_lastMessage;
void CountMessage(const char* text)
{
    ++g_messages;
    g_lastMessage = text;
}

class BookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_messages = 0;
        SetBookMessage(CountMessage);
    }
    void TearDown() override
    {
        SetBookMessage(nullptr);
        SetBookSource(nullptr);
    }

    // A book over white's and black's images; the images must outlive it.
    static Book Make(const std::vector<std::uint8_t>& white, const std::vector<std::uint8_t>& black)
    {
        return Book(std::make_unique<BookReader>(BookBytes(white)), std::make_unique<BookReader>(BookBytes(black)));
    }
};

} // namespace

TEST_F(BookTest, ReaderOpensOnlyWholeConsistentImages)
{
    const Board initial;
    const RawBook good = BookOf(initial, {{E2E4, 5}, {D2D4, 4}});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool open;
        int messages;
    };
    std::vector<Case> cases;
    cases.push_back({"sound", good.Bytes(), true, 0});
    RawBook v1 = good;
    v1.version = 1;
    cases.push_back({"version 1", v1.Bytes(), false, 1});
    RawBook noBuckets = good;
    noBuckets.buckets = 0;
    noBuckets.heads.clear();
    cases.push_back({"no buckets", noBuckets.Bytes(), false, 0});
    std::vector<std::uint8_t> shortImage = good.Bytes();
    shortImage.pop_back();
    cases.push_back({"one byte short", shortImage, false, 0});
    std::vector<std::uint8_t> longImage = good.Bytes();
    longImage.push_back(0);
    cases.push_back({"one byte long", longImage, false, 0});
    cases.push_back({"shorter than the header", {2, 1, 0}, false, 0});
    RawBook badHead = good;
    badHead.heads[7] = 2; // two entries: 2 is no entry index
    cases.push_back({"chain head past the entries", badHead.Bytes(), false, 0});
    cases.push_back({"empty", {}, false, 0});

    for (const Case& c : cases) {
        g_messages = 0;
        const BookReader reader{BookBytes(c.bytes)};
        EXPECT_EQ(reader.IsOpen(), c.open) << c.what;
        EXPECT_EQ(g_messages, c.messages) << c.what;
        const Book book = Make(c.bytes, {});
        EXPECT_EQ(book.Lookup(initial).IsNull(), !c.open) << c.what;
    }
    EXPECT_STREQ(g_lastMessage.c_str(), BOOK_VERSION_MESSAGE);
}

TEST_F(BookTest, NamedReaderUsesTheBookSourceAndMissingBooksStaySilent)
{
    static const std::vector<std::uint8_t> white = BookOf(Board(), {{E2E4, 1}}).Bytes();
    SetBookSource([](const char* name) -> std::optional<BookBytes> {
        if (std::strcmp(name, "BOOKW") == 0)
            return BookBytes(white);
        return std::nullopt;
    });
    EXPECT_TRUE(BookReader("BOOKW").IsOpen());
    EXPECT_FALSE(BookReader("BOOKB").IsOpen());
    const Book book;
    EXPECT_EQ(book.Lookup(Board()), Move(Square::Parse("e2"), Square::Parse("e4"), Invalid));
    EXPECT_TRUE(book.Lookup(AfterE4()).IsNull());
    EXPECT_EQ(g_messages, 0);
}

TEST_F(BookTest, EachSideReadsOnlyItsOwnBook)
{
    const Board initial;
    // The Black book holds the initial position's hash: still no move for
    // White, who reads only the White book.
    const std::vector<std::uint8_t> black = BookOf(initial, {{E2E4, 9}}).Bytes();
    const Book book = Make({}, black);
    EXPECT_TRUE(book.Lookup(initial).IsNull());
    Move moves[8];
    EXPECT_EQ(book.GetBookMoves(initial, moves, 8), 0);
}

TEST_F(BookTest, WeightedChoiceFollowsThePerCandidateDraws)
{
    const Board initial;
    const std::vector<std::uint8_t> white = BookOf(initial, {{E2E4, 1}, {D2D4, 1}, {C2C4, 1}}).Bytes();
    const Book book = Make(white, {});
    SeedRandom(2024);
    constexpr int DRAWS = 90000;
    int e4 = 0, d4 = 0, c4 = 0, none = 0;
    for (int i = 0; i < DRAWS; ++i) {
        const Move m = book.Lookup(initial);
        if (m.IsNull())
            ++none;
        else if (m.DestSquare() == Square::Parse("e4"))
            ++e4;
        else if (m.DestSquare() == Square::Parse("d4"))
            ++d4;
        else if (m.DestSquare() == Square::Parse("c4"))
            ++c4;
    }
    // The first candidate wins a third of the draws, the second two thirds
    // of the rest (4/9), the third takes what is left (2/9).
    EXPECT_NEAR(e4 / double(DRAWS), 1.0 / 3, 0.01);
    EXPECT_NEAR(d4 / double(DRAWS), 4.0 / 9, 0.01);
    EXPECT_NEAR(c4 / double(DRAWS), 2.0 / 9, 0.01);
    EXPECT_LT(none, 20); // only a top draw for the last candidate misses
    EXPECT_EQ(e4 + d4 + c4 + none, DRAWS);
}

TEST_F(BookTest, SameSeedGivesTheSameChoices)
{
    const Board initial;
    const std::vector<std::uint8_t> white = BookOf(initial, {{E2E4, 3}, {D2D4, 2}, {G1F3, 1}}).Bytes();
    const Book book = Make(white, {});
    std::vector<Move> first;
    SeedRandom(77);
    for (int i = 0; i < 50; ++i)
        first.push_back(book.Lookup(initial));
    SeedRandom(77);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(book.Lookup(initial), first[i]);
}

TEST_F(BookTest, OnlyPlayableEntriesAreChosenOrListed)
{
    const Board initial;
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> entries;
        std::vector<int> listed; // move indexes, highest weight first
    };
    const Case cases[] = {
        {"weight 0 only", {{E2E4, 0}, {D2D4, 0}}, {}},
        {"weight 0 beside a weighted move", {{E2E4, 0}, {D2D4, 2}}, {D2D4}},
        {"index past the move count", {{20, 9}, {200, 9}, {D2D4, 1}}, {D2D4}},
        {"listed by weight", {{A2A3, 1}, {E2E4, 7}, {G1F3, 3}, {D2D4, 7}}, {E2E4, D2D4, G1F3, A2A3}},
    };
    Move generated[256];
    MoveGenerator(initial, 0, NullMove).GenerateMoves(generated, 0, 1);
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> white = BookOf(initial, c.entries).Bytes();
        const Book book = Make(white, {});
        Move moves[8];
        const int n = book.GetBookMoves(initial, moves, 8);
        ASSERT_EQ(n, static_cast<int>(c.listed.size())) << c.what;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(moves[i], generated[c.listed[i]]) << c.what << " #" << i;
        for (int i = 0; i < 200; ++i) {
            const Move m = book.Lookup(initial);
            if (c.listed.empty()) {
                ASSERT_TRUE(m.IsNull()) << c.what;
            } else if (!m.IsNull()) {
                ASSERT_NE(std::find(moves, moves + n, m), moves + n) << c.what;
            }
        }
    }
}

TEST_F(BookTest, GetBookMovesKeepsToTheRoomGiven)
{
    const Board initial;
    const std::vector<std::uint8_t> white = BookOf(initial, {{A2A3, 1}, {E2E4, 7}, {G1F3, 3}, {D2D4, 5}}).Bytes();
    const Book book = Make(white, {});
    Move moves[2];
    int weights[2];
    ASSERT_EQ(book.GetBookMoves(initial, moves, weights, 2), 2);
    EXPECT_EQ(weights[0], 7);
    EXPECT_EQ(weights[1], 5);
}

TEST_F(BookTest, DamagedChainsEndTheWalk)
{
    const Board initial;
    const int bucket = BookHash(initial) % BOOK_BUCKETS;
    // Entry 1 links back to entry 0: the walk stops after N links.
    RawBook cycle;
    cycle.heads[bucket] = 0;
    cycle.entries = {{initial.HashCode(), 0, E2E4, 1}, {initial.HashCode() ^ 2, 3, D2D4, 0}};
    // A link that is neither an entry nor the end mark ends the chain.
    RawBook broken = BookOf(initial, {{E2E4, 4}});
    broken.entries[0].next = 5;
    const std::vector<std::uint8_t> cycleBytes = cycle.Bytes(), brokenBytes = broken.Bytes();

    EXPECT_TRUE(Make(cycleBytes, {}).Lookup(initial).IsNull());
    Move moves[8];
    EXPECT_EQ(Make(cycleBytes, {}).GetBookMoves(initial, moves, 8), 0);
    const Book book = Make(brokenBytes, {});
    EXPECT_EQ(book.GetBookMoves(initial, moves, 8), 1);
    EXPECT_EQ(moves[0], Move(Square::Parse("e2"), Square::Parse("e4"), Invalid));
}

TEST_F(BookTest, ChainsHoldOtherPositionsApartByHash)
{
    const Board initial;
    const Board afterE4 = AfterE4();
    // Both positions in one chain of the Black book; only the matching
    // hash's moves are listed (Black's index 1 after e4 is b8-c6).
    RawBook black;
    black.heads[BookHash(afterE4) % BOOK_BUCKETS] = 0;
    black.entries = {{initial.HashCode() | 1, 9, 0, 1}, {afterE4.HashCode(), 6, 1, 2}, {0x12345679, 9, 3, BOOK_END}};
    const std::vector<std::uint8_t> bytes = black.Bytes();
    const Book book = Make({}, bytes);
    Move moves[8];
    ASSERT_EQ(book.GetBookMoves(afterE4, moves, 8), 1);
    EXPECT_EQ(moves[0], Move(Square::Parse("b8"), Square::Parse("c6"), Invalid));
}

TEST_F(BookTest, DamagedImagesAreReadSafely)
{
    // A sound book of a few positions, then byte damage anywhere: the reader
    // refuses what does not fit together, and lookups in what it opens stay
    // inside the image and give legal moves or none.
    const Board initial;
    const Board afterE4 = AfterE4();
    RawBook white = BookOf(initial, {{E2E4, 5}, {D2D4, 4}, {G1F3, 3}});
    const std::vector<std::uint8_t> sound = white.Bytes();
    SeedRandom(99);
    int opened = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> bad = sound;
        // Mostly the entries, sometimes anywhere (the chain heads fill most
        // of the image), now and then a cut.
        const std::size_t entries = BOOK_HEADER_SIZE + 2 * BOOK_BUCKETS;
        const bool anywhere = Random() % 4 == 0;
        const int hits = 1 + Random() % 4;
        for (int h = 0; h < hits; ++h) {
            const std::size_t at = anywhere ? static_cast<std::size_t>(Random()) % bad.size()
                                            : entries + static_cast<std::size_t>(Random()) % (bad.size() - entries);
            bad[at] = static_cast<std::uint8_t>(Random());
        }
        if (Random() % 16 == 0)
            bad.resize(static_cast<std::size_t>(Random()) % bad.size());
        const Book book = Make(bad, bad);
        opened += BookReader(BookBytes(bad)).IsOpen() ? 1 : 0;
        for (const Board& board : {initial, afterE4}) {
            const Move m = book.Lookup(board);
            if (!m.IsNull()) {
                ASSERT_TRUE(LeavesKingSafe(board, m));
            }
            Move moves[8];
            const int n = book.GetBookMoves(board, moves, 8);
            ASSERT_GE(n, 0);
            ASSERT_LE(n, 8);
        }
    }
    EXPECT_GT(opened, 0); // damage to the entries alone still opens
}

// Board slots: the bytes of a slot value, the title line, the board text
// read back, and the settings values behind the slot dialogs.

#include "game/BoardSlot.h"

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "platform/store/Registry.h"
#include "tests/game/BoardTextSupport.h"
#include "tests/platform/store/TempConfigHome.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A board is turned into a slot value, which is a title line followed by a line of board text, and
// read back, with positions compared as text through Fen. The encoding tests fix the exact bytes
// and the size limit. The decoding tests show that a refused value leaves the target board
// unchanged. The last two tests go through a registry and cover the stored bytes and the flag
// behind the save button. Bytes joins the two halves, since the encoder fills a string and the
// decoder takes a byte vector.
std::vector<BYTE> Bytes(const std::string& s) { return std::vector<BYTE>(s.begin(), s.end()); }

using boardtext::Fen;
using boardtext::FromFen;

TEST(BoardSlotTest, TitleAndInitialPositionMakeSixtyFiveBytes)
{
    Board board;
    board.Reset();
    std::string value;
    ASSERT_TRUE(EncodeBoardSlot("My slot", board, value));
    EXPECT_EQ(value, "My slot\nrnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n");
    // The title takes 7 bytes and its line break 1, the board text 56 and its line break 1: 65 in
    // all.
    EXPECT_EQ(value.size(), 65u);
    EXPECT_EQ(SlotTitleOf(Bytes(value)), "My slot");
    EXPECT_EQ(SlotValueName("board", 3), "board3");
    EXPECT_EQ(SlotValueName("game", 0), "game0");
}

TEST(BoardSlotTest, TitlesStayOneLine)
{
    Board board;
    board.Reset();
    std::string value;
    // Each control character becomes one blank, so the \r\t pair gives two. A break kept in the
    // title would end the title line early and push its rest into the board text.
    ASSERT_TRUE(EncodeBoardSlot("two\nlines\r\tand a tab", board, value));
    EXPECT_EQ(SlotTitleOf(Bytes(value)), "two lines  and a tab");
    // Blanks and Windows-1251 letters are the title's own.
    EXPECT_EQ(SlotTitleLine("  \xcf\xee\xe7\xe8\xf6\xe8\xff 1 "), "  \xcf\xee\xe7\xe8\xf6\xe8\xff 1 ");
    Board back;
    EXPECT_TRUE(DecodeBoardSlot(Bytes(value), back));
    EXPECT_EQ(Fen(back), Fen(board));
}

TEST(BoardSlotTest, PositionsReadBackWithSideCastlingAndEnPassant)
{
    // The set covers both sides to move, en passant squares on d6 and e3, no castling rights at
    // all, and mixed rights such as Qk, where each side has kept a different wing.
    const char* positions[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w Kq d6 0 1",
        "4k3/8/8/8/8/8/8/4K3 b - - 0 1",
        "r3k2r/8/8/8/4Pp2/8/8/R3K2R b Qk e3 0 1",
    };
    for (const char* fen : positions) {
        const Board board = FromFen(fen);
        std::string value;
        ASSERT_TRUE(EncodeBoardSlot("slot with blanks", board, value)) << fen;
        Board back;
        // Starting from an empty board means that whatever matches below came out of the slot
        // bytes.
        back.MakeEmpty();
        ASSERT_TRUE(DecodeBoardSlot(Bytes(value), back)) << fen;
        EXPECT_EQ(Fen(back), fen);
        EXPECT_EQ(back.SideToMove(), board.SideToMove());
        // The hash is compared besides the text, so a key that did not follow the decoded position
        // would show even when the printed line is right.
        EXPECT_EQ(back.HashCode(), board.HashCode()) << fen;
    }
}

TEST(BoardSlotTest, BadBoardTextLeavesTheBoardAsItWas)
{
    const char* values[] = {
        "",                                                   // no title line
        "only a title",                                       // no line break
        "t\n",                                                // no board
        "t\nrnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1\n", // no side
        "t\nrnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n", // no piece letter
        "t\nPnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1\n",     // a pawn on the last rank
        "t\nkk6/8/8/8/8/8/8/K7 w - - 0 1\n",                               // two kings
        "t\n4k3/8/8/8/8/8/4R3/4K3 w - - 0 1\n",                           // the side not to move in check
    };
    for (const char* v : values) {
        Board board;
        board.Reset();
        // The text is taken before decoding, because a refusal has to leave the caller's position
        // in place and not a half-read one.
        const std::string before = Fen(board);
        EXPECT_FALSE(DecodeBoardSlot(Bytes(v), board)) << v;
        EXPECT_EQ(Fen(board), before) << v;
    }
}

TEST(BoardSlotTest, DamagedSlotBytesNeverBreakTheReader)
{
    Board reference;
    reference.Reset();
    std::string good;
    ASSERT_TRUE(EncodeBoardSlot("fuzz", reference, good));
    // The fixed seed repeats the same damage on each run of a build, so a failing round can be
    // reproduced.
    std::mt19937 random(1234);
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = good;
        const int changes = 1 + static_cast<int>(random() % 6);
        for (int c = 0; c < changes; ++c) {
            // The modulo needs a string that is not empty. The good value has 62 bytes and a round
            // erases at most 6, so at least 56 remain.
            const std::size_t at = random() % damaged.size();
            switch (random() % 3) {
            case 0: damaged[at] = static_cast<char>(random() % 256); break;
            case 1: damaged.erase(at, 1); break;
            default: damaged.insert(at, 1 + random() % 200, static_cast<char>(random() % 256)); break;
            }
        }
        Board board;
        board.Reset();
        const std::string before = Fen(board);
        // Both results are allowed, since damage inside the title can leave a valid slot. A
        // refusal must keep the old position, and an accepted position must survive being written
        // and read once more.
        if (!DecodeBoardSlot(Bytes(damaged), board))
            EXPECT_EQ(Fen(board), before);
        else
            EXPECT_EQ(Fen(FromFen(Fen(board))), Fen(board)); // a position the reader accepts again
    }
}

TEST(BoardSlotTest, ValueBeyondTheLimitIsRefused)
{
    Board board;
    board.Reset();
    std::string value = "kept";
    // 10000 bytes in all still fit: the board line is 57 of them.
    ASSERT_TRUE(EncodeBoardSlot(std::string(10000 - 57 - 1, 'x'), board, value));
    // 9942 title bytes, 1 line break and the 57 bytes of the board line make exactly 10000, so the
    // limit itself is still accepted.
    EXPECT_EQ(value.size(), SLOT_VALUE_LIMIT);
    value = "kept";
    // One more title byte gives 10001. The encoder must then return false without touching the
    // output string.
    EXPECT_FALSE(EncodeBoardSlot(std::string(10000 - 57, 'x'), board, value));
    EXPECT_EQ(value, "kept");
}

class SlotStoreTest : public TempConfigHome {
protected:
    void SetUp() override
    {
        // The base class goes first, so that its set-up is in place when the registry is opened.
        TempConfigHome::SetUp();
        m_registry.Open("Software\\Tolvane\\Chess 2.5");
    }
    CRegistry m_registry;
};

TEST_F(SlotStoreTest, SlotValuesAreExactBytesAndMissingOnesAreEmpty)
{
    EXPECT_TRUE(ReadSlotValue(m_registry, "board", 2).empty());
    // The explicit length keeps the zero byte and what follows it; built from the bare literal,
    // the string would end after "a".
    ASSERT_TRUE(WriteSlotValue(m_registry, "board", 2, std::string("a\0b\n", 4)));
    EXPECT_EQ(ReadSlotValue(m_registry, "board", 2), Bytes(std::string("a\0b\n", 4)));
    EXPECT_TRUE(ReadSlotValue(m_registry, "game", 2).empty());
    m_registry.SetString("board4", "a string, not bytes");
    EXPECT_TRUE(ReadSlotValue(m_registry, "board4", 0).empty());
}

TEST_F(SlotStoreTest, SaveButtonOpensTheEditorUntilSlotsAreChosen)
{
    EXPECT_FALSE(SaveOpensSlotDialog(m_registry));
    SetSaveOpensSlotDialog(m_registry, TRUE);
    EXPECT_TRUE(SaveOpensSlotDialog(m_registry));
    // -1 is neither of the stored states, so a value that was not written cannot pass for 0 or 1.
    int stored = -1;
    m_registry.GetInt("positioncentr", &stored, -1);
    EXPECT_EQ(stored, 1);
    SetSaveOpensSlotDialog(m_registry, FALSE);
    EXPECT_FALSE(SaveOpensSlotDialog(m_registry));
    // Reading treats the setting as a flag: 7 counts as on, just like the 1 that the setter
    // writes.
    m_registry.SetInt("positioncentr", 7);
    EXPECT_TRUE(SaveOpensSlotDialog(m_registry));
}

} // namespace

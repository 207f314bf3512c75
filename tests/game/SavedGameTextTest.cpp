// The text of saved-game slots: what is written for a game and what a
// reader takes back from it.

#include "game/SavedGameText.h"

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "tests/game/BoardTextSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using boardtext::FromFen;
using boardtext::Initial;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The text after the title line, as the loader reads it.
std::string AfterTitle(const std::string& text) { return text.substr(text.find('\n') + 1); }

const SavedGameDate MARCH_5_2026{2026, 3, 5};

TEST(SavedGameTextTest, ShortGameWithTheEngineAsBlack)
{
    const std::string text =
        WriteSavedGame("T", Black, MARCH_5_2026, Initial(), {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"});
    EXPECT_EQ(text, "T\n[Event \"?\"]\n[Site \"?\"]\n[Date \"2026.03.05\"]\n[Round \"nil\"]\n[White \"?\"]\n"
                    "[Black \"Kovrin 1.2a\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6\n");
    const SavedGameReading reading = ReadSavedGame(AfterTitle(text));
    EXPECT_EQ(reading.fen, "");
    EXPECT_EQ(reading.tokens, (std::vector<std::string>{"e4", "e5", "Nf3", "Nc6", "Bb5", "a6"}));
}

TEST(SavedGameTextTest, EngineAsWhiteAndAnEmptyGame)
{
    const std::vector<std::string> lines = Lines(WriteSavedGame("two\nlines", White, {2025, 12, 31}, Initial(), {}));
    const std::vector<std::string> expected = {"two lines",          "[Event \"?\"]",         "[Site \"?\"]",
                                               "[Date \"2025.12.31\"]", "[Round \"nil\"]",       "[White \"Kovrin 1.2a\"]",
                                               "[Black \"?\"]",      "[Result \"*\"]",        ""};
    EXPECT_EQ(lines, expected);
}

TEST(SavedGameTextTest, LongGamesWrapBeforeSeventyCharactersAndReadBack)
{
    // Eighty half-moves of every length a move text has.
    const char* texts[] = {"e4", "Nf3", "exd5", "Nbd7", "O-O", "e8=Q", "Qa1b2", "O-O-O", "bxa8=N"};
    std::vector<std::string> moves;
    for (int i = 0; i < 80; ++i)
        moves.emplace_back(texts[(i * 7) % 9]);
    const std::string text = WriteSavedGame("long", Black, MARCH_5_2026, Initial(), moves);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GT(lines.size(), 12u);
    std::string joined;
    // The title, seven tags and an empty line come first.
    for (std::size_t i = 9; i < lines.size(); ++i) {
        EXPECT_LT(lines[i].size(), 70u) << lines[i];
        EXPECT_FALSE(lines[i].empty());
        EXPECT_NE(lines[i].back(), ' ');
        // A line never starts with Black's move alone when the number could
        // have gone with the line before, nor breaks a number from its move.
        EXPECT_NE(lines[i].substr(lines[i].size() - 1), ".");
        joined += (joined.empty() ? "" : " ") + lines[i];
    }
    EXPECT_EQ(joined.substr(0, 24), "1. e4 O-O-O 2. e8=Q Nbd7");
    // A line was written out only when its next token would not fit.
    for (std::size_t i = 9; i + 1 < lines.size(); ++i) {
        const std::string& next = lines[i + 1];
        const std::size_t blank = next.find(' ');
        const bool numbered = next[0] >= '0' && next[0] <= '9';
        const std::string token = next.substr(0, numbered ? next.find(' ', blank + 1) : blank);
        EXPECT_GE(lines[i].size() + token.size() + 1, 70u) << lines[i] << " | " << token;
    }
    EXPECT_EQ(ReadSavedGame(AfterTitle(text)).tokens, moves);
}

TEST(SavedGameTextTest, GameFromAnotherPositionCarriesItsBoardText)
{
    const struct {
        const char* fen;
        std::vector<std::string> moves;
        const char* movetext;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", {"O-O", "Kd7", "Rd1"}, "1. O-O Kd7 2. Rd1"},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", {"e5", "Nf3", "Nc6"}, "1... e5 2. Nf3 Nc6"},
    };
    for (const auto& c : cases) {
        const std::string text = WriteSavedGame("set up", Black, MARCH_5_2026, FromFen(c.fen), c.moves);
        const std::vector<std::string> lines = Lines(text);
        ASSERT_EQ(lines.size(), 12u) << text;
        EXPECT_EQ(lines[8], "[SetUp \"1\"]");
        EXPECT_EQ(lines[9], std::string("[FEN \"") + c.fen + "\"]");
        EXPECT_EQ(lines[10], "");
        EXPECT_EQ(lines[11], c.movetext);
        const SavedGameReading reading = ReadSavedGame(AfterTitle(text));
        EXPECT_EQ(reading.fen, c.fen);
        EXPECT_EQ(reading.tokens, c.moves);
    }
}

TEST(SavedGameTextTest, ReaderSkipsTagsNumbersAndResults)
{
    const struct {
        const char* text;
        const char* fen;
        std::vector<std::string> tokens;
    } cases[] = {
        // Unknown tags, a tag with a '1' inside, comments of the header kind.
        {"[Event \"Club 1\"]\n[Annotator \"x\"]\n\n1. d4 d5 2. c4 1-0\n", "", {"d4", "d5", "c4"}},
        // Without any tag or line break.
        {"1. e4 e5", "", {"e4", "e5"}},
        // Check signs and long tokens: at most 19 characters make one token.
        {"1. Qh5+ Nc6 2. abcdefghijklmnopqrstuvwxyz", "", {"Qh5+", "Nc6", "abcdefghijklmnopqrs", "tuvwxyz"}},
        // A FEN tag is taken even when SetUp is missing.
        {"[FEN \"8/8/8/8/8/8/8/K6k w - - 0 1\"]\n\n1. Ka2\n", "8/8/8/8/8/8/8/K6k w - - 0 1", {"Ka2"}},
        // Nothing at all.
        {"", "", {}},
    };
    for (const auto& c : cases) {
        const SavedGameReading reading = ReadSavedGame(c.text);
        EXPECT_EQ(reading.fen, c.fen) << c.text;
        EXPECT_EQ(reading.tokens, c.tokens) << c.text;
    }
}

TEST(SavedGameTextTest, OverlongTagEndsTheTagsEarly)
{
    // 254 characters and the bracket are still a tag; one more is not, and
    // what follows the first 255 characters is movetext.
    const std::string fits = "[" + std::string(254, 'a') + "]\n1. e4";
    EXPECT_EQ(ReadSavedGame(fits).tokens, (std::vector<std::string>{"e4"}));
    const std::string tooLong = "[" + std::string(255, 'a') + "Nf3]\n[FEN \"8/8/8/8/8/8/8/K6k w - - 0 1\"]\n1. e4";
    const SavedGameReading reading = ReadSavedGame(tooLong);
    EXPECT_EQ(reading.fen, "");
    ASSERT_FALSE(reading.tokens.empty());
    EXPECT_EQ(reading.tokens[0], "Nf3]");
}

} // namespace

/*
 * Writes a game as tagged text with numbered moves, and reads such text back into a board text and
 * move tokens. WriteSavedGame builds the whole string in memory, title line included, while
 * ReadSavedGame expects the text after that line. The reader makes one forward pass with a single
 * position, first over the tags and then over the moves. It does not check that the tokens are
 * legal moves.
 */
#include "game/SavedGameText.h"

#include "engine/Board.h"
#include "engine/BoardText.h"
#include "game/BoardSlot.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <sstream>

namespace {

constexpr const char* ENGINE_NAME = "Kovrin 1.2a";
// A movetext line is written out before it would reach this length.
constexpr std::size_t LINE_LIMIT = 70;
constexpr std::size_t TAG_LIMIT = 255;
constexpr std::size_t TOKEN_LIMIT = 19;

std::string BoardText(const Board& board)
{
    std::ostringstream text;
    text << board;
    std::string line = text.str();
    // Trailing line ends are cut so that the board text fits inside the quotes of a one-line FEN
    // tag.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The value of a tag's text ("FEN \"...\"") when its name is name.
bool TagValue(const std::string& tag, const char* name, std::string& value)
{
    const std::size_t nameLength = std::char_traits<char>::length(name);
    // The blank after the name is required, so a tag such as "FENX" does not pass for "FEN".
    if (tag.compare(0, nameLength, name) != 0 || tag.size() <= nameLength || !IsSpace(tag[nameLength]))
        return false;
    const std::size_t open = tag.find('"', nameLength);
    const std::size_t close = tag.rfind('"');
    // With a single quote mark both searches find the same place, and there is no value to take.
    if (open == std::string::npos || close == open)
        return false;
    value = tag.substr(open + 1, close - open - 1);
    return true;
}

} // namespace

SavedGameDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string WriteSavedGame(const CString& title, Color engineColour, const SavedGameDate& date, const Board& start,
                           const std::vector<std::string>& moves)
{
    char dateText[40];
    std::snprintf(dateText, sizeof dateText, "%d.%02d.%02d", date.year, date.month, date.day);
    const bool engineWhite = engineColour == White;
    std::string text = SlotTitleLine(title).Str() + "\n";
    text += "[Event \"?\"]\n[Site \"?\"]\n";
    text += std::string("[Date \"") + dateText + "\"]\n";
    text += "[Round \"nil\"]\n";
    text += std::string("[White \"") + (engineWhite ? ENGINE_NAME : "?") + "\"]\n";
    text += std::string("[Black \"") + (engineWhite ? "?" : ENGINE_NAME) + "\"]\n";
    text += "[Result \"*\"]\n";
    Board initial;
    initial.Reset();
    const std::string startText = BoardText(start);
    // The start is compared as text with a freshly reset board; only a different one needs the two
    // extra tags.
    if (startText != BoardText(initial))
        text += "[SetUp \"1\"]\n[FEN \"" + startText + "\"]\n";
    text += "\n";

    // Half-move p counts from White's first move of the numbering, so a game
    // that Black begins starts at p = 1.
    const int first = start.SideToMove() == White ? 0 : 1;
    std::string line;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // When White begins, move i = 2 has p = 2 and gets "2. "; when Black begins, i = 0 has p =
        // 1 and gets "1... ", and i = 1 has p = 2 and gets "2. ".
        const int p = first + static_cast<int>(i);
        std::string token;
        if (p % 2 == 0)
            token = std::to_string(p / 2 + 1) + ". " + moves[i];
        else if (i == 0)
            token = "1... " + moves[i];
        else
            token = moves[i];
        // The 1 is the joining blank: 60 characters plus a token of 9 make 70 and start a new
        // line, a token of 8 makes 69 and still fits. Number and move form one token, so they are
        // never parted.
        if (!line.empty() && line.size() + token.size() + 1 >= LINE_LIMIT) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + token;
    }
    if (!line.empty())
        text += line + "\n";
    return text;
}

SavedGameReading ReadSavedGame(const std::string& afterTitle)
{
    SavedGameReading reading;
    const std::string& s = afterTitle;
    std::size_t at = 0;

    // Tags: '[' to ']'; a '1' begins the movetext; anything else is passed over.
    while (at < s.size()) {
        // Only a '1' outside brackets counts here, since a closed tag is jumped over whole, as
        // with [SetUp "1"].
        const char c = s[at];
        if (c == '1')
            break;
        ++at;
        if (c != '[')
            continue;
        const std::size_t close = s.find(']', at);
        if (close == std::string::npos || close - at >= TAG_LIMIT) {
            at += std::min(TAG_LIMIT, s.size() - at);
            break;
        }
        std::string fen;
        // A later FEN tag with a value replaces an earlier one.
        if (TagValue(s.substr(at, close - at), "FEN", fen))
            reading.fen = fen;
        at = close + 1;
    }

    // Moves: each token starts at a letter and runs to the next blank.
    for (;;) {
        while (at < s.size() && !IsLetter(s[at]))
            ++at;
        std::string token;
        // A longer run is cut at the limit, and what remains is searched for the next letter like
        // any other text.
        while (at < s.size() && !IsSpace(s[at]) && token.size() < TOKEN_LIMIT)
            token += s[at++];
        // The first loop stops at a letter or at the end, so an empty token means the text is used
        // up.
        if (token.empty())
            break;
        reading.tokens.push_back(token);
    }
    return reading;
}

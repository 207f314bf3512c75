#pragma once

#include "engine/Color.h"
#include "platform/base/CString.h"

#include <string>
#include <vector>

class Board;

// The text of a saved-game slot, close to the Portable Game Notation: the
// slot's title line, the tag lines, an empty line and the movetext, every
// line ended by "\n":
//
//   My game
//   [Event "?"]
//   [Site "?"]
//   [Date "2026.03.05"]
//   [Round "nil"]
//   [White "?"]
//   [Black "Kovrin 1.2a"]
//   [Result "*"]
//   [SetUp "1"]                    only for a game that did not start
//   [FEN "<board text>"]           from the initial position
//
//   1. e4 e5 2. Nf3 Nc6 3. Bb5 a6
//
// The engine's side carries its name. A move number stands before every
// White move ("1... e5" opens a game that Black begins); no movetext line
// is longer than 69 characters; no result token follows the moves.

struct SavedGameDate {
    int year = 0;   // four digits
    int month = 0;  // 1-12
    int day = 0;    // 1-31
};

// The local date of today.
SavedGameDate Today();

// moves are the standard algebraic texts of the game's moves from start.
std::string WriteSavedGame(const CString& title, Color engineColour, const SavedGameDate& date, const Board& start,
                           const std::vector<std::string>& moves);

// What a reader takes from the text after the title line: the board text of
// a FEN tag (empty without one; the game then starts from the initial
// position) and the move tokens. Tags it does not know are skipped; a tag of
// more than 255 characters ends the tags early, and the rest of it is read
// as movetext. A move token is a run of at most 19 characters that begins
// with a letter, so move numbers and result marks are passed over.
struct SavedGameReading {
    std::string fen;
    std::vector<std::string> tokens;
};
SavedGameReading ReadSavedGame(const std::string& afterTitle);

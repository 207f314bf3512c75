#pragma once

#include "platform/base/CString.h"

#include <vector>

class CLogView;

// The moves of the move list as numbered pairs, White's move and Black's:
// entries 0 and 1 are pair 1, entries 2 and 3 pair 2, and so on; a last
// move without a partner pairs with an empty one. A game that Black began
// (its first entry is a Black move) opens with "..." in White's place.
struct MovePair {
    int number = 0;
    CString white;
    CString black;
};
std::vector<MovePair> MovePairs(const CLogView& list);

// The game-moves dialog's text: per pair "%d. %s" (number, White's move), a
// tab when that is shorter than 9 characters, a tab and Black's move, and a
// line feed.
CString GameMovesText(const CLogView& list);
// The history list's lines: "%d. %s", two blanks when that has at most 8
// characters, four blanks and Black's move.
std::vector<CString> HistoryLines(const CLogView& list);

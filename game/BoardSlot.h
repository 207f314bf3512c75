#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

#include <string>
#include <vector>

class Board;
class CRegistry;

// The values of the slot dialogs: "board0"-"board5" hold positions,
// "game0"-"game5" whole games. Each value is text without a terminating
// zero: the slot's title, a line break, then the slot's content. A missing
// or empty value is an empty slot.
constexpr int SLOT_COUNT = 6;
// Most bytes a slot value holds.
constexpr std::size_t SLOT_VALUE_LIMIT = 10000;

// "board3" for ("board", 3).
CString SlotValueName(const char* prefix, int slot);

// The title as it is stored: a title is one line, so line breaks and the
// other control characters become blanks.
CString SlotTitleLine(const CString& typed);

// The stored bytes of a slot; empty for an empty or missing slot.
std::vector<BYTE> ReadSlotValue(CRegistry& registry, const char* prefix, int slot);
// Stores exactly these bytes; false when the store could not be written.
bool WriteSlotValue(CRegistry& registry, const char* prefix, int slot, const std::string& value);

// Everything before the first line break.
CString SlotTitleOf(const std::vector<BYTE>& value);
// Everything after the first line break; empty without one.
std::string SlotContentOf(const std::vector<BYTE>& value);

// A board slot's value: the title line and the board text. False, and out
// untouched, when it would pass SLOT_VALUE_LIMIT.
bool EncodeBoardSlot(const CString& title, const Board& board, std::string& out);
// Reads the board text of a board slot's value into board; false for a text
// the board reader refuses, which leaves board as it was.
bool DecodeBoardSlot(const std::vector<BYTE>& value, Board& board);

// Which dialog the main window's save button opens: the board-slot dialog
// (TRUE, any value but 0) or the position editor (FALSE, also when never
// set). Kept in the settings value "positioncentr".
BOOL SaveOpensSlotDialog(CRegistry& registry);
void SetSaveOpensSlotDialog(CRegistry& registry, BOOL slots);

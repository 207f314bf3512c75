#pragma once

#include "platform/base/CString.h"

#include <string_view>
#include <vector>

// The server's player list: one line per logged-in player, "name(score) f"
// with f 1 when the player is free and 0 when busy, lines ended by line
// feeds. Lines are read whole, however long a name is.

// The player's name of a list line: the text before its last "(", or
// empty when there is none.
CString PlayerLineName(const CString& line);

// The lines of text (read up to its end), without empty lines and without
// the line of the player called ownName.
std::vector<CString> ReadPlayerLines(std::string_view text, const CString& ownName);

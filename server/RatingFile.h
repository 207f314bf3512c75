#pragma once

#include "server/PlayerRecord.h"

#include <string>
#include <string_view>
#include <vector>

// The "rating" file: one account per line, "name=score=password" and CR LF
// (a line feed alone also ends a line when read).
namespace RatingFile {

struct Parsed {
    std::vector<CPlayerRecord> records;
    std::vector<int> badLines; // 1-based numbers of lines without both separators
};

// Lines with an empty name are skipped; the score reads like atoi (blanks,
// a sign, the digits up to the first other character), saturating at the
// int32 limits. Everything after the second "=" is the password field.
Parsed Parse(std::string_view text);

std::string Format(const std::vector<const CPlayerRecord*>& records);

} // namespace RatingFile

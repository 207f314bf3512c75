#pragma once

#include "engine/Board.h"
#include "engine/BoardText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace testboards {

inline const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A board read from board text; the test fails when the text does not read.
inline Board FromText(const std::string& text)
{
    Board board;
    std::istringstream in(text);
    in >> board;
    EXPECT_FALSE(in.fail()) << text;
    return board;
}

inline std::string ToText(const Board& board)
{
    std::ostringstream out;
    out << board;
    std::string s = out.str();
    if (!s.empty() && s.back() == '\n')
        s.pop_back();
    return s;
}

// Squares by name, for readable fixtures.
inline Square Sq(const char* name) { return Square::Parse(name); }

} // namespace testboards

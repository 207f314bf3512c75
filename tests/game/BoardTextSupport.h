#pragma once

#include "engine/Board.h"
#include "engine/BoardText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// Positions of the game's tests, written and read as board text.
namespace boardtext {

// The board's text line, without its line break.
inline std::string Fen(const Board& board)
{
    std::ostringstream text;
    text << board;
    std::string line = text.str();
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

inline Board FromFen(const std::string& fen)
{
    Board board;
    std::istringstream in(fen);
    in >> board;
    EXPECT_FALSE(in.fail()) << fen;
    return board;
}

inline Board Initial()
{
    Board board;
    board.Reset();
    return board;
}

} // namespace boardtext

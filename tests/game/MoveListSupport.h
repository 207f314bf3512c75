#pragma once

#include "engine/Board.h"
#include "engine/Move.h"
#include "engine/San.h"
#include "game/LogView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Moves of the game's tests, played on a board and recorded in a move list
// as the document records them.
namespace movelist {

inline void Play(Board& board, CLogView& list, const std::vector<std::string>& moves)
{
    for (const std::string& text : moves) {
        const Move move = SanToMove(board, board.SideToMove(), text.c_str());
        ASSERT_FALSE(move.IsNull()) << text;
        const MoveWithUndo played(board, move);
        list.AddMove(board, played, text.c_str(), nullptr, TRUE);
        board.MakeMove(played);
    }
}

} // namespace movelist

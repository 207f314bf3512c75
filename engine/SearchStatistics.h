#pragma once

#include "engine/Move.h"
#include "engine/SearchLimits.h"

#include <cstdint>

// How a search ended. A state of Mated or above ends the game.
enum class SearchState : std::int32_t {
    Normal = 0,
    Aborted = 1,    // stopped, or the application is closing
    InCheck = 2,    // set by the document for a book move: the side to move is in check
    Mated = 3,      // the side to move at the root is checkmated
    GivesMate = 4,  // a move of the side to move checkmates
    Stalemate = 5,  // the side to move at the root is stalemated
    Draw = 6,       // the root position is drawn (repetition or material)
    Resigns = 7,    // the engine resigns; no search produces it
};

// A search's report to the document, passed on by copy to the board view
// and the move list.
//
// value is from the point of view of the side to move at the root, in
// evaluation units (a pawn is 64). Above 9900 a forced mate was found for
// that side and 10000 - value is the number of plies to it (9999: the move
// mates); -(10000 - p) means that side is mated in p plies.
struct SearchStatistics {
    SearchStatistics() { Clear(); }

    // A fresh record: state Normal, value 0, an all-null best line and every
    // counter 0.
    void Clear();

    SearchState state;
    std::int32_t value;
    Move best_line[MAX_PLY];
    std::int32_t elapsed;         // whole seconds from start to end
    std::int32_t depth;           // last iteration the search counts as complete
    std::int32_t depth_reached;   // last iteration started
    std::uint32_t moves_generated; // 0 marks a book move
    std::uint32_t evaluations;
};

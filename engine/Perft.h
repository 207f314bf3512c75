#pragma once

#include <cstdint>
#include <string>

class Board;

// Counts the leaf positions of the legal move tree to depth plies. Every
// generated move is made and taken back, the leaves included; a move is legal
// when the mover's king is not attacked afterwards. With verify set, the
// board's incremental state is compared with a rebuild after every make and
// every undo, and the first difference ends the count (see
// CheckDerivedState).
struct PerftResult {
    std::uint64_t leaves = 0;
    bool consistent = true;
    std::string problem; // what differed first, and after which move
};

std::uint64_t Perft(Board& board, int depth);
PerftResult PerftVerified(Board& board, int depth);

// Compares board with a copy rebuilt from its contents, side, en-passant
// squares and castling statuses: piece lists as sets of squares, king
// squares, material, file counters, hash code and attack table. Returns an
// empty string when they agree, else a description of the first difference.
std::string CheckDerivedState(const Board& board);

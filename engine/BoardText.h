#pragma once

#include <iosfwd>

class Board;

// A position as one line of board text: placement, side, castling rights,
// en-passant target, then always " 0 1" (the move counters are not kept).
std::ostream& WriteFEN(std::ostream& os, const Board& board);
// Reads one line of at most 127 characters. On success the board holds the
// position; otherwise the stream is in a failed state and the board is left
// as it was.
std::istream& ReadFEN(std::istream& is, Board& board);

inline std::ostream& operator<<(std::ostream& os, const Board& board) { return WriteFEN(os, board); }
inline std::istream& operator>>(std::istream& is, Board& board) { return ReadFEN(is, board); }

#pragma once

#include <iosfwd>

class Board;

// Prints the opening book's moves for the position, highest weight first,
// one "<move> <weight>" line each (the move in short algebraic notation).
// The books are the files the build made. Returns the exit status: 0, also
// when the book knows no move; 1 when a book cannot be opened.
int PrintBookMoves(const Board& board, std::ostream& out);

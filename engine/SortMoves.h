#pragma once

class Move;

// Sorts the parallel arrays moves and scores (n entries) by score, highest
// first. A shell sort with gaps n/2, n/4, ..., 1: it is not stable (equal
// scores can change places through a longer gap), and callers rely on the
// exact order it leaves -- the book's choice, the root order and the hints
// all read it -- so it must never be replaced by another sort. An all-equal
// list comes back unchanged.
void SortMoves(Move* moves, int* scores, int n);

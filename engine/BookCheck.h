#pragma once

#include "engine/Board.h"
#include "engine/Book.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Checks a built book image against the positions it was built from (the
// positions of one side to move, by hash code): version 2, the expected
// bucket count, the exact size, every chain head and link an entry index or
// the end mark, chains free of cycles that together hold every entry once,
// every entry's hash the hash of one of the positions with the side bit of
// the book's side, that position's bucket the chain's bucket, a weight of 1
// to 9, and a move index below the position's generated move count that
// names a legal move. Returns one line per fault found; empty when the book
// is sound.
std::vector<std::string> CheckBook(BookBytes bytes, Color side, int buckets,
                                   const std::unordered_map<std::uint32_t, Board>& positions);

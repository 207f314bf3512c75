#pragma once

#include <cstdint>

// The evaluation's constant tables, one entry per square in square order
// (a8 = 0 ... h1 = 63); the grids in EvaluationTables.cpp read as the board
// seen from White's side, rank 8 on top.

// Pawn placement, as seen by White; a Black pawn on s reads entry 63 - s.
extern const std::int8_t PawnPlacement[64];

// Knight placement, both colours.
extern const std::int8_t KnightPlacement[64];

// The king's place in the endgame, both colours.
extern const std::int8_t KingEndgame[64];

// Centre lines: for a square, the centre square (d5 27, e5 28, d4 35, e4 36)
// that a rook (straight) or bishop (diagonal) there aims at, and the step in
// square numbers that leads to it; -1 where the square has no centre line.
// A step of 0 means the square is the target itself or counts as open
// whatever stands around it.
constexpr std::int8_t NO_TARGET = -1;
extern const std::int8_t StraightCentreTarget[64];
extern const std::int8_t StraightCentreStep[64];
extern const std::int8_t DiagonalCentreTarget[64];
extern const std::int8_t DiagonalCentreStep[64];

// Driving the lone king when mating with king, bishop and knight: indexed by
// the square of the king being mated, for a bishop on dark squares: the
// dark corners a1 and h8, where the mate can be given, score highest.
extern const std::int8_t BishopKnightMate[64];

// Passed-pawn bonus by the pawn's rank counted from its own side (a pawn is
// never on rank 1 or 8).
inline constexpr std::int32_t PassedPawnBonus[9] = {0, 0, 12, 13, 17, 25, 41, 73, 0};

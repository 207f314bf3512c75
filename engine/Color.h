#pragma once

#include <cstdint>

// The side of a piece or of the player to move. Every per-side array in the
// engine is indexed by this value, so Black is index 0 and White index 1.
using Color = std::int32_t;

constexpr Color Black = 0;
constexpr Color White = 1;

constexpr Color OppositeColor(Color c) { return c == White ? Black : White; }

// The sign of a pawn's step in square numbers (a8 is 0, a1 is 56): White pawns
// move towards lower numbers. One pawn step is 8 times this value.
constexpr int PawnDirection[2] = {+1, -1};

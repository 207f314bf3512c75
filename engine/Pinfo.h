#pragma once

#include "engine/Color.h"
#include "engine/Piece.h"
#include "engine/Square.h"

#include <array>
#include <cstdint>

class Board;

// Geometry of the pieces' moves, built once by rule. Lists hold square
// numbers and end with NO_SQUARE (Square.h) when shorter than their room. The
// order of every list is part of the move generator's order.

// Room for the squares one piece attacks or may move to: a queen in the
// centre reaches 27.
constexpr int SQUARE_LIST_ROOM = 28;

// Room for one list of squares on the caller's stack, left unset: the
// functions below write what they report before anyone reads it, and the
// move generator asks for several lists at every node.
struct SquareList {
    SquareList() {}
    union {
        Square squares[SQUARE_LIST_ROOM];
    };
};

// Knight targets from the offsets -15, +15, -17, +17, -6, +6, +10, -10;
// king targets from -7, -9, +9, +7, -8, +8, +1, -1; each in that order.
using TargetList = std::array<std::uint8_t, 9>;
extern const std::array<TargetList, 64> KnightTargetTable;
extern const std::array<TargetList, 64> KingTargetTable;

// Four rays per square, nearest square first, out to the edge.
// Diagonal rays: steps -7, -9, +9, +7. Straight rays: steps -8, +8, +1, -1.
// The opposite of ray d is ray 3 - d (diagonal) and d ^ 1 (straight).
using Ray = std::array<std::uint8_t, 8>;
extern const std::array<std::array<Ray, 4>, 64> DiagonalRays;
extern const std::array<std::array<Ray, 4>, 64> StraightRays;
// The same rays packed for walks that look at a whole ray at once: byte i
// of the word is square i of the ray (NO_SQUARE past its end), with the
// ray's length beside it.
struct RayWord {
    std::uint64_t squares;
    int length;
};
extern const std::array<std::array<RayWord, 4>, 64> DiagonalRayWords;
extern const std::array<std::array<RayWord, 4>, 64> StraightRayWords;
inline constexpr int DiagonalStep[4] = {-7, -9, +9, +7};
inline constexpr int StraightStep[4] = {-8, +8, +1, -1};
constexpr int OppositeDiagonal(int d) { return 3 - d; }
constexpr int OppositeStraight(int d) { return d ^ 1; }

// The pseudo-legal destinations of the piece on square, castling excluded:
// knights and kings in table order, sliders ray by ray (a queen's diagonal
// rays first) with the empty squares nearest first and then an enemy piece.
int TargetSquares(const Board& board, Square square, Square* list);

// Appends a pawn's squares: the push (and the double step from its second
// rank), the capture towards the a-file, the capture towards the h-file, then
// an en-passant capture. With attacksOnly only the two diagonal squares.
void PawnTargets(const Board& board, Color color, Square square, Square* list, int& count, bool attacksOnly);

// The squares the piece on square attacks, whatever stands on them.
int AttackedSquares(const Board& board, Square square, Square* list);

// The squares of color's pieces that can move to square: pawns, knights,
// the king, then sliders (diagonal ray d, then straight ray d, d = 0..3).
// Pins and checks are not considered; en-passant captures are not found.
int PiecesThatReach(const Board& board, Square square, Color color, Square* list);

// Whether the piece on square (not a king) is pinned to its own king by an
// enemy slider; on true, the pinner, its square and the step from square
// towards it. Reads the contents only.
bool IsPinned(const Board& board, Square square, Piece& pinner, Square& pinnerSquare, int& direction);

#pragma once

#include "engine/Piece.h"
#include "engine/Square.h"

#include <array>
#include <cstdint>

class Board;
class DetailedMove;

// The position code table, by square and then by piece byte. The opening
// books are built against exactly this table, so its values never change.
extern const std::array<std::array<std::uint32_t, 16>, 64> HashCodes;

// The exclusive-or of HashCodes over every piece on the board, with bit 0
// then set exactly when Black is to move. Castling rights and en-passant
// squares are not part of it.
std::uint32_t ComputeHashCode(const Board& board);

inline std::uint32_t XorPieceCode(std::uint32_t code, Square square, Piece piece)
{
    return code ^ HashCodes[square.Index()][piece.Code()];
}

// The code after move, computed on the board before it is made.
std::uint32_t UpdateHash(const Board& board, const DetailedMove& move, std::uint32_t oldCode);

// The opening book's bucket selector: the wrapping sum of square * piece code
// over White's pieces plus square * 32 * piece code over Black's.
std::uint32_t BookHash(const Board& board);

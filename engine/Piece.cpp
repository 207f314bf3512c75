/*
 * Searches PIECE_LETTERS from index 0, so '?' matches 0 before 7.
 */
#include "engine/Piece.h"

PieceType PieceTypeFromChar(char c)
{
    if (c == 0)
        return Invalid;
    for (int t = 0; t < 8; ++t)
        if (PIECE_LETTERS[t] == c)
            return static_cast<PieceType>(t);
    return Invalid;
}

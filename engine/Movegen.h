#pragma once

#include "engine/Move.h"
#include "engine/Square.h"

class Board;

// Room a caller gives the generator for one position's moves. No reachable
// position has more; the generator drops moves beyond it rather than write
// past the array.
constexpr int MAX_MOVES = 256;

// Lists the moves of the side to move. The order is a data contract (the
// opening books store moves by their index in it): castling king side, then
// queen side, then the pieces in piece-list slot order with each piece's
// targets in target-list order; in check, the evasion order.
class MoveGenerator {
public:
    MoveGenerator(const Board& board, int ply, const Move& move) : m_ply(ply), m_move(move), m_board(board) {}

    // Pseudo-legal moves, or with capturesOnly only captures, en-passant
    // captures and promotions. In check, GenerateEvasions whatever the flags.
    // order is accepted for the callers that pass it; it changes nothing.
    int GenerateMoves(Move* moves, int capturesOnly, int order);
    // The replies to a check: captures of a single checker, en passant,
    // interpositions, then king moves.
    int GenerateEvasions(Move* moves);

    static void AddMove(Square start, Square dest, int promotion, Move* moves, int& count)
    {
        if (count < MAX_MOVES)
            moves[count++] = Move(start, dest, promotion);
    }

    // Whether moving the piece on `from` to `to` takes it off the line along
    // which it is pinned to its king.
    static bool LeavesPinLine(const Board& board, Square from, Square to);

    int m_ply;
    Move m_move;

private:
    void AddPawnMoves(Square start, Square dest, Move* moves, int& count) const;

    const Board& m_board;
};

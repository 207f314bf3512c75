/*
 * Ranks moves so that the search tries promising ones first. At the root each scored move is made
 * and taken back by ScoreMove, while deeper nodes use the cheaper CaptureScore, which leaves the
 * board alone. Scores sit in an array parallel to the move list, and SortMoves gets both together.
 */
#include "engine/MoveOrder.h"

#include "engine/AttackTable.h"
#include "engine/Board.h"
#include "engine/Evaluation.h"
#include "engine/Killers.h"
#include "engine/Move.h"
#include "engine/Movegen.h"
#include "engine/SortMoves.h"

#include <utility>

namespace {
// Inner nodes score and sort only this many moves.
constexpr int ORDERED_AT_INNER_NODES = 8;
constexpr int KILLER_BONUS = 30;
} // namespace

int ScoreMove(Board& board, const Move& move)
{
    int score = 0;
    Piece captured = board[move.DestSquare()];
    if (!captured.IsEmpty()) {
        if (board.AttackerCount(move.DestSquare(), board.OppositeSide()) == 0) {
            score += captured.Value();
        } else if (DetailedMove(board, move).Special() != SpecialKind::Normal) {
            score += 32; // a capturing promotion
        } else {
            int gain = StaticExchange(board, move);
            // A capture that wins nothing is squeezed into a narrow band: a gain of 0 scores 40,
            // and -320 scores -20 + 40 = 20.
            score += gain > 0 ? gain : gain / 16 + 40;
        }
    }
    if (move == GetKiller(0))
        score += KILLER_BONUS;

    // The capture terms above need the position before the move, so they must be finished before
    // MakeMove.
    MoveWithUndo undo(board, move);
    board.MakeMove(undo);
    // Seen from the opponent, who is now to move: subtracting credits the mover.
    score -= PositionalScore(board);
    // The opponent is now to move, so this asks whether the move gives check.
    if (board.NotInCheck() == 0)
        score += 25;
    board.UndoMove(undo);
    return score;
}

int CaptureScore(const Board& board, const Move& move)
{
    const Piece captured = board[move.DestSquare()];
    const Piece mover = board[move.StartSquare()];
    const int attacker = mover.Type() == King ? PieceValue(Pawn) : mover.Value();
    const int victim = captured.Value();
    if (IsEnPrise(board, move.DestSquare(), captured))
        return victim;
    if (victim > attacker)
        return victim - attacker;
    // An equal trade scores 30; a victim of 100 taken by an attacker of 500 scores -400 / 16 + 30
    // = 5.
    return (victim - attacker) / 16 + 30;
}

void OrderMoves(Board& board, Move* moves, int n, int ply)
{
    if (n <= 0)
        return;
    if (n > MAX_MOVES)
        n = MAX_MOVES; // no generated list is longer
    int scores[MAX_MOVES];
    if (ply == 0) {
        scores[0] = 1000;
        for (int i = 1; i < n; ++i)
            scores[i] = ScoreMove(board, moves[i]);
        SortMoves(moves, scores, n);
        return;
    }

    const Move killer = GetKiller(ply);
    int front = 0;
    for (int i = 0; i < n && front < ORDERED_AT_INNER_NODES; ++i) {
        int s = 0;
        // An en-passant capture lands on an empty square: a quiet move here.
        if (!board[moves[i].DestSquare()].IsEmpty()) {
            s = CaptureScore(board, moves[i]);
            if (moves[i] == killer)
                s += KILLER_BONUS;
        } else if (moves[i] == killer) {
            s = KILLER_BONUS;
        } else {
            continue; // a quiet move stays where it is
        }
        // When the two differ, the slot at front holds a quiet move passed over earlier, which
        // changes places with this one. The score is stored by front, not by i, to stay beside its
        // move.
        if (i != front)
            std::swap(moves[i], moves[front]);
        scores[front] = s;
        ++front;
    }
    if (front > 1)
        SortMoves(moves, scores, front);
}

void OrderRootMoves(Board& board, Move* moves, int* scores, int count, const Move& best)
{
    for (int i = 0; i < count; ++i) {
        if (moves[i] == best) {
            // One point is enough to put the best move ahead of others with the same value.
            scores[i] += 1;
            break;
        }
    }
    SortMoves(moves, scores, count);
    if (count > 1) {
        // The first move is left out, so no bonus can push another past it; the others' scores are
        // changed in place.
        for (int i = 1; i < count; ++i)
            scores[i] += ScoreMove(board, moves[i]);
        SortMoves(moves + 1, scores + 1, count - 1);
    }
}

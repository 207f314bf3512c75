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
            score += gain > 0 ? gain : gain / 16 + 40;
        }
    }
    if (move == GetKiller(0))
        score += KILLER_BONUS;

    MoveWithUndo undo(board, move);
    board.MakeMove(undo);
    // Seen from the opponent, who is now to move: subtracting credits the mover.
    score -= PositionalScore(board);
    if (board.NotInCheck() == 0)
        score += 25;
    board.UndoMove(undo);
    return score;
}

void OrderMoves(Board& board, Move* moves, int n, int ply)
{
    if (n <= 0)
        return;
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
        Piece captured = board[moves[i].DestSquare()];
        int s = 0;
        if (!captured.IsEmpty()) {
            Piece mover = board[moves[i].StartSquare()];
            // A king takes as cheaply as a pawn: nothing can take it back.
            int attacker = mover.Type() == King ? PieceValue(Pawn) : mover.Value();
            int victim = captured.Value();
            if (IsEnPrise(board, moves[i].DestSquare(), captured))
                s = victim;
            else if (victim > attacker)
                s = victim - attacker;
            else
                s = (victim - attacker) / 16 + 30;
            if (moves[i] == killer)
                s += KILLER_BONUS;
        } else if (moves[i] == killer) {
            s = KILLER_BONUS;
        } else {
            continue; // a quiet move stays where it is
        }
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
            scores[i] += 1;
            break;
        }
    }
    SortMoves(moves, scores, count);
    if (count > 1) {
        for (int i = 1; i < count; ++i)
            scores[i] += ScoreMove(board, moves[i]);
        SortMoves(moves + 1, scores + 1, count - 1);
    }
}

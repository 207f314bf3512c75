#pragma once

class Board;
class Move;

// Move ordering for the search: captures by their expected gain, the killer
// of the ply, and at the root the values of the previous iteration. Scores
// are in PieceValue units.

// The ordering score of one move of the side to move: what it captures
// (judged by the static exchange when the victim is defended), 30 for the
// root's killer, 25 for a check, minus the positional score of the position
// it leads to. The move is made on the board and taken back.
int ScoreMove(Board& board, const Move& move);

// The cheap score of a capture at an inner node (the destination holds a
// piece): the victim's value when it counts as en prise, else the gain over
// the attacker's value, else the loss / 16 + 30. A king attacks as cheaply
// as a pawn: nothing can take it back.
int CaptureScore(const Board& board, const Move& move);

// Reorders the first n moves in place. At the root every move is scored
// (the first generated one starts at 1000) and the list sorted. Deeper, at
// most 8 captures and killers are brought to the front in list order and
// sorted by a cheap score; the other moves stay behind them.
void OrderMoves(Board& board, Move* moves, int n, int ply);

// The root order between iterations, over the root moves kept from the last
// complete pass with their values: the previous iteration's best move gets
// one point more, the list is sorted, then every move but the first gains
// its ScoreMove and those are sorted again behind the first.
void OrderRootMoves(Board& board, Move* moves, int* scores, int count, const Move& best);

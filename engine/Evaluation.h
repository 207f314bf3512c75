#pragma once

#include "engine/Color.h"
#include "engine/Piece.h"
#include "engine/Square.h"

class Board;

// The static evaluation, in PieceValue units (a pawn is 64), from the point
// of view of the colour asked about or of the side to move. The search adds
// the material score and the positional score; move ordering reads the
// positional score alone.

// What the last PositionalScore found. endgame is set at its start and read
// by every term of both colours in that call; en_prise_count and trapped are
// set by ThreatScore for the side to move and read by the search right after
// the evaluation of a node (no other evaluation may run in between).
struct EvaluationState {
    bool endgame = false;
    int en_prise_count = 0; // pieces of the side to move found en prise
    bool trapped = false;   // the first of them has no safe square to go to
};
extern EvaluationState g_evaluation;

// Material difference for c, kings included. Beyond a lead of 128 the side
// ahead also gains for every unit of material traded off:
// d + sign(d) * (max(0, 10240 - total) >> 6).
int MaterialScore(const Board& board, Color c);
int MaterialScoreToMove(const Board& board);

// c has at most king and queen, and the opponent at most king, queen and
// two pawns.
bool IsEndgame(const Board& board, Color c);
// Reads g_evaluation.endgame.
bool HasWinningMaterial(const Board& board, Color c);

// The six positional terms, for the side to move; sets g_evaluation.
int PositionalScore(const Board& board);

// The terms, each from c's point of view.
int PlacementScore(const Board& board, Color c);
int PieceScore(const Board& board, Color c);
int CastlingScore(const Board& board, Color c);
int PawnStructureScore(const Board& board, Color c);
int KingSafetyScore(const Board& board, Color c);
// For the side to move only: its pieces en prise and whether the first of
// them is trapped.
int ThreatScore(const Board& board, Color c);

// Whether piece, taken to belong to the side to move, would be lost on
// square: the side not to move attacks it with a pawn, or it is undefended,
// or its least valuable attacker is worth less. Never for a pawn.
bool IsEnPrise(const Board& board, Square square, Piece piece);
// |file difference| + |rank difference|.
int Distance(Square a, Square b);
// Whether a pawn of pawnColour stands on a file next to square's, on a rank
// from fromRank toward toRank (toRank itself excluded), ranks counted from
// side's back rank.
bool PawnOnAdjacentFile(const Board& board, Square square, int fromRank, int toRank, Color pawnColour,
                        Color side);

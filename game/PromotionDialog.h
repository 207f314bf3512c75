#pragma once

#include "engine/Color.h"
#include "engine/Piece.h"

// Radio buttons of the promotion layouts "promotew" and "promoteb".
constexpr int PROMOTE_QUEEN = 2001;
constexpr int PROMOTE_ROOK = 2002;
constexpr int PROMOTE_KNIGHT = 2003;
constexpr int PROMOTE_BISHOP = 2004;

// The piece of the checked radio button; no checked radio (or any other id)
// gives the queen.
PieceType PromotionFromRadio(int checkedId);

// Asks the user which piece a pawn of side becomes: the plain layout dialog
// "promotew" or "promoteb" at the face origin, modally. Its result is
// ignored; the checked radio decides.
PieceType AskPromotionPiece(Color side);

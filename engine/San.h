#pragma once

#include "engine/Color.h"
#include "engine/Move.h"

class Board;

// Short algebraic notation as the move list and the saved games write it:
// piece letter, disambiguation, capture mark, destination and promotion
// (Nbd7, exd5, e8=Q, O-O-O), never a check or mate sign.

// Room a caller gives MoveToSan: six characters and the terminating zero.
constexpr int SAN_BUFFER_SIZE = 7;

// Writes the text of move, a move of the side to move on board (the
// position before the move), into buffer. When several pieces of the type
// could go to the destination the start square's file is written if no
// other of them shares it, else its rank if that is unique, else both
// (Qa1b2), so the text always reads back as this move. The null move gives
// an empty text.
void MoveToSan(const Board& board, const Move& move, char* buffer);

// The legal move of color on board that text names, or the null move when
// it names none or several. Leading white space is skipped; a check sign or
// anything else after the move is ignored; a capture mark need not match a
// capture. A pawn reaching the last rank must name its promotion.
Move SanToMove(const Board& board, Color color, const char* text);

// "O-O" and "O-O-O" exactly (the castling king's squares), or a coordinate
// text such as "e2-e4", "e4xd5" or "e7e8=Q". Nothing is checked against a
// position; an unreadable text gives the null move.
Move ParseMove(const char* text, Color color);

#pragma once

#include "engine/Move.h"

class Board;
class Book;

// The hints for one position: up to eight moves, best first (the book's
// when it knows the position, else the search's ranking), published one at
// a time through g_hintMove and cycling round.
class CHintList {
public:
    CHintList(const Board& board, const Book& book);
    CHintList(const CHintList&) = delete;
    CHintList& operator=(const CHintList&) = delete;

    void NextHint() { Advance(); }
    void Advance();

    int GetCount() const { return m_count; }

private:
    const Board& m_board;
    Move m_moves[8];
    int m_count = 0;
    int m_index = 0;
    const Book& m_book;
};

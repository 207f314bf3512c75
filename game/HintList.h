#pragma once

#include "engine/Move.h"
#include "platform/base/WinTypes.h"

class Board;
class Book;

// The hints for one position: up to eight moves, best first (the book's
// when it knows the position, else the search's ranking), published one at
// a time through g_hintMove and cycling round. The constructor publishes the
// first one.
//
// The ranking runs a short search that pumps messages, so commands may run
// inside it; while it runs IsRanking answers TRUE and the document ignores
// hint commands.
class CHintList {
public:
    static constexpr int MAX_HINTS = 8;

    CHintList(const Board& board, const Book& book);
    CHintList(const CHintList&) = delete;
    CHintList& operator=(const CHintList&) = delete;

    void NextHint() { Advance(); }
    void Advance();

    int GetCount() const { return m_count; }
    static BOOL IsRanking();

private:
    const Board& m_board;
    Move m_moves[MAX_HINTS];
    int m_count = 0;
    int m_index = 0;
    const Book& m_book;
};

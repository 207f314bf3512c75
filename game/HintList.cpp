#include "game/HintList.h"

// Placeholder body until the hints are built.
CHintList::CHintList(const Board& board, const Book& book) : m_board(board), m_book(book) {}

void CHintList::Advance() {}

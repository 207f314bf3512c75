/*
 * Publishes hint moves one at a time from a list filled by the book or, failing that, by a ranking
 * search.
 */
#include "game/HintList.h"

#include "engine/Board.h"
#include "engine/Book.h"
#include "engine/Search.h"
#include "game/Chess.h"
#include "platform/ui/Cursor.h"

namespace {
int g_rankings = 0; // hint rankings running, nested or not
} // namespace

CHintList::CHintList(const Board& board, const Book& book) : m_board(board), m_book(book) { Advance(); }

BOOL CHintList::IsRanking() { return g_rankings > 0; }

void CHintList::Advance()
{
    if (!m_moves[m_index].IsNull()) {
        g_hintMove = m_moves[m_index];
    } else {
        CWaitCursor wait;
        m_count = m_book.GetBookMoves(m_board, m_moves, MAX_HINTS);
        if (m_count == 0) {
            ++g_rankings;
            Search ranking;
            m_count = ranking.RankMoves(m_board, m_moves, MAX_HINTS);
            --g_rankings;
        }
        g_hintMove = m_moves[0];
    }
    // With three moves the index runs 0, 1, 2, 0. A null hint leaves it at 0, so the next call
    // looks for moves again.
    if (!g_hintMove.IsNull() && ++m_index >= m_count)
        m_index = 0;
}

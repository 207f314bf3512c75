/*
 * Turns the server's player lines into sorted entries, draws them as rows and maps a click back to
 * a row. Drawing and clicking are coupled: OnDraw records the line height and scroll offset it
 * used, and OnLButtonUp computes the row from those, so a click refers to the rows as last
 * painted. New lists and sort changes both sort before they redraw.
 */
#include "game/ChatPlayersView.h"

#include "game/ChatDlg.h"
#include "game/Chess.h"
#include "game/NetRetire.h"
#include "game/PlayerListText.h"
#include "platform/gfx/CDC.h"
#include "toolkit/LayoutReader.h"

#include <cstdlib>

CChatPlayersView::CChatPlayersView() = default;
CChatPlayersView::~CChatPlayersView() = default;

BOOL CChatPlayersView::CreateFromLine(const char* line, CChatDlg* parent)
{
    CLayoutReader in(line ? line : "");
    // The base reader must run first: it leaves the reader just after the slider's rectangle,
    // where the two picture names begin.
    if (!CreateFromReader(in, parent, 103))
        return FALSE;
    const CString game = in.ReadWord();
    const CString message = in.ReadWord();
    m_imgGame.LoadFromResource(game);
    m_imgMessage.LoadFromResource(message);
    return TRUE;
}

void CChatPlayersView::SetPlayers(const std::vector<CString>& lines)
{
    m_entries.clear();
    for (const CString& line : lines) {
        auto entry = std::make_unique<CPlayerEntry>();
        entry->name = PlayerLineName(line);
        // Searching from the right finds the score even if the name has parentheses. In "Ann(1500)
        // 1", open is 3 and close is 8, so Mid(4, 4) gives 1500, and the final '1' marks the
        // player free. Without a proper pair the rating stays 0.
        const int open = line.ReverseFind('(');
        const int close = line.ReverseFind(')');
        if (open >= 0 && close > open)
            entry->rating = std::atoi(line.Mid(open + 1, close - open - 1));
        entry->available = !line.IsEmpty() && line[line.GetLength() - 1] == '1' ? 1 : 0;
        m_entries.push_back(std::move(entry));
    }
    Sort();
    RedrawNow();
}

void CChatPlayersView::SetSortMode(int mode)
{
    if (mode == m_nSortMode)
        return;
    m_nSortMode = mode;
    Sort();
    RedrawNow();
}

void CChatPlayersView::Sort()
{
    // Neighbours swap until a pass swaps nothing: equal keys keep their order.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < m_entries.size(); ++i) {
            const CPlayerEntry& a = *m_entries[i];
            const CPlayerEntry& b = *m_entries[i + 1];
            // Both comparisons must stay strict: with <=, two equal neighbours would swap on every
            // pass and the loop would never end.
            const bool outOfOrder = m_nSortMode == 0 ? b.name < a.name : a.rating < b.rating;
            if (outOfOrder) {
                // Only the owning pointers change places; a and b still refer to the same entries.
                std::swap(m_entries[i], m_entries[i + 1]);
                swapped = true;
            }
        }
    }
}

void CChatPlayersView::OnDraw(CDC* dc)
{
    DrawOffscreen(dc, [this](CDC& memory, int, int h) {
        m_nLineHeight = memory.GetTextExtent("SSSSS").cy;
        const int rows = static_cast<int>(m_entries.size());
        const ChatScroll scroll = ComputeChatScroll(rows, m_nLineHeight, h, ScrollRatio());
        m_fScrollOffset = scroll.offset;
        // Two rows more than the whole ones that fit, for the rows cut off at the top and the
        // bottom.
        const int shown = m_nLineHeight > 0 ? h / m_nLineHeight + 2 : 0;
        int y = scroll.y;
        for (int row = scroll.first; row < scroll.first + shown && row < rows; ++row) {
            const CPlayerEntry& entry = *m_entries[static_cast<std::size_t>(row)];
            CRect nameRect(0, y, RATING_X, y + m_nLineHeight);
            memory.DrawText(entry.name, &nameRect, DT_SINGLELINE | DT_NOPREFIX);
            CString rating;
            rating.Format("(%i)", entry.rating);
            CRect ratingRect(RATING_X, y, MESSAGE_X, y + m_nLineHeight);
            memory.DrawText(rating, &ratingRect, DT_SINGLELINE | DT_NOPREFIX);
            if (!m_imgMessage.IsEmpty())
                m_imgMessage.DrawAt(&memory, CRect(CPoint(MESSAGE_X, y), m_imgMessage.GetSize()), SRCCOPY);
            if (entry.available && !m_imgGame.IsEmpty())
                m_imgGame.DrawAt(&memory, CRect(CPoint(GAME_X, y), m_imgGame.GetSize()), SRCCOPY);
            y += m_nLineHeight;
        }
    });
}

void CChatPlayersView::OnLButtonUp(UINT, CPoint point)
{
    // The line height is 0 until the first draw, so earlier clicks are ignored and the division
    // below is sound.
    if (m_nLineHeight <= 0 || !m_pParent || point.y < 0)
        return;
    // With a line height of 16, an offset of 40 and a click at y 30, 70 / 16 is 4.375, so row 4
    // was hit.
    const int row =
        static_cast<int>((static_cast<float>(point.y) + m_fScrollOffset) / static_cast<float>(m_nLineHeight));
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    Chess* document = m_pParent->m_pDocument;
    if (!document)
        return;
    // What the click needs is copied: the dialogs it opens run the loop, in
    // which a new list replaces the entries.
    const CString name = m_entries[static_cast<std::size_t>(row)]->name;
    const BOOL available = m_entries[static_cast<std::size_t>(row)]->available;
    CNetHandlerScope scope;
    // The bounds are exclusive, so a click exactly on x 106, 116 or 126 does nothing.
    if (point.x > MESSAGE_X && point.x < GAME_X)
        document->OnSendMessage(name);
    if (available && point.x > GAME_X && point.x < GAME_RIGHT && document->m_opponentName.IsEmpty()) {
        // Set before the challenge starts, so that a further click while the name stands fails the
        // IsEmpty test.
        document->m_opponentName = name;
        document->ChallengePlayer(name);
    }
}

#pragma once

#include "game/ChatTextView.h"
#include "platform/base/CString.h"
#include "toolkit/JpegImage.h"

#include <memory>
#include <vector>

// One line of the player list.
struct CPlayerEntry {
    CString name;
    int rating = 0;
    int available = 0; // 1 free, 0 busy
};

// The chat window's list of the other players: per row the name, the score
// in parentheses, the send-message icon and, for a free player, the game
// icon. Clicking the message icon opens the send-message dialog for that
// player; clicking a game icon, while this player has no opponent, offers
// that player a game. Sorted by name (byte by byte) or by score (highest
// first), equal keys keeping their order.
class CChatPlayersView : public CChatTextView {
public:
    // Columns of a row, in pixels from the left.
    static constexpr int RATING_X = 76;
    static constexpr int MESSAGE_X = 106;
    static constexpr int GAME_X = 116;
    static constexpr int GAME_RIGHT = 126;

    CChatPlayersView();
    ~CChatPlayersView() override;

    // line: as CChatTextView reads it, then the game icon's and the
    // send-message icon's pictures.
    BOOL CreateFromLine(const char* line, CChatDlg* parent);

    // Each line "name(score) f" of the server's list becomes an entry.
    void SetPlayers(const std::vector<CString>& lines);
    // 0 by name, 1 by score.
    void SetSortMode(int mode);

    const std::vector<std::unique_ptr<CPlayerEntry>>& GetEntries() const { return m_entries; }
    int GetSortMode() const { return m_nSortMode; }
    int GetLineHeight() const { return m_nLineHeight; }

    void OnDraw(CDC* dc) override;

protected:
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    void Sort();

    std::vector<std::unique_ptr<CPlayerEntry>> m_entries;
    int m_nSortMode = 0;
    int m_nLineHeight = 0;
    CJpegImage m_imgGame;
    CJpegImage m_imgMessage;
    float m_fScrollOffset = 0;
};

#pragma once

#include "platform/base/CString.h"
#include "toolkit/SkinDialog.h"

#include <string_view>
#include <vector>

class CChatFieldView;
class CChatPlayersView;
class Chess;

// The chat window that stays beside the board while the player is logged
// in: the pages TOP20, STATISTIC, NEWS (asked of the server when their
// button is pressed) and CHAT, the list of the other players sorted by
// NAME or RATING, and an input line whose Enter sends its text to
// everybody (Escape empties it). A modeless window, made visible at once.
class CChatDlg : public CSkinDialog {
public:
    static constexpr UINT ID_TOP20 = 2000;
    static constexpr UINT ID_STATISTIC = 2001;
    static constexpr UINT ID_NEWS = 2002;
    static constexpr UINT ID_CHAT = 2003;
    static constexpr UINT ID_NAME = 2004;
    static constexpr UINT ID_RATING = 2005;
    static constexpr UINT ID_ONE = 2006;

    CChatDlg(Chess* document, CPoint* position, CWnd* parent);
    ~CChatDlg() override;

    BOOL OnInitDialog() override;
    void CreateView(const char* rest) override;
    BOOL OnDlgCancel() override;
    BOOL OnDlgOk() override;
    BOOL OnButton(const CString& name, UINT id) override;

    void AddChatLine(const CString& sender, const CString& text);
    void SetPlayers(const std::vector<CString>& lines);
    void SetInfoPage(std::string_view text);

    CJpegImage* GetFacePicture() { return &m_face; }
    // Null once the window has gone.
    CChatPlayersView* GetPlayersView() const;
    CChatFieldView* GetFieldView() const;

    CChatPlayersView* m_pPlayersView = nullptr;
    CChatFieldView* m_pFieldView = nullptr;
    Chess* m_pDocument = nullptr;

private:
    // Sends text as kind from the own name to everybody (an empty receiver).
    void SendToServer(int kind, const CString& text);
    void RedrawAll();

    HWND m_hPlayersView = nullptr;
    HWND m_hFieldView = nullptr;
};

/*
 * Hosts the chat window's two views and carries text between them, the input line and the server.
 * The layout loader's calls to CreateView make the views; incoming chat lines, player lists and
 * info pages are then forwarded to whichever view still exists. Button checks are the shared
 * state: the field view reads them to pick its page, so handlers set them before redrawing.
 */
#include "game/ChatDlg.h"

#include "game/ChatFieldView.h"
#include "game/ChatPlayersView.h"
#include "game/Chess.h"
#include "game/NetRetire.h"
#include "net/Message.h"
#include "net/NetSocket.h"
#include "toolkit/LayoutReader.h"

CChatDlg::CChatDlg(Chess* document, CPoint* position, CWnd* parent)
    : CSkinDialog("chatdlg", position, parent, TRUE, 0), m_pDocument(document)
{
    CreateModeless();
}

CChatDlg::~CChatDlg()
{
    // The views delete themselves with their windows.
    for (CWnd* view : {static_cast<CWnd*>(GetPlayersView()), static_cast<CWnd*>(GetFieldView())})
        if (view)
            view->DestroyWindow();
    m_pPlayersView = nullptr;
    m_pFieldView = nullptr;
}

// A view deletes itself with its window, so the stored pointer may dangle. It is only compared,
// never dereferenced, against the object that the saved handle maps to now; use this getter rather
// than the member.
CChatPlayersView* CChatDlg::GetPlayersView() const
{
    return m_pPlayersView && CWnd::FromHandle(m_hPlayersView) == m_pPlayersView ? m_pPlayersView : nullptr;
}

CChatFieldView* CChatDlg::GetFieldView() const
{
    return m_pFieldView && CWnd::FromHandle(m_hFieldView) == m_pFieldView ? m_pFieldView : nullptr;
}

BOOL CChatDlg::OnInitDialog()
{
    // These presets match the views' own defaults: the field falls back to PAGE_CHAT and the
    // player list starts in sort mode 0, by name.
    PresetCheck(ID_CHAT);
    PresetCheck(ID_NAME);
    return CSkinDialog::OnInitDialog();
}

void CChatDlg::CreateView(const char* rest)
{
    CLayoutReader in(rest ? rest : "");
    const CString kind = in.ReadWord();
    in.SkipSeparator();
    const CString line = in.ReadRestOfLine();
    if (kind == "chatfield") {
        auto* view = new CChatFieldView;
        if (!view->CreateFromLine(line, this)) {
            // CreateFromLine fails only when no window was made, so nothing else would delete the
            // view.
            delete view;
            return;
        }
        m_pFieldView = view;
        m_hFieldView = view->m_hWnd;
    } else if (kind == "players") {
        auto* view = new CChatPlayersView;
        if (!view->CreateFromLine(line, this)) {
            delete view;
            return;
        }
        m_pPlayersView = view;
        m_hPlayersView = view->m_hWnd;
    }
}

BOOL CChatDlg::OnDlgCancel()
{
    SetEditText("chatmessage", "");
    return TRUE;
}

void CChatDlg::SendToServer(int kind, const CString& text)
{
    CNetSocket* socket = m_pDocument ? m_pDocument->m_pConnection : nullptr;
    if (!socket)
        return;
    CMessage msg;
    // Text goes with its explicit length; the empty string before it is the receiver.
    msg.Set(kind, m_pDocument->m_ownName, "", text.GetString(), text.GetLength(), SUBCODE_NONE);
    socket->SendMsg(msg);
}

BOOL CChatDlg::OnDlgOk()
{
    CString text;
    GetEditText("chatmessage", text);
    SendToServer(MSGKIND_CHAT, text);
    // GetShownPage takes the last checked page button, so the other three are cleared and the sent
    // line's page comes to the front.
    SetCheck(ID_TOP20, 0);
    SetCheck(ID_STATISTIC, 0);
    SetCheck(ID_NEWS, 0);
    SetEditText("chatmessage", "");
    SetCheck(ID_CHAT, 1);
    RedrawAll();
    return TRUE;
}

BOOL CChatDlg::OnButton(const CString& name, UINT id)
{
    if (id == ID_ONE)
        return FALSE;
    CNetHandlerScope scope;
    // The range test and the loop need the four page ids to stay consecutive. Pressing 2001 checks
    // 2001, clears 2000, 2002 and 2003, and sends the button's name as the request; CHAT is filled
    // locally and asks for nothing.
    if (id >= ID_TOP20 && id <= ID_CHAT) {
        for (UINT page = ID_TOP20; page <= ID_CHAT; ++page)
            SetCheck(page, page == id ? 1 : 0);
        if (id != ID_CHAT)
            SendToServer(MSGKIND_INFO, name);
    } else if (id == ID_NAME || id == ID_RATING) {
        SetCheck(ID_NAME, id == ID_NAME ? 1 : 0);
        SetCheck(ID_RATING, id == ID_RATING ? 1 : 0);
        if (CChatPlayersView* players = GetPlayersView())
            players->SetSortMode(id == ID_NAME ? 0 : 1);
    }
    RedrawAll();
    return TRUE;
}

void CChatDlg::RedrawAll()
{
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CChatDlg::AddChatLine(const CString& sender, const CString& text)
{
    if (CChatFieldView* field = GetFieldView())
        field->AddChatLine(sender, text);
}

void CChatDlg::SetPlayers(const std::vector<CString>& lines)
{
    if (CChatPlayersView* players = GetPlayersView())
        players->SetPlayers(lines);
}

void CChatDlg::SetInfoPage(std::string_view text)
{
    if (CChatFieldView* field = GetFieldView())
        field->SetInfoPage(text);
}

// The network side of the document: logging in, the connection and the
// chat window, every message that reaches the document, offers, the game's
// colours, moves, resignations, reminders, private chat and the results.

#include "game/Chess.h"

#include "engine/Movegen.h"
#include "game/ChatDlg.h"
#include "game/ChessApp.h"
#include "game/Display.h"
#include "game/DocumentDialogs.h"
#include "game/GameCommands.h"
#include "game/GameFrame.h"
#include "game/NetChallengeDlg.h"
#include "game/NetDialog.h"
#include "game/NetIpDlg.h"
#include "game/NetOfferDlg.h"
#include "game/NetRetire.h"
#include "game/Options.h"
#include "game/PlayerListText.h"
#include "game/SendMessageDlg.h"
#include "net/Message.h"
#include "net/NetCommands.h"
#include "net/NetSocket.h"
#include "platform/app/MessageBox.h"
#include "platform/loop/EventLoop.h"

#include <climits>

namespace {

constexpr int SCORE_WIN = 2;
constexpr int SCORE_LOSS = -2;
constexpr int SCORE_STALEMATE = 1;
constexpr int WAVE_REMIND = 800;

// The system message box with an OK button.
void ShowSystemBox(const char* text)
{
    AfxMessageBox(text, MB_OK);
}

// "Server test" (from the connection) and "Server respond" go to the system
// message box, each shown outside the socket's notification.
void InstallNetworkBoxes()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    CNetSocket::SetMessageBoxHandler([](const char* text) { ShowSystemBox(text); });
}

void ShowServerRespond()
{
    static bool pending = false;
    if (pending)
        return;
    pending = true;
    EventLoop::ForThisThread().Post([] {
        ShowSystemBox("Server respond");
        pending = false;
    });
}

void Send(CNetSocket* socket, int kind, const CString& from, const CString& to, const void* data, int len)
{
    if (!socket)
        return;
    CMessage msg;
    msg.Set(kind, from, to, data, len, SUBCODE_NONE);
    socket->SendMsg(msg);
}

// The legal move of the side to move that a received record names by its
// squares and promotion, classified on this board; false when there is none.
bool RebuildMove(const Board& board, const std::vector<BYTE>& payload, MoveWithUndo& out)
{
    DetailedMove record;
    if (payload.size() < MOVE_RECORD_SIZE || !DetailedMove::ReadRecord(payload.data(), record))
        return false;
    if (!record.StartSquare().OnBoard() || !record.DestSquare().OnBoard())
        return false;
    Move moves[MAX_MOVES];
    MoveGenerator generator(board, 0, Move());
    const int count = generator.GenerateMoves(moves, 0, 0);
    const Color mover = board.SideToMove();
    for (int i = 0; i < count; ++i) {
        const Move& m = moves[i];
        if (m.StartSquare() != record.StartSquare() || m.DestSquare() != record.DestSquare() ||
            m.Promotion() != record.Promotion())
            continue;
        Board after = board;
        after.MakeMove(DetailedMove(board, m));
        if (after.AttackerCount(after.KingSquare(mover), OppositeColor(mover)) != 0)
            return false;
        out = MoveWithUndo(board, m);
        return true;
    }
    return false;
}

void PostOffer(Chess& doc)
{
    // The offer dialog runs outside the socket's notification: from the
    // board view's WM_NETOFFER, or from the loop when there is no board view.
    if (doc.m_pDisplay && doc.m_pDisplay->m_hWnd) {
        doc.m_pDisplay->PostMessage(WM_NETOFFER);
        return;
    }
    Chess* self = &doc;
    EventLoop::ForThisThread().Post([self] {
        if (GetChessDocument() == self)
            self->OnOffer();
    });
}

// A move of the opponent, checked: applied, announced and given the turn.
void ApplyNetMove(Chess& doc, const MoveWithUndo& move)
{
    doc.m_queuedMove = move;
    doc.ApplyMove(doc.m_queuedMove, nullptr, TRUE);
    doc.m_queuedMove.SayMove(g_pOptions && g_pOptions->m_flags[PREF_BEEP_AFTER_MOVE],
                             g_pOptions && g_pOptions->GetSpeech());
    if (GameFrame* frame = GetGameFrame()) {
        frame->ShowTurnIndicator(doc.GetSideToMove(), PLAYER_LOCAL);
        frame->SetBlink(FALSE);
    }
    doc.ShowMoveCount();
    doc.m_bHumanToMove = TRUE;
    switch (doc.CheckGameEnd()) {
    case 1: doc.ReportResult(SCORE_LOSS); break;
    case 2: doc.ReportResult(SCORE_STALEMATE); break;
    default: break;
    }
}

// After a network dialog of the document: the chat window shows the list
// that came meanwhile and the document is the connection's receiver again.
// False, the document offline, when the connection went meanwhile.
bool TakeBackConnection(Chess& doc)
{
    if (doc.m_pChatDlg)
        doc.m_pChatDlg->SetPlayers(doc.m_playerLines);
    if (!doc.m_pConnection) {
        doc.Disconnect();
        return false;
    }
    doc.m_pConnection->m_pDialog = nullptr;
    doc.m_pConnection->m_pDocument = &doc;
    return true;
}

} // namespace

void Chess::OnNetwork()
{
    if (InterruptSearchFor(ID_NETWORK))
        return;
    CNetHandlerScope scope;
    InstallNetworkBoxes();
    if (m_pConnection) {
        if (AfxMessageBox("Interrupt Connection?", MB_YESNO) == IDYES)
            Disconnect();
        if (m_pConnection)
            return;
    }
    // The new-game choice has set the network mode already; a login that
    // comes to nothing goes back to the game before.
    const int previousMode = m_gameMode == GAME_MODE_NETWORK ? m_gameModeBeforeNetwork : m_gameMode;

    std::vector<CString> players;
    CString ownName;
    int result = IDCANCEL;
    {
        CPoint origin = GameDialogOrigin();
        CNetIpDlg dialog(&m_pConnection, &players, &origin, GameDialogParent());
        result = RunGameDialog(dialog);
        ownName = dialog.m_strOwnName;
    }
    if (result != IDOK || !m_pConnection) {
        RetireConnection(m_pConnection);
        m_gameMode = previousMode;
        return;
    }

    m_ownName = ownName;
    m_pConnection->m_pDialog = nullptr;
    m_pConnection->m_pDocument = this;
    if (m_pDisplay && m_pDisplay->m_hWnd && m_pDisplay->Is2DView()) {
        m_pDisplay->ToggleView();
        m_pDisplay->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    m_playerLines = players;
    CPoint origin = GameDialogOrigin();
    m_pChatDlg = new CChatDlg(this, &origin, GameDialogParent());
    m_pChatDlg->SetPlayers(m_playerLines);

    m_gameMode = GAME_MODE_NETWORK;
    m_opponentName.Empty();
    m_bHumanToMove = FALSE;
    m_bNetGameOn = FALSE;
}

void Chess::SetGameMode(int mode)
{
    if (mode == GAME_MODE_NETWORK && m_gameMode != GAME_MODE_NETWORK)
        m_gameModeBeforeNetwork = m_gameMode;
    m_gameMode = mode;
}

void Chess::Disconnect()
{
    CNetHandlerScope scope;
    RetireConnection(m_pConnection);
    m_bHumanToMove = FALSE;
    m_bNetGameOn = FALSE;
    if (CChatDlg* chat = m_pChatDlg) {
        m_pChatDlg = nullptr;
        chat->m_pDocument = nullptr;
        if (chat->m_hWnd)
            chat->ShowWindow(SW_HIDE);
        RetireAfterHandlers([chat] { delete chat; });
    }
}

void Chess::OnNetMessage(CMessage* msg)
{
    CNetHandlerScope scope;
    const bool forMe = msg->m_strTo == m_ownName;
    // Moves, resignations and reminders count only from the opponent of the
    // game being played.
    const bool fromOpponent = forMe && m_bNetGameOn && !m_opponentName.IsEmpty() && msg->m_strFrom == m_opponentName;
    switch (msg->m_nKind) {
    case MSGKIND_PING_REPLY: ShowServerRespond(); break;
    case MSGKIND_RESIGN:
        if (fromOpponent) {
            ReportResult(SCORE_WIN);
            ShowMessage("Your opponent have given up");
        }
        break;
    case MSGKIND_CHAT:
        if (m_pChatDlg)
            m_pChatDlg->AddChatLine(msg->m_strFrom, CString(msg->DataText()));
        break;
    case MSGKIND_REMIND:
        if (fromOpponent)
            if (CChessApp* app = GetChessApp())
                app->PlaySoundAsync(WAVE_REMIND);
        break;
    case MSGKIND_MOVE:
        if (!fromOpponent || m_bHumanToMove || GetSideToMove() != m_engineColor)
            break;
        {
            MoveWithUndo move;
            if (RebuildMove(m_board, msg->m_data, move))
                ApplyNetMove(*this, move);
        }
        break;
    case MSGKIND_LOGIN: {
        m_playerLines = ReadPlayerLines(msg->DataText(), m_ownName);
        bool found = m_opponentName.IsEmpty();
        for (const CString& line : m_playerLines)
            if (PlayerLineName(line) == m_opponentName)
                found = true;
        if (m_pChatDlg)
            m_pChatDlg->SetPlayers(m_playerLines);
        if (!found) {
            CString text;
            text.Format("%s close connection", m_opponentName.GetString());
            ShowMessage(text);
        }
        break;
    }
    case MSGKIND_INFO:
        if (m_pChatDlg)
            m_pChatDlg->SetInfoPage(msg->DataText());
        break;
    case MSGKIND_OFFER:
        if (!forMe || msg->m_strFrom.IsEmpty() || msg->m_strFrom == m_ownName)
            break;
        if (m_bNetGameOn || !m_opponentName.IsEmpty()) {
            // Busy with a game or another offer: the proposer gets its
            // answer at once, and the opponent stays who it is.
            if (m_bNetGameOn || msg->m_strFrom != m_opponentName)
                Send(m_pConnection, MSGKIND_DECLINE, m_ownName, msg->m_strFrom, nullptr, -1);
            break;
        }
        m_opponentName = msg->m_strFrom;
        PostOffer(*this);
        break;
    case MSGKIND_WITHDRAW:
        // An offer withdrawn before its dialog opened: forgotten, and
        // acknowledged as the dialog would.
        if (forMe && !m_bNetGameOn && !m_opponentName.IsEmpty() && msg->m_strFrom == m_opponentName) {
            m_opponentName.Empty();
            Send(m_pConnection, MSGKIND_WITHDRAW, m_ownName, "", nullptr, -1);
        }
        break;
    default: break;
    }
}

void Chess::OnOffer()
{
    CNetHandlerScope scope;
    // The offer may have been withdrawn, or the connection gone, meanwhile.
    if (!m_pConnection || m_opponentName.IsEmpty() || m_bNetGameOn)
        return;
    int result = IDCANCEL;
    {
        CPoint origin = GameDialogOrigin();
        CNetOfferDlg dialog(m_opponentName, &origin, &m_pConnection, &m_playerLines, GameDialogParent());
        dialog.m_strOwnName = m_ownName;
        result = RunGameDialog(dialog);
    }
    if (!TakeBackConnection(*this))
        return;
    if (result == IDNET_ACCEPT) {
        m_gameMode = GAME_MODE_NETWORK;
        StartNetGame(Black);
    } else {
        m_opponentName.Empty();
    }
}

void Chess::ChallengePlayer(const CString& name)
{
    CNetHandlerScope scope;
    if (!m_pConnection)
        return;
    m_opponentName = name;
    int result = IDCANCEL;
    CString accepted;
    {
        CPoint origin = GameDialogOrigin();
        CNetChallengeDlg dialog(name, &m_pConnection, &m_playerLines, &origin, GameDialogParent());
        dialog.m_strOwnName = m_ownName;
        result = RunGameDialog(dialog);
        accepted = dialog.m_strInvited;
    }
    if (!TakeBackConnection(*this))
        return;
    if (result == IDNET_ACCEPTED || result == IDNET_ACCEPT) {
        m_opponentName = accepted;
        m_gameMode = GAME_MODE_NETWORK;
        StartNetGame(result == IDNET_ACCEPTED ? White : Black);
    } else {
        m_opponentName.Empty();
    }
}

void Chess::StartNetGame(Color ownColour)
{
    if (m_pDisplay)
        m_pDisplay->SetTurned(ownColour == Black);
    OnNew();
    m_bNetGameOn = TRUE;
    m_engineColor = OppositeColor(ownColour);
    m_bHumanToMove = ownColour == White;
    // The opponent's first move may arrive while the message fades: the turn
    // is shown before.
    if (ownColour == Black) {
        if (GameFrame* frame = GetGameFrame()) {
            frame->ShowTurnIndicator(GetSideToMove(), PLAYER_NETWORK);
            frame->SetBlink(TRUE);
        }
        ShowMessage("You play Black");
    } else {
        ShowMessage("You play White");
    }
}

void Chess::ReportResult(int scoreChange)
{
    m_opponentName.Empty();
    m_bHumanToMove = FALSE;
    m_bNetGameOn = FALSE;
    CString value;
    value.Format("rating_%s", m_ownName.GetString());
    CRegistry& registry = GetAppRegistry();
    int score = 0;
    registry.GetInt(value, &score, 0);
    const long long sum = static_cast<long long>(score) + scoreChange;
    registry.SetInt(value, static_cast<DWORD>(static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum)));
    BYTE delta[4];
    for (int i = 0; i < 4; ++i)
        delta[i] = static_cast<BYTE>(static_cast<unsigned>(scoreChange) >> (8 * i));
    Send(m_pConnection, MSGKIND_RATING, m_ownName, "", delta, 4);
}

void Chess::OnGiveUp()
{
    CNetHandlerScope scope;
    // Only a game being played can be given up.
    if (!m_pConnection || !m_bNetGameOn)
        return;
    if (AfxMessageBox("Give up?", MB_OKCANCEL) != IDOK)
        return;
    if (!m_pConnection || !m_bNetGameOn)
        return; // the game or the connection ended while the box was open
    CMessage resign;
    resign.m_nKind = MSGKIND_RESIGN;
    resign.m_strFrom = m_ownName;
    resign.m_strTo = m_opponentName;
    m_pConnection->SendMsg(resign);
    ReportResult(SCORE_LOSS);
}

void Chess::OnSendMessage()
{
    OnSendMessage(CString());
}

void Chess::OnSendMessage(const CString& playerName)
{
    CNetHandlerScope scope;
    const CString receiver = playerName.IsEmpty() ? m_opponentName : playerName;
    if (!m_pConnection)
        return;
    int result = IDCANCEL;
    CString text;
    {
        CPoint origin = GameDialogOrigin();
        CSendMessageDlg dialog(&m_pConnection, nullptr, &origin, GameDialogParent());
        result = RunGameDialog(dialog);
        text = dialog.m_strText;
    }
    if (!m_pConnection) {
        Disconnect();
        return;
    }
    if (result == CSendMessageDlg::ID_SEND)
        Send(m_pConnection, MSGKIND_CHAT, m_ownName, receiver, text.GetString(), text.GetLength());
}

void Chess::OnRemind()
{
    if (m_pConnection && !m_opponentName.IsEmpty())
        Send(m_pConnection, MSGKIND_REMIND, m_ownName, m_opponentName, nullptr, 0);
}

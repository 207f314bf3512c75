/*
 * Links a dialog to the connection through a small receiver object. The constructor that takes a
 * socket address hooks the receiver in, and destruction takes it out; in between, its calls are
 * forwarded to the dialog inside a CNetHandlerScope. Sending looks the socket up through the
 * document's field, so after the connection has been retired a send does nothing.
 */
#include "game/NetDialog.h"

#include "game/DocumentDialogs.h"
#include "game/GameFrame.h"
#include "game/NetErrorDlg.h"
#include "game/NetRetire.h"
#include "game/PlayerListText.h"
#include "net/Message.h"
#include "net/NetCommands.h"
#include "net/NetSocket.h"

CNetDialog::CNetDialog(const char* layoutName, CNetSocket** socketAddress, std::vector<CString>* players,
                       CPoint* position, CWnd* parent)
    : CSkinDialog(layoutName, position, parent, FALSE, 1), m_pPlayers(players), m_ppSocket(socketAddress)
{
    BindCommands();
    Register(FALSE);
}

CNetDialog::CNetDialog(const char* layoutName, CPoint* position, CWnd* parent)
    : CSkinDialog(layoutName, position, parent, FALSE, 1)
{
    BindCommands();
}

CNetDialog::~CNetDialog()
{
    // The socket points at a member of this object, so it has to let go before that member is
    // destroyed.
    Unregister();
}

void CNetDialog::BindCommands()
{
    OnCommandId(ID_CONNECTION_BROKEN, [this] { OnConnectionBroken(); });
}

void CNetDialog::Register(BOOL keepDocument)
{
    if (CNetSocket* socket = GetSocket()) {
        socket->m_pDialog = &m_receiver;
        if (!keepDocument)
            socket->m_pDocument = nullptr;
    }
}

void CNetDialog::Unregister(CNetDialogReceiver* previous)
{
    CNetSocket* socket = GetSocket();
    // Another dialog may have registered itself since; its registration has to stay.
    if (socket && socket->m_pDialog == &m_receiver)
        socket->m_pDialog = previous;
}

void CNetDialog::OnNetMessage(CMessage* msg)
{
    if (msg->m_nKind == MSGKIND_LOGIN && m_pPlayers)
        *m_pPlayers = ReadPlayerLines(msg->DataText(), m_strOwnName);
}

void CNetDialog::NotifyConnectionBroken()
{
    // SendMessage returns only after the command has been handled; without a window the handler is
    // called directly.
    if (m_hWnd)
        SendMessage(WM_COMMAND, ID_CONNECTION_BROKEN, 0);
    else
        OnConnectionBroken();
}

void CNetDialog::OnConnectionBroken()
{
    // Retired before the box opens, so that messages cannot reach this dialog from the box's loop.
    if (m_ppSocket)
        RetireConnection(*m_ppSocket);
    ShowMessage("Connection was broken");
    m_bFinished = TRUE;
    if (m_hWnd)
        EndDialog(IDNET_BROKEN);
}

void CNetDialog::Finish(int result)
{
    if (m_bFinished)
        return;
    m_bFinished = TRUE;
    EndDialog(result);
}

void CNetDialog::ShowMessage(const char* text)
{
    CPoint origin = GameDialogOrigin();
    CNetErrorDlg box(text, &origin, GameDialogParent());
    RunGameDialog(box);
}

void CNetDialog::SendPlain(int kind, const char* receiver)
{
    if (CNetSocket* socket = GetSocket()) {
        CMessage msg;
        msg.Set(kind, m_strOwnName, receiver, nullptr, -1);
        socket->SendMsg(msg);
    }
}

void CNetDialog::Receiver::OnNetMessage(CMessage* msg)
{
    // A connection retired inside the handler stays allocated at least until the outermost scope
    // closes.
    CNetHandlerScope scope;
    m_owner.OnNetMessage(msg);
}

void CNetDialog::Receiver::NotifyConnectionBroken()
{
    CNetHandlerScope scope;
    m_owner.NotifyConnectionBroken();
}

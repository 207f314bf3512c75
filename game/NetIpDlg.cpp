/*
 * Collects server and name, opens the connection and carries the log-in through to the server's
 * reply. OnConnect builds a new socket for each attempt, obtains a password from the registry or
 * the registration dialog, and then connects and sends. The reply arrives in OnNetMessage, which
 * ends the dialog or lets the user try again. Nested dialogs run the loop, so after each of them
 * the code compares the document's field with the socket it started with before going on.
 */
#include "game/NetIpDlg.h"

#include "game/ChessApp.h"
#include "game/DocumentDialogs.h"
#include "game/NetRetire.h"
#include "game/RegisterDlg.h"
#include "game/ServerListDlg.h"
#include "net/Message.h"
#include "net/NetSocket.h"
#include "net/SavedPassword.h"

namespace {

constexpr UINT ID_CONNECT = 2000;
constexpr UINT ID_NET_CANCEL = 2001;
constexpr UINT ID_SERV_LIST = 2004;

// "No connection with the server".
constexpr const char* NO_CONNECTION =
    "\xCD\xE5\xF2 \xF1\xEE\xE5\xE4\xE8\xED\xE5\xED\xE8\xFF \xF1 \xF1\xE5\xF0\xE2\xE5\xF0\xEE\xEC";

} // namespace

UINT CNetIpDlg::s_nServerPort = CNetSocket::SERVER_PORT;

CNetIpDlg::CNetIpDlg(CNetSocket** socketAddress, std::vector<CString>* players, CPoint* position, CWnd* parent)
    : CNetDialog("net_ip", socketAddress, players, position, parent)
{
}

BOOL CNetIpDlg::OnInitDialog()
{
    CNetDialog::OnInitDialog();
    CRegistry& registry = GetAppRegistry();
    CString server, name;
    registry.GetString("netip\\ip", &server, NETIP_DEFAULT_SERVER);
    registry.GetString("netip\\name", &name, NETIP_DEFAULT_NAME);
    SetEditText("IP1", server);
    SetEditText("NAME", name);
    return TRUE;
}

BOOL CNetIpDlg::OnButton(const CString& name, UINT id)
{
    if (id == ID_SERV_LIST && name == "SERV_LIST") {
        CPoint origin = GameDialogOrigin();
        CServerListDlg list(&origin, GameDialogParent());
        // Leaving the list in another way keeps the address already in the edit.
        if (RunGameDialog(list) == IDOK)
            SetEditText("IP1", list.m_strSelected);
        return TRUE;
    }
    if (id == ID_CONNECT && name == "CONNECT") {
        OnConnect();
        return TRUE;
    }
    if (id == ID_NET_CANCEL && name == "NET_CANCEL") {
        if (m_ppSocket)
            RetireConnection(*m_ppSocket);
        return FALSE; // the name holds "CANCEL": the base ends the dialog
    }
    return FALSE;
}

BOOL CNetIpDlg::OnDlgOk()
{
    // TRUE keeps the base class from closing the dialog: only the server's answer may end it with
    // IDOK.
    OnConnect();
    return TRUE;
}

BOOL CNetIpDlg::OnDlgCancel()
{
    // Leaving the dialog leaves no connection behind.
    if (m_ppSocket)
        RetireConnection(*m_ppSocket);
    return FALSE;
}

void CNetIpDlg::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Retired before the base class sees the key, so no connection is left when Escape closes the
    // dialog.
    if (key == VK_ESCAPE && m_ppSocket)
        RetireConnection(*m_ppSocket);
    CNetDialog::OnKeyDown(key, repeat, flags);
}

BOOL CNetIpDlg::CheckName(const CString& name)
{
    // Find gives the position or a negative number: "Ann" gives a negative one and passes, while
    // "=Ann" gives 0 and is refused.
    if (name.Find('=') < 0)
        return TRUE;
    ShowMessage("'=' in name");
    return FALSE;
}

void CNetIpDlg::OnConnect()
{
    if (!m_ppSocket)
        return;
    // Sockets retired from here on are not deleted before this scope ends, so a newer socket
    // cannot take the same address and pass the pointer comparisons below.
    CNetHandlerScope scope;
    // A repeated CONNECT drops the connection of the attempt before; after this the field is null.
    RetireConnection(*m_ppSocket);
    GetEditText("IP1", m_strServer);
    GetEditText("NAME", m_strName);
    if (!CheckName(m_strName))
        return;

    // Stored in the field before any nested dialog opens: a changed field afterwards shows that
    // this attempt is over.
    auto* socket = new CNetSocket(GetReceiver());
    *m_ppSocket = socket;

    CRegistry& registry = GetAppRegistry();
    CString password = ReadPassword(registry, m_strName);
    if (password.IsEmpty()) {
        CString name = m_strName;
        const BOOL registered = AskRegistration(name, password);
        if (!registered || !CheckName(name)) {
            // If the field has changed, this socket was retired elsewhere and must not be retired
            // again.
            if (*m_ppSocket == socket)
                RetireConnection(*m_ppSocket);
            return;
        }
        m_strName = name;
        SetEditText("NAME", m_strName);
    }
    if (*m_ppSocket != socket)
        return; // the dialog was left meanwhile

    // Saved before connecting, so the entries are offered again even when the server cannot be
    // reached.
    registry.SetString("netip\\ip", m_strServer);
    registry.SetString("netip\\name", m_strName);
    StorePassword(registry, m_strName, password);

    if (!socket->ConnectToServer(m_strServer, s_nServerPort)) {
        RetireConnection(*m_ppSocket);
        ShowMessage(NO_CONNECTION);
        return;
    }
    // Set before the log-in goes out, because the base class uses this name to leave the player's
    // own line out of the list in the reply.
    m_strOwnName = m_strName;
    SendLogin(m_strName, password);
}

BOOL CNetIpDlg::AskRegistration(CString& name, CString& password)
{
    CPoint origin = GameDialogOrigin();
    CRegisterDlg dialog(name, &origin, GameDialogParent());
    // On any result but IDOK the caller's name and password stay as they were.
    if (RunGameDialog(dialog) != IDOK)
        return FALSE;
    name = dialog.m_strName;
    password = dialog.m_strPassword;
    return TRUE;
}

void CNetIpDlg::SendLogin(const CString& name, const CString& password)
{
    StorePassword(GetAppRegistry(), name, password);
    if (CNetSocket* socket = GetSocket()) {
        CMessage msg;
        msg.Set(MSGKIND_LOGIN, name, "", password.GetString(), password.GetLength());
        socket->SendMsg(msg);
    }
}

void CNetIpDlg::OnNetMessage(CMessage* msg)
{
    // The base class fills the player list first, so it is ready when IDOK ends the dialog.
    CNetDialog::OnNetMessage(msg);
    switch (msg->m_nKind) {
    case MSGKIND_LOGIN: EndDialog(IDOK); break;
    // The connection stays open after this refusal; the next CONNECT replaces it with a new one.
    case MSGKIND_NAME_IN_USE: {
        CString text;
        text.Format("Wrong name %s", m_strOwnName.GetString());
        ShowMessage(text);
        break;
    }
    case MSGKIND_WRONG_PASSWORD: {
        CNetSocket* const socket = GetSocket();
        CString text;
        text.Format("Wrong name %s", m_strOwnName.GetString());
        ShowMessage(text);
        CString name = m_strOwnName, password;
        // The tests run from left to right: the registration dialog opens only if the connection
        // survived the message box. The null test is needed as well, since two null pointers
        // compare equal.
        if (GetSocket() != socket || !socket || !AskRegistration(name, password) || !CheckName(name))
            return;
        // The user may have left the dialog, or the server gone, meanwhile.
        if (GetSocket() != socket)
            return;
        // The name registered now is this player's name from here on.
        m_strName = m_strOwnName = name;
        SetEditText("NAME", name);
        GetAppRegistry().SetString("netip\\name", name);
        SendLogin(name, password);
        break;
    }
    default: break;
    }
}

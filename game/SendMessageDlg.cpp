/*
 * Takes over the socket's dialog registration while one line is typed: the constructor remembers
 * the receiver found there, messages are passed on to it, and the button handler or destructor
 * hands the registration back.
 */
#include "game/SendMessageDlg.h"

#include "net/NetCommands.h"
#include "net/NetSocket.h"
#include "toolkit/SkinButton.h"

CSendMessageDlg::CSendMessageDlg(CNetSocket** socketAddress, std::vector<CString>* players, CPoint* position,
                                 CWnd* parent)
    : CNetDialog("send_message", position, parent)
{
    m_ppSocket = socketAddress;
    m_pPlayers = players;
    if (CNetSocket* socket = GetSocket()) {
        m_pBeneath = socket->m_pDialog;
        Register(TRUE);
    }
}

CSendMessageDlg::~CSendMessageDlg()
{
    Unregister(m_pBeneath);
}

BOOL CSendMessageDlg::OnInitDialog()
{
    CNetDialog::OnInitDialog();
    if (CSkinButton* reply = FindButton("REPLY", 0))
        reply->ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CSendMessageDlg::OnButton(const CString& name, UINT id)
{
    if (name == "SEND" && static_cast<int>(id) == ID_SEND)
        GetEditText("EDIT1", m_strText);
    // This runs for every button, CLOSECANCEL included; the destructor covers endings that pass
    // through no button.
    Unregister(m_pBeneath);
    return FALSE;
}

void CSendMessageDlg::OnNetMessage(CMessage* msg)
{
    // The document handles every message itself.
    if (m_pBeneath)
        m_pBeneath->OnNetMessage(msg);
}

void CSendMessageDlg::OnConnectionBroken()
{
    if (!m_pBeneath) {
        CNetDialog::OnConnectionBroken();
        return;
    }
    // The dialog beneath tells the user and ends; this one just goes.
    CNetDialogReceiver* beneath = m_pBeneath;
    // Cleared before the notification, because the dialog beneath may end during it and the
    // destructor must not register it again.
    m_pBeneath = nullptr;
    beneath->NotifyConnectionBroken();
    if (m_hWnd)
        EndDialog(IDNET_BROKEN);
}

/*
 * Runs the wait for an opponent as an exchange of messages: opening the dialog announces the
 * offer, then either the user or an incoming message settles it. Button, cancel and Escape share
 * one withdrawal path, while messages pass through the base class first and are then judged by
 * receiver, kind and sender. m_strInvited drives both paths and names the opponent once an offer
 * from somebody else has been taken.
 */
#include "game/NetChallengeDlg.h"

#include "game/DocumentDialogs.h"
#include "net/Message.h"
#include "net/NetCommands.h"
#include "net/NetSocket.h"

CNetChallengeDlg::CNetChallengeDlg(const CString& invited, CNetSocket** socketAddress,
                                   std::vector<CString>* players, CPoint* position, CWnd* parent)
    : CNetDialog("net_error", socketAddress, players, position, parent), m_strInvited(invited)
{
}

BOOL CNetChallengeDlg::OnInitDialog()
{
    CNetDialog::OnInitDialog();
    SetStaticText("msg", "Please wait for opponent.");
    SendPlain(m_strInvited.IsEmpty() ? MSGKIND_WAIT : MSGKIND_OFFER, m_strInvited);
    return TRUE;
}

void CNetChallengeDlg::Withdraw()
{
    // An answer may already have ended the dialog; a withdrawal sent now would contradict it.
    if (IsFinished())
        return;
    SendPlain(MSGKIND_WITHDRAW, m_strInvited);
    Finish(IDCANCEL);
}

BOOL CNetChallengeDlg::OnButton(const CString&, UINT)
{
    Withdraw();
    return TRUE;
}

BOOL CNetChallengeDlg::OnDlgCancel()
{
    Withdraw();
    return TRUE;
}

void CNetChallengeDlg::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_ESCAPE) {
        Withdraw();
        return;
    }
    CNetDialog::OnKeyDown(key, repeat, flags);
}

void CNetChallengeDlg::TakeOffer(const CString& proposer)
{
    // An empty name means a mere wait, so there is no offer to take back.
    if (!m_strInvited.IsEmpty())
        SendPlain(MSGKIND_WITHDRAW, m_strInvited);
    m_strInvited = proposer;
    SendPlain(MSGKIND_ACCEPT, proposer);
    Finish(IDNET_ACCEPT);
}

void CNetChallengeDlg::OnNetMessage(CMessage* msg)
{
    CNetDialog::OnNetMessage(msg);
    if (IsFinished() || msg->m_strTo != m_strOwnName)
        return;
    switch (msg->m_nKind) {
    case MSGKIND_ACCEPT:
        // During a mere wait the invited name is empty and would equal that of a message without a
        // sender.
        if (msg->m_strFrom == m_strInvited && !m_strInvited.IsEmpty())
            Finish(IDNET_ACCEPTED);
        break;
    case MSGKIND_DECLINE: {
        // Only the invited player can refuse this offer.
        if (msg->m_strFrom != m_strInvited || m_strInvited.IsEmpty())
            break;
        // The acknowledgement frees this player on the server.
        SendPlain(MSGKIND_DECLINE, "");
        // Finished before the box opens: the box runs the loop, and IsFinished() drops messages
        // that arrive meanwhile.
        Finish(IDCANCEL);
        CPoint origin = GameDialogOrigin();
        CSkinDialog box("dnt_agree", &origin, GameDialogParent(), FALSE, 1);
        RunGameDialog(box);
        break;
    }
    case MSGKIND_OFFER:
        if (msg->m_strFrom.IsEmpty() || msg->m_strFrom == m_strOwnName)
            break;
        // If Ann and Bob invite each other, "Ann" < "Bob" holds on Ann's side only, so she ends
        // with IDNET_ACCEPTED while Bob's side sends the acceptance.
        if (msg->m_strFrom != m_strInvited) {
            TakeOffer(msg->m_strFrom);
        } else if (m_strOwnName < m_strInvited) {
            // Each invited the other: the smaller name plays White and
            // waits for the other's acceptance, which changes nothing more.
            Finish(IDNET_ACCEPTED);
        } else {
            SendPlain(MSGKIND_ACCEPT, m_strInvited);
            Finish(IDNET_ACCEPT);
        }
        break;
    default: break;
    }
}

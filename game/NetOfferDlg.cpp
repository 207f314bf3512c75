/*
 * Puts another player's offer to the user and sends back one answer. Buttons, cancel and Escape go
 * through Answer, which does nothing once the dialog is finished. Messages can end it too, when
 * the proposer withdraws.
 */
#include "game/NetOfferDlg.h"

#include "net/Message.h"
#include "net/NetCommands.h"

namespace {

constexpr UINT ID_NET_ACCEPT = 2000;

} // namespace

CNetOfferDlg::CNetOfferDlg(const CString& proposer, CPoint* position, CNetSocket** socketAddress,
                           std::vector<CString>* players, CWnd* parent)
    : CNetDialog("net_new", socketAddress, players, position, parent), m_strProposer(proposer)
{
}

BOOL CNetOfferDlg::OnInitDialog()
{
    CNetDialog::OnInitDialog();
    SetStaticText("msg", m_strProposer);
    return TRUE;
}

void CNetOfferDlg::Answer(BOOL accept)
{
    if (IsFinished())
        return;
    SendPlain(accept ? MSGKIND_ACCEPT : MSGKIND_DECLINE, m_strProposer);
    Finish(accept ? IDNET_ACCEPT : IDCANCEL);
}

BOOL CNetOfferDlg::OnButton(const CString&, UINT id)
{
    // Any button other than the accepting one counts as a refusal.
    Answer(id == ID_NET_ACCEPT);
    return TRUE;
}

BOOL CNetOfferDlg::OnDlgCancel()
{
    // Leaving the dialog is a "no": the proposer must not wait for ever.
    Answer(FALSE);
    return TRUE;
}

void CNetOfferDlg::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_ESCAPE) {
        Answer(FALSE);
        return;
    }
    CNetDialog::OnKeyDown(key, repeat, flags);
}

void CNetOfferDlg::OnNetMessage(CMessage* msg)
{
    CNetDialog::OnNetMessage(msg);
    if (IsFinished() || msg->m_strTo != m_strOwnName)
        return;
    // A repeated offer from the same proposer is not declined; it falls through to the next test
    // and is ignored there.
    if (msg->m_nKind == MSGKIND_OFFER && msg->m_strFrom != m_strProposer) {
        // This player is answering another offer already.
        SendPlain(MSGKIND_DECLINE, msg->m_strFrom);
        return;
    }
    if (msg->m_nKind != MSGKIND_WITHDRAW || msg->m_strFrom != m_strProposer)
        return;
    // The acknowledgement frees this player on the server.
    SendPlain(MSGKIND_WITHDRAW, "");
    // Finished before the message box runs the loop, so an answer or a second withdrawal arriving
    // meanwhile has no effect.
    Finish(IDNET_WITHDRAWN);
    CString text;
    text.Format("%s change one mind", m_strProposer.GetString());
    ShowMessage(text);
}

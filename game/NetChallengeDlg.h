#pragma once

#include "game/NetDialog.h"

// Waiting for the answer to this player's offer: it sends MSGKIND_OFFER to
// the invited player (MSGKIND_WAIT when there is none) and waits.
//   - The invited player's acceptance ends it with IDNET_ACCEPTED (this
//     player plays White); the invited player's refusal shows the box
//     "dnt_agree", is acknowledged and ends it with IDCANCEL.
//   - NETMSG_OK and Escape withdraw the offer and end it with IDCANCEL.
//   - An offer from a third player is taken: this player's own offer is
//     withdrawn first, the third player's accepted, and the dialog ends with
//     IDNET_ACCEPT (this player plays Black against m_strInvited).
//   - When the invited player offers at the same time (each invited the
//     other), one game starts: the player whose name is smaller byte by
//     byte plays White (IDNET_ACCEPTED), the other accepts and plays Black
//     (IDNET_ACCEPT), the same on both sides.
class CNetChallengeDlg : public CNetDialog {
public:
    CNetChallengeDlg(const CString& invited, CNetSocket** socketAddress, std::vector<CString>* players,
                     CPoint* position, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnButton(const CString& name, UINT id) override;
    BOOL OnDlgCancel() override;
    void OnNetMessage(CMessage* msg) override;

    CString m_strInvited;

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    void Withdraw();
    void TakeOffer(const CString& proposer);
};

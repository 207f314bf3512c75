#pragma once

#include "game/NetDialog.h"

// An offer of a game from another player: NET_ACCEPT answers MSGKIND_ACCEPT
// and ends with IDNET_ACCEPT (this player then plays Black), DONT_ACCEPT
// and Escape answer MSGKIND_DECLINE and end with IDCANCEL. A withdrawal by
// the proposer shows "%s change one mind", is acknowledged and ends the
// dialog with IDNET_WITHDRAWN. Offers from anybody else meanwhile are
// declined.
class CNetOfferDlg : public CNetDialog {
public:
    CNetOfferDlg(const CString& proposer, CPoint* position, CNetSocket** socketAddress,
                 std::vector<CString>* players, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnButton(const CString& name, UINT id) override;
    BOOL OnDlgCancel() override;
    void OnNetMessage(CMessage* msg) override;

    CString m_strProposer;

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    void Answer(BOOL accept);
};

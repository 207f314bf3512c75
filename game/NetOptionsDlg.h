#pragma once

#include "toolkit/SkinDialog.h"

// The network options: how to find an opponent (RADIO_RAND, RADIO_WAIT or
// RADIO_SELECT), the player's name (edit RATING) and the local score
// (edit OPPONENT). RESET shows the score again; SOK stores the choice, the
// score and the name.
class CNetOptionsDlg : public CSkinDialog {
public:
    CNetOptionsDlg(CPoint* position, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnButton(const CString& name, UINT id) override;

private:
    void ShowScore();
};

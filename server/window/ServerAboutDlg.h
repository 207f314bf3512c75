#pragma once

#include "platform/app/Button.h"
#include "platform/app/Dialog.h"
#include "platform/app/Static.h"

// The server's About box: "server Version 1.0" and an OK button.
class CServerAboutDlg : public CDialog {
public:
    explicit CServerAboutDlg(CWnd* parent = nullptr);

    int DoModal() override;

protected:
    BOOL OnInitDialog() override;

private:
    CStatic m_text;
    CButton m_ok;
};

#pragma once

#include "platform/base/CString.h"
#include "toolkit/SkinDialog.h"

// Registration of a new account: the name and the password typed twice.
// OK is refused, silently, while the two passwords differ or are empty.
// The password fields show bullets.
class CRegisterDlg : public CSkinDialog {
public:
    CRegisterDlg(const CString& name, CPoint* position, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnButton(const CString& name, UINT id) override;

    CString m_strName;
    CString m_strPassword;
};

#pragma once

#include "platform/base/CString.h"
#include "toolkit/SkinDialog.h"

// The skinned error box of the network dialogs: one short text and an OK
// button, on the layout "net_error".
class CNetErrorDlg : public CSkinDialog {
public:
    CNetErrorDlg(const char* text, CPoint* position, CWnd* parent);

    BOOL OnInitDialog() override;

    const CString& GetText() const { return m_strText; }

private:
    CString m_strText;
};

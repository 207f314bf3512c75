/*
 * Fills the registration dialog with a name and, on OK, reads the fields into the public members,
 * where the caller finds them.
 */
#include "game/RegisterDlg.h"

#include "toolkit/SkinEdit.h"

namespace {

constexpr UINT ID_REGISTER_OK = 2004;

} // namespace

CRegisterDlg::CRegisterDlg(const CString& name, CPoint* position, CWnd* parent)
    : CSkinDialog("registerdlg", position, parent, FALSE, 1), m_strName(name)
{
}

BOOL CRegisterDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetEditText("NAME", m_strName);
    for (const auto& edit : GetEdits())
        if (edit->GetName() == "PASS1" || edit->GetName() == "PASS2")
            edit->SetPasswordChar(CEdit::BULLET);
    return TRUE;
}

BOOL CRegisterDlg::OnButton(const CString&, UINT id)
{
    if (id != ID_REGISTER_OK)
        return FALSE;
    CString second;
    // The members are overwritten before the check, so they change even when OK is refused.
    GetEditText("NAME", m_strName);
    GetEditText("PASS1", m_strPassword);
    GetEditText("PASS2", second);
    // The test for empty is needed because two empty passwords would compare equal.
    if (m_strPassword.IsEmpty() || m_strPassword != second)
        return TRUE; // stays open
    return FALSE;    // "NETMSG_OK": the base ends the dialog with IDOK
}

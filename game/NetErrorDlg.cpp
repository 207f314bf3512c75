/*
 * Shows one text in the "net_error" layout; a null text becomes an empty one.
 */
#include "game/NetErrorDlg.h"

CNetErrorDlg::CNetErrorDlg(const char* text, CPoint* position, CWnd* parent)
    : CSkinDialog("net_error", position, parent, FALSE, 1), m_strText(text ? text : "")
{
}

BOOL CNetErrorDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetStaticText("msg", m_strText);
    return TRUE;
}

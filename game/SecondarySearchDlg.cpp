/*
 * Runs the secondary control's pages on the shared page dialog; when the base leaves SECONDARY_OK
 * unhandled, TakePage is called before FALSE is returned.
 */
#include "game/SecondarySearchDlg.h"

CSecondarySearchDlg::CSecondarySearchDlg(CWnd* parent, CPoint* position, SearchSettings* secondary)
    : CSearchPageDlg("SECONDARY", PAGE_COUNT, secondary, position, parent)
{
}

BOOL CSecondarySearchDlg::OnButton(const CString& name, UINT id)
{
    if (CSearchPageDlg::OnButton(name, id))
        return TRUE;
    if (name == "SECONDARY_OK")
        TakePage();
    return FALSE;
}

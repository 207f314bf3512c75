/*
 * Copies preference flags from the caller's array into check boxes when the dialog opens, and back
 * only on PREF_OK.
 */
#include "game/PreferencesDlg.h"

#include "game/Options.h"

CPreferencesDlg::CPreferencesDlg(CPoint* position, int* flags, CWnd* parent)
    : CSkinDialog("preferences", position, parent, FALSE, 1), m_flags(flags)
{
}

BOOL CPreferencesDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    if (!m_flags)
        return TRUE;
    for (UINT id = FIRST_BOX; id <= LAST_BOX; ++id)
        if (GetCheck(id) != -1)
            SetCheck(id, m_flags[FlagOf(id)] ? 1 : 0);
    // Cleared after the boxes are filled, so the box still shows the old value and PREF_OK can
    // write it back.
    m_flags[PREF_CAN_RESIGN] = 0;
    return TRUE;
}

BOOL CPreferencesDlg::OnButton(const CString& name, UINT)
{
    if (name == "PREF_OK" && m_flags)
        for (UINT id = FIRST_BOX; id <= LAST_BOX; ++id) {
            const int state = GetCheck(id);
            if (state != -1)
                m_flags[FlagOf(id)] = state;
        }
    // Every button goes on: the boxes toggle, PREF_OK and PREF_CANCEL end.
    return FALSE;
}

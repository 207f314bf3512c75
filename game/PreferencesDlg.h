#pragma once

#include "toolkit/SkinDialog.h"

// Five of the nine preference flags as check boxes, each addressed by its
// control id: flag number id - 2001 for the ids 2003 ("Can Resign") to 2007
// ("Show Comp. Move"). Opening the dialog clears "Can Resign" in the
// caller's array; PREF_OK copies the boxes into it and ends with IDOK,
// PREF_CANCEL ends with IDCANCEL. A box the layout lacks leaves its flag as
// it was.
class CPreferencesDlg : public CSkinDialog {
public:
    // flags: the caller's array of the nine flags, in the options' order.
    CPreferencesDlg(CPoint* position, int* flags, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnButton(const CString& name, UINT id) override;

    static constexpr UINT FIRST_BOX = 2003;
    static constexpr UINT LAST_BOX = 2007;
    // The flag a box stands for.
    static constexpr int FlagOf(UINT id) { return static_cast<int>(id) - 2001; }

private:
    int* m_flags = nullptr;
};

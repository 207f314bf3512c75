/*
 * Loads the effect switches into check boxes when the dialog opens and writes them back on PREF_OK
 * alone, one stored value per box id counted from FIRST_BOX.
 */
#include "game/VisualFxDlg.h"

#include "platform/store/Registry.h"

// The order ties each name to its box id, so moving one would mix up stored settings.
const char* const CVisualFxDlg::VALUES[BOX_COUNT] = {
    "visualfx/shadow", "visualfx/reflect", "visualfx/stretch", "visualfx/compmove", "visualfx/butfade",
};

CVisualFxDlg::CVisualFxDlg(CPoint* position, CWnd* parent, CRegistry& registry)
    : CSkinDialog("visualfx", position, parent, FALSE, 1), m_registry(registry)
{
}

BOOL CVisualFxDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    for (int i = 0; i < BOX_COUNT; ++i) {
        const UINT id = FIRST_BOX + static_cast<UINT>(i);
        if (GetCheck(id) == -1)
            continue;
        // Any nonzero stored value checks the box.
        int value = 1;
        m_registry.GetInt(VALUES[i], &value, 1);
        SetCheck(id, value ? 1 : 0);
    }
    return TRUE;
}

BOOL CVisualFxDlg::OnButton(const CString& name, UINT)
{
    if (name == "PREF_OK")
        for (int i = 0; i < BOX_COUNT; ++i) {
            const int state = GetCheck(FIRST_BOX + static_cast<UINT>(i));
            if (state != -1)
                m_registry.SetInt(VALUES[i], static_cast<DWORD>(state));
        }
    return FALSE;
}

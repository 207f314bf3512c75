#pragma once

#include "toolkit/SkinDialog.h"

class CRegistry;

// The visual effects as check boxes, read from and written to the settings
// by the dialog itself: 2001 "visualfx/shadow", 2002 "visualfx/reflect",
// 2003 "visualfx/stretch", 2004 "visualfx/compmove", 2005 "visualfx/butfade"
// (each on unless stored off). PREF_OK writes the boxes and ends with IDOK;
// a box the layout lacks leaves its value as stored. PREF_CANCEL writes
// nothing and ends with IDCANCEL.
class CVisualFxDlg : public CSkinDialog {
public:
    CVisualFxDlg(CPoint* position, CWnd* parent, CRegistry& registry);

    BOOL OnInitDialog() override;
    BOOL OnButton(const CString& name, UINT id) override;

    static constexpr UINT FIRST_BOX = 2001;
    static constexpr int BOX_COUNT = 5;
    // The settings value of box FIRST_BOX + i.
    static const char* const VALUES[BOX_COUNT];

private:
    CRegistry& m_registry;
};

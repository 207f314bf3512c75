#pragma once

#include "game/SearchPageDlg.h"

// The control that follows the first period of a "moves in minutes" control:
// none, minutes per game or moves in minutes, on the pages "SECONDARY1" to
// "SECONDARY3" (radios 2000-2002). SECONDARY_OK writes the page and the typed
// texts into the caller's record at once and ends with IDOK.
class CSecondarySearchDlg : public CSearchPageDlg {
public:
    static constexpr int PAGE_COUNT = 3;

    CSecondarySearchDlg(CWnd* parent, CPoint* position, SearchSettings* secondary);

    BOOL OnButton(const CString& name, UINT id) override;
};

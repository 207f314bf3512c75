#pragma once

#include "game/SearchPageDlg.h"

// The search-limit dialog: one page per kind of time control ("SEARCH1" plies,
// "SEARCH2" seconds per move, "SEARCH3" minutes per game, "SEARCH4" moves in
// minutes), chosen with the radio buttons 2000-2003, on the caller's primary
// record. PRESETS opens the "aipresets" dialog of four ready-made limits;
// SECONDARY (page 4) edits the control that follows the first period. SOK
// writes the page and the typed texts into the primary record and ends with
// IDOK; SCANCEL ends with IDCANCEL and leaves the record as it was (the
// secondary record may already have been changed by its own dialog).
class CSearchDlg : public CSearchPageDlg {
public:
    static constexpr int PAGE_COUNT = 4;

    // Opens on the page of primary->radio (page 1 for a stored "None").
    CSearchDlg(CWnd* parent, CPoint* position, SearchSettings* primary, SearchSettings* secondary);

    BOOL OnButton(const CString& name, UINT id) override;

    // The result of the presets dialog put into record: its page and its
    // number. A result that is no preset leaves the record unchanged.
    static void ApplyPreset(int result, SearchSettings& record);

private:
    CPoint m_position;
    SearchSettings* m_secondary = nullptr;
};

#pragma once

#include "game/SearchSettings.h"
#include "toolkit/SkinDialog.h"

// What the two search-limit dialogs share: one layout page per radio button
// (PREFIX1, PREFIX2, ... for the radios 2000, 2001, ...), whose edits "PLY"
// and "MINUTES" show the texts of the record the pages edit. A radio click
// loads its page, refilled from the record, so text typed but not taken is
// lost. The dialog opens on the record's page, or on the first one when the
// record's radio has none.
class CSearchPageDlg : public CSkinDialog {
public:
    static constexpr UINT FIRST_RADIO = 2000;

    CSearchPageDlg(const char* prefix, int pageCount, SearchSettings* record, CPoint* position, CWnd* parent);

    BOOL OnInitDialog() override;
    // Radio clicks change the page; every other button is the derived dialog's.
    BOOL OnButton(const CString& name, UINT id) override;

    // The page (from 0) on which radio opens.
    static int PageOf(int radio, int pageCount) { return radio >= 0 && radio < pageCount ? radio : 0; }

protected:
    // Loads page (from 0), fills its edits from the record and checks its radio.
    void ShowPage(int page);
    // Copies the checked radio and the texts of the edits into the record.
    // With no radio checked the record keeps its page; a page without an
    // edit, or a text of 20 characters or more, keeps the record's text.
    void TakePage();

    SearchSettings* m_record = nullptr;
    int m_page = 0;

private:
    CString PageLayout(int page) const;
    void FillEdits();

    CString m_prefix;
    int m_pageCount = 0;
};

/*
 * Switches one dialog between numbered layouts and moves values between their controls and a
 * settings record. Opening or changing a page reads from the record; only TakePage writes to it,
 * so a derived dialog calls that when its input is accepted.
 */
#include "game/SearchPageDlg.h"

namespace {

CString LayoutOf(const char* prefix, int page)
{
    CString name;
    // Pages count from 0 but layout names from 1: page 0 of "SEARCH" is "SEARCH1".
    name.Format("%s%i", prefix, page + 1);
    return name;
}

} // namespace

CSearchPageDlg::CSearchPageDlg(const char* prefix, int pageCount, SearchSettings* record, CPoint* position,
                               CWnd* parent)
    : CSkinDialog(LayoutOf(prefix, PageOf(record ? record->radio : 0, pageCount)), position, parent, FALSE, 1),
      m_record(record), m_page(PageOf(record ? record->radio : 0, pageCount)), m_prefix(prefix),
      m_pageCount(pageCount)
{
}

CString CSearchPageDlg::PageLayout(int page) const
{
    return LayoutOf(m_prefix, page);
}

BOOL CSearchPageDlg::OnInitDialog()
{
    // The base loads the page the dialog was made with.
    CSkinDialog::OnInitDialog();
    FillEdits();
    SetCheck(FIRST_RADIO + static_cast<UINT>(m_page), 1);
    return TRUE;
}

void CSearchPageDlg::FillEdits()
{
    if (!m_record)
        return;
    SetEditText("PLY", m_record->text1);
    SetEditText("MINUTES", m_record->text2);
}

void CSearchPageDlg::ShowPage(int page)
{
    // The layout comes first because the edits and the radio filled next belong to it.
    LoadLayout(PageLayout(page));
    FillEdits();
    SetCheck(FIRST_RADIO + static_cast<UINT>(page), 1);
}

BOOL CSearchPageDlg::OnButton(const CString&, UINT id)
{
    if (id >= FIRST_RADIO && id < FIRST_RADIO + static_cast<UINT>(m_pageCount)) {
        ShowPage(static_cast<int>(id - FIRST_RADIO));
        return TRUE;
    }
    return FALSE;
}

void CSearchPageDlg::TakePage()
{
    if (!m_record)
        return;
    const int checked = GetCheckedId();
    if (checked >= static_cast<int>(FIRST_RADIO))
        m_record->radio = checked - static_cast<int>(FIRST_RADIO);
    // Starting from the record's own texts means an edit the page lacks changes nothing.
    CString first = m_record->text1;
    CString second = m_record->text2;
    GetEditText("PLY", first);
    GetEditText("MINUTES", second);
    SearchSettings::TakeText(m_record->text1, first);
    SearchSettings::TakeText(m_record->text2, second);
}

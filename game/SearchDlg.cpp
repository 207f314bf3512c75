#include "game/SearchDlg.h"

#include "game/SecondarySearchDlg.h"

#include <iterator>

namespace {

constexpr UINT PRESETS = 2010;

// Results of the presets dialog, from EASY (2000) to GM (2003): the page and
// the number they put into the primary record.
struct Preset {
    int radio;
    const char* text;
};
constexpr Preset PRESET_TABLE[] = {
    {0, "1"},   // EASY: 1 ply
    {0, "3"},   // MID: 3 plies
    {1, "100"}, // HD: 100 seconds per move
    {2, "100"}, // GM: game in 100 minutes
};

} // namespace

CSearchDlg::CSearchDlg(CWnd* parent, CPoint* position, SearchSettings* primary, SearchSettings* secondary)
    : CSearchPageDlg("SEARCH", PAGE_COUNT, primary, position, parent), m_secondary(secondary)
{
    if (position)
        m_position = *position;
}

void CSearchDlg::ApplyPreset(int result, SearchSettings& record)
{
    const int index = result - static_cast<int>(FIRST_RADIO);
    if (index < 0 || index >= static_cast<int>(std::size(PRESET_TABLE)))
        return;
    record.radio = PRESET_TABLE[index].radio;
    SearchSettings::TakeText(record.text1, PRESET_TABLE[index].text);
}

BOOL CSearchDlg::OnButton(const CString& name, UINT id)
{
    if (CSearchPageDlg::OnButton(name, id))
        return TRUE;
    if (name == "SECONDARY") {
        // Owned by this dialog, so that this one waits behind it.
        if (m_secondary) {
            CSecondarySearchDlg secondary(this, &m_position, m_secondary);
            secondary.DoModal();
        }
        return TRUE;
    }
    if (name == "SOK") {
        TakePage();
        return FALSE;
    }
    if (id == PRESETS) {
        CSkinDialog presets("aipresets", &m_position, this, FALSE, 1);
        const int result = presets.DoModal();
        if (result == IDCANCEL || !m_record)
            return TRUE;
        ApplyPreset(result, *m_record);
        ShowPage(PageOf(m_record->radio, PAGE_COUNT));
        return TRUE;
    }
    return FALSE;
}

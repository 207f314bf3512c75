/*
 * Edits network settings kept in the registry: opening the dialog reads them, and SOK writes them
 * back. The score shown is looked up under the stored player name, not the one being typed.
 */
#include "game/NetOptionsDlg.h"

#include "game/ChessApp.h"
#include "toolkit/LayoutReader.h"

#include <cstring>

namespace {

struct Choice {
    const char* name;
    UINT id;
};
constexpr Choice CHOICES[] = {{"RADIO_RAND", 2000}, {"RADIO_WAIT", 2001}, {"RADIO_SELECT", 2002}};

CString PlayerName()
{
    CString name;
    GetAppRegistry().GetString("netip\\name", &name, "Your_Name");
    return name;
}

} // namespace

CNetOptionsDlg::CNetOptionsDlg(CPoint* position, CWnd* parent)
    : CSkinDialog("netoptions", position, parent, FALSE, 1)
{
}

BOOL CNetOptionsDlg::OnInitDialog()
{
    CString mode;
    GetAppRegistry().GetString("netmode", &mode, "RADIO_SELECT");
    // The choice is preset before the base class initialises the dialog; a stored mode that
    // matches none of the names presets nothing.
    for (const Choice& c : CHOICES)
        if (mode == c.name)
            PresetCheck(c.id);
    CSkinDialog::OnInitDialog();
    SetEditText("RATING", PlayerName());
    ShowScore();
    return TRUE;
}

void CNetOptionsDlg::ShowScore()
{
    CString value, text;
    // For a player Ann the value is "rating_Ann"; if it is missing, the score shown is 0.
    value.Format("rating_%s", PlayerName().GetString());
    int score = 0;
    GetAppRegistry().GetInt(value, &score, 0);
    text.Format("%i", score);
    SetEditText("OPPONENT", text);
}

BOOL CNetOptionsDlg::OnButton(const CString& name, UINT)
{
    if (name == "RESET") {
        ShowScore();
        return TRUE;
    }
    if (name == "SOK") {
        CRegistry& registry = GetAppRegistry();
        registry.SetString("netmode", GetCheckedName());
        CString score, player;
        GetEditText("OPPONENT", score);
        registry.SetInt("netopponent", static_cast<DWORD>(CLayoutReader::ParseInt(score.Str())));
        GetEditText("RATING", player);
        registry.SetString("netip\\name", player);
    }
    // SOK also ends here: FALSE leaves the button to the base class after the values are stored.
    return FALSE;
}

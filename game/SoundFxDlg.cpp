/*
 * Shows the music folder and the sound switches for editing and keeps the folder text in m_folder
 * for the caller to read.
 */
#include "game/SoundFxDlg.h"

#include "game/BrowseForFolder.h"
#include "game/Options.h"

CSoundFxDlg::CSoundFxDlg(const char* folder, Options* options, CPoint* position, CWnd* parent)
    : CSkinDialog("soundfx", position, parent, FALSE, 1), m_options(options), m_folder(folder ? folder : "")
{
}

BOOL CSoundFxDlg::OnInitDialog()
{
    if (!CSkinDialog::OnInitDialog())
        return FALSE;
    SetEditText("FOLDER", m_folder);
    if (m_options) {
        const struct {
            UINT box;
            int flag;
        } boxes[] = {{BEEP_BOX, PREF_BEEP_AFTER_MOVE}, {SPEECH_BOX, PREF_SPEECH}, {MUSIC_BOX, PREF_MP3_MUSIC}};
        for (const auto& b : boxes)
            if (GetCheck(b.box) != -1)
                SetCheck(b.box, m_options->m_flags[b.flag] ? 1 : 0);
    }
    return TRUE;
}

BOOL CSoundFxDlg::OnButton(const CString& name, UINT)
{
    // Read on every button, before the dialog can end, so typed text reaches GetFolder and is also
    // what the chooser receives.
    GetEditText("FOLDER", m_folder);
    if (name != "PATH")
        return FALSE;
    CString chosen;
    // A cancelled or empty choice keeps the typed folder.
    if (BrowseForFolder(this, "Select dir 1", m_folder, chosen) && !chosen.IsEmpty()) {
        m_folder = chosen;
        SetEditText("FOLDER", m_folder);
    }
    return TRUE;
}

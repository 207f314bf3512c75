#pragma once

#include "toolkit/SkinDialog.h"

class Options;

// The sound effects: check boxes 2007 "Beep After Move", 2003 "Speech" (no
// box in the shipped layout) and 2004 "MP3 Music", and the music folder in
// the edit FOLDER, which PATH fills from the folder chooser. The dialog
// changes nothing itself: after it has ended the caller reads the boxes
// (GetCheck, -1 for a box the layout lacks) and GetFolder.
class CSoundFxDlg : public CSkinDialog {
public:
    CSoundFxDlg(const char* folder, Options* options, CPoint* position, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnButton(const CString& name, UINT id) override;

    // The folder as last typed or chosen.
    const CString& GetFolder() const { return m_folder; }

    static constexpr UINT BEEP_BOX = 2007;
    static constexpr UINT SPEECH_BOX = 2003;
    static constexpr UINT MUSIC_BOX = 2004;

private:
    Options* m_options = nullptr;
    CString m_folder;
};

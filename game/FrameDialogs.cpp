/*
 * Builds each dialog as a local object that lives just for its modal run, so whatever the caller
 * needs must be copied out before the function returns. Only the sound-effects run has more to
 * give than a result code and fills an answer record. The methods keep no state between calls and
 * can run in any order.
 */
#include "game/FrameDialogs.h"

#include "game/AviDlg.h"
#include "game/ChessApp.h"
#include "game/GameFrame.h"
#include "game/HistoryDlg.h"
#include "game/NetOptionsDlg.h"
#include "game/SoundFxDlg.h"
#include "game/VisualFxDlg.h"

SoundFxAnswer FrameDialogs::RunSoundFx(GameFrame& frame, const CString& folder, Options* options)
{
    // The dialog is given this local's address, so the origin is declared first and outlives it.
    CPoint origin = frame.GetFaceOrigin();
    CSoundFxDlg dialog(folder, options, &origin, frame.GetWindow());
    SoundFxAnswer answer;
    answer.m_result = frame.RunModal(dialog);
    // The boxes keep their states once the dialog has ended.
    answer.m_beepAfterMove = dialog.GetCheck(CSoundFxDlg::BEEP_BOX);
    answer.m_speech = dialog.GetCheck(CSoundFxDlg::SPEECH_BOX);
    answer.m_music = dialog.GetCheck(CSoundFxDlg::MUSIC_BOX);
    // Boxes and folder are copied after a cancel too; m_result tells the caller whether the user
    // confirmed them.
    answer.m_folder = dialog.GetFolder();
    return answer;
}

int FrameDialogs::RunVisualFx(GameFrame& frame)
{
    CPoint origin = frame.GetFaceOrigin();
    CVisualFxDlg dialog(&origin, frame.GetWindow(), GetAppRegistry());
    return frame.RunModal(dialog);
}

int FrameDialogs::RunVideo(GameFrame& frame, const char* file)
{
    CPoint origin = frame.GetFaceOrigin();
    CAviDlg dialog(file, &origin, frame.GetWindow());
    return frame.RunModal(dialog);
}

int FrameDialogs::RunHistory(GameFrame& frame)
{
    CPoint origin = frame.GetFaceOrigin();
    CHistoryDlg dialog(&origin, frame.GetWindow());
    return frame.RunModal(dialog);
}

int FrameDialogs::RunNetOptions(GameFrame& frame)
{
    CPoint origin = frame.GetFaceOrigin();
    CNetOptionsDlg dialog(&origin, frame.GetWindow());
    return frame.RunModal(dialog);
}

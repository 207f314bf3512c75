#pragma once

#include "platform/base/CString.h"

class GameFrame;
class Options;

// What the sound-effects dialog gives back: its result, the states of its
// check boxes (-1 for a box its layout lacks) and its music folder.
struct SoundFxAnswer {
    int m_result = -1;
    int m_beepAfterMove = -1;  // box 2007
    int m_speech = -1;         // box 2003
    int m_music = -1;          // box 2004
    CString m_folder;
};

// The dialogs the main window opens for its own commands. Each runs modally
// through the frame (GameFrame::RunModal) at the face origin with the main
// window as parent, and answers the dialog's result; -1 means no dialog was
// shown. Tests put scripted answers in place.
class FrameDialogs {
public:
    virtual ~FrameDialogs() = default;

    // SOUND_FX: the music folder and the options it starts from.
    virtual SoundFxAnswer RunSoundFx(GameFrame& frame, const CString& folder, Options* options);
    // VISUAL_FX: the dialog writes the visual-effect settings itself.
    virtual int RunVisualFx(GameFrame& frame);
    // A video file played to its end (1) or not playable (2).
    virtual int RunVideo(GameFrame& frame, const char* file);
    // The game's history of moves.
    virtual int RunHistory(GameFrame& frame);
    // The network options.
    virtual int RunNetOptions(GameFrame& frame);
};

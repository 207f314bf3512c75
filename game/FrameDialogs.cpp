#include "game/FrameDialogs.h"

// Placeholder bodies until the dialogs are built: no dialog is shown.

SoundFxAnswer FrameDialogs::RunSoundFx(GameFrame& /*frame*/, const CString& folder, Options* /*options*/)
{
    SoundFxAnswer answer;
    answer.m_folder = folder;
    return answer;
}

int FrameDialogs::RunVisualFx(GameFrame& /*frame*/)
{
    return -1;
}

int FrameDialogs::RunVideo(GameFrame& /*frame*/, const char* /*file*/)
{
    return -1;
}

int FrameDialogs::RunHistory(GameFrame& /*frame*/)
{
    return -1;
}

int FrameDialogs::RunNetOptions(GameFrame& /*frame*/)
{
    return -1;
}

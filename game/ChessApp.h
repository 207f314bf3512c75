#pragma once

#include "platform/app/WinApp.h"
#include "platform/store/Registry.h"

#include <memory>

namespace plat {
class SoundThread;
}

// The application object of the game: it opens the settings store, starts
// the sound thread, registers the document template of Chess, CMainFrame
// and Display, and shows the main window and the splash pictures. It also
// offers the services used across the game: a WAVE resource played on the
// sound thread, the last system error in a message box, and a blocking
// delay of whole seconds.
class CChessApp : public CWinApp {
public:
    CChessApp();
    ~CChessApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Hands a WAVE resource id to the sound thread; nothing without one.
    void PlaySoundAsync(int waveId);
    // The system's text for the last error, in a system message box
    // captioned "Error".
    void ShowLastError();
    // Returns once more than `seconds` whole seconds have passed, handling
    // no messages meanwhile.
    void Delay(int seconds);

    std::unique_ptr<plat::SoundThread> m_pSoundThread;
    CRegistry m_registry;
};

// The game's application object, or null when the running program has none
// (tests).
CChessApp* GetChessApp();
// The game's settings store: the application's, or (without one) a store
// opened once on the game's key.
CRegistry& GetAppRegistry();

// The game's settings key.
constexpr const char* CHESS_REGISTRY_KEY = "Software\\Tolvane\\Chess 2.5";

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

    // The start-up: settings store, sound thread, sockets, the document
    // with its main window, the splash pictures. FALSE ends the program.
    BOOL InitInstance() override;
    // Closes the main window when it is still there, ends the sound thread
    // and opens "play.url"; answers the exit code, 1 after a failed start-up.
    int ExitInstance() override;

    // Hands a WAVE resource id to the sound thread; nothing without one.
    void PlaySoundAsync(int waveId);
    // The system's text for the last error, in a system message box
    // captioned "Error".
    void ShowLastError();
    // Returns once more than `seconds` whole seconds have passed, handling
    // no messages meanwhile.
    void Delay(int seconds);

    // SIGTERM or SIGINT: the program ends as OK_EXIT ends it, without asking.
    // Every loop running unwinds on the quit message (a dialog open then
    // ends as cancelled), and ExitInstance closes the main window.
    void OnCloseSignal();

    std::unique_ptr<plat::SoundThread> m_pSoundThread;
    CRegistry m_registry;

private:
    BOOL m_bStarted = FALSE;
    BOOL m_bStopWatched = FALSE;  // SIGTERM and SIGINT come to OnCloseSignal
};

// The game's application object, or null when the running program has none
// (tests).
CChessApp* GetChessApp();
// The game's settings store: the application's, or (without one) a store
// opened once on the game's key.
CRegistry& GetAppRegistry();

// The game's settings key.
constexpr const char* CHESS_REGISTRY_KEY = "Software\\Tolvane\\Chess 2.5";

#pragma once

#include "engine/SearchHost.h"

#include <memory>

class Chess;
class CWnd;

// What the engine's search asks of the game: the UI thread's message pump
// (through the application's pre-translation and dispatch), its one-second
// timer on the clock view's window, the clock view's tick and the seconds a
// side has used, the preference "Randomize Moves", the game's position
// history and the sound thread. The document installs it for its lifetime.
class GameSearchHost : public SearchHost {
public:
    explicit GameSearchHost(const Chess& document);
    ~GameSearchHost() override;
    GameSearchHost(const GameSearchHost&) = delete;
    GameSearchHost& operator=(const GameSearchHost&) = delete;

    Pumped PumpMessage(int& quitCode) override;
    void PostCloseToMainWindow() override;
    void PostQuit(int exitCode) override;
    // window is the handle (HWND) of the window that carries the timer, the
    // clock view's; without one the timer runs on a hidden window of the
    // host's own, so that a game without a clock view can still think.
    bool SetTimer(void* window, std::uintptr_t id, unsigned milliseconds, TimerProc proc) override;
    void KillTimer(void* window, std::uintptr_t id) override;
    void ShowMessageBox(void* window, const char* text) override;
    // The clock view's seconds: monotonic, so that only differences mean
    // anything (the search uses nothing else).
    std::time_t Now() override;
    void OnClockTick() override;
    int GetUsedSeconds(Color side) override;
    bool GetRandomizeMoves() override;
    const PositionHistory* GetPositionHistory() override;
    void PlaySoundAsync(int waveId) override;

private:
    CWnd* TimerWindow(void* window);

    const Chess& m_document;
    std::unique_ptr<CWnd> m_pTimerWindow; // made on first need
};

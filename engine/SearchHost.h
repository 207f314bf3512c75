#pragma once

#include "engine/Color.h"

#include <cstdint>
#include <ctime>

class PositionHistory;

// What the search needs from the application around it: the UI thread's
// message pump, the search timer on the clock window, the clock, the
// preference "Randomize Moves", the game's position history and the sound
// request. The game installs its own host; without one the search runs on
// this base, which has no messages, never delivers a timer, reads the
// system clock and randomizes nothing. All calls come on the UI thread.
class SearchHost {
public:
    virtual ~SearchHost() = default;

    // What PumpMessage found.
    enum class Pumped {
        Nothing,     // no message was waiting
        Dispatched,  // one message was translated and dispatched
        Quit,        // a quit message: taken, not dispatched; quitCode holds its exit code
        Destroy,     // a destroy message: taken, not dispatched
        SystemClose, // the system close command: taken, not dispatched
    };
    // Takes at most one waiting message of the UI thread, whatever window it
    // is for. A quit, a destroy or the system close command is taken and
    // reported without being dispatched; any other message goes through the
    // application's pre-translation, translation and dispatch, and handlers
    // may run nested here (they may stop the search or start another one).
    virtual Pumped PumpMessage(int& quitCode);
    // Posts a close request to the application's main window.
    virtual void PostCloseToMainWindow() {}
    // Posts a quit message with this exit code to the UI thread.
    virtual void PostQuit(int /*exitCode*/) {}

    // A timer procedure: the window, the timer message, the timer id and the
    // tick count; the search uses only the id.
    using TimerProc = void (*)(void* window, unsigned message, std::uintptr_t id, std::uint32_t tick);
    // Starts a repeating timer of `milliseconds` with id on window; its
    // calls arrive only through PumpMessage, at most one pending at a time,
    // never after KillTimer. False when no timer can be had.
    virtual bool SetTimer(void* window, std::uintptr_t id, unsigned milliseconds, TimerProc proc);
    // Harmless for a timer that is not running.
    virtual void KillTimer(void* /*window*/, std::uintptr_t /*id*/) {}
    // A system message box on window with an empty caption, an OK button and
    // the exclamation icon.
    virtual void ShowMessageBox(void* /*window*/, const char* /*text*/) {}

    // Whole seconds since the epoch, as time() gives them.
    virtual std::time_t Now();
    // The clock view's one-second tick: runs both clocks, and may report a
    // loss on time.
    virtual void OnClockTick() {}
    // The seconds the side has used so far, as its clock books them.
    virtual int GetUsedSeconds(Color /*side*/) { return 0; }
    // The preference "Randomize Moves".
    virtual bool GetRandomizeMoves() { return false; }
    // The game's positions so far (the current one last), or null before a
    // game has any. The search takes a copy at its start and never changes
    // this one.
    virtual const PositionHistory* GetPositionHistory() { return nullptr; }
    // The board view's hook at the end of a foreground search.
    virtual void NotifySearchDone(void* /*window*/, int /*depth*/, std::uint32_t /*evaluations*/) {}
    // Hands a WAVE resource id to the sound thread.
    virtual void PlaySoundAsync(int /*waveId*/) {}
};

// Installs the host the search uses (null: the base above) and routes the
// engine's sound request (SetSoundRequest) to its PlaySoundAsync. The host
// must outlive every search that runs while it is installed.
void SetSearchHost(SearchHost* host);
SearchHost& GetSearchHost();

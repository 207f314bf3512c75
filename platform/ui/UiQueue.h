#pragma once

#include "platform/ui/Messages.h"
#include "platform/ui/TimerList.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CWnd;

namespace plat {

// The message queue of the user-interface thread (see MessageLoop.h for the
// retrieval order). Posting is safe from any thread; everything else runs on
// the user-interface thread.
class UiQueue {
public:
    using Clock = std::chrono::steady_clock;

    static UiQueue& Get();

    void Post(const MSG& msg);
    void PostQuit(int exitCode);
    bool Peek(MSG* msg, HWND hWnd, UINT first, UINT last, UINT flags);
    // Blocks in the event loop until something is pending.
    void WaitForWork();
    bool HasWork(Clock::time_point now) const;
    void WakeFromInput();
    int PostedCount() const { return m_postedCount.load(std::memory_order_relaxed); }

    TimerList& Timers() { return m_timers; }
    bool IsUiThread() const { return std::this_thread::get_id() == m_uiThread; }
    // A modal loop started from inside a poll (a socket notification) polls
    // again itself; returns the previous state for EndNestedLoop.
    bool BeginNestedLoop();
    void EndNestedLoop(bool previous) { m_polling = previous; }
    DWORD Now() const;

    std::function<BOOL(MSG*)> m_filter;

    // The screen backend: pump feeds pending screen events to the input entry
    // point; present shows what was drawn (force: even within a frame of the
    // last present).
    void SetScreenHooks(std::function<void()> pump, std::function<void(bool force)> present);

private:
    UiQueue();
    void EnsureHooked();
    int PreWait();
    bool TakePosted(MSG* msg, HWND hWnd, UINT first, UINT last, bool remove);
    bool TakePaint(MSG* msg, HWND hWnd, UINT first, UINT last);
    void PollSources();

    mutable std::mutex m_mutex;
    std::deque<MSG> m_posted;
    std::atomic<int> m_postedCount{0};
    bool m_quit = false;
    int m_quitCode = 0;
    TimerList m_timers;
    Clock::time_point m_start;
    std::thread::id m_uiThread;
    Clock::time_point m_lastPoll;
    bool m_hooked = false;
    bool m_polling = false;
    std::function<void()> m_pumpScreen;
    std::function<void(bool)> m_present;
};

} // namespace plat

#pragma once

#include "platform/ui/Messages.h"

#include <chrono>
#include <optional>
#include <vector>

namespace plat {

// The window timers of the user-interface thread, keyed by (window, id). A
// timer is a due time, not a queued message: WM_TIMER is made when the queue
// is otherwise empty, so a timer has at most one message pending however many
// periods passed, and a killed timer can never be delivered.
class TimerList {
public:
    using Clock = std::chrono::steady_clock;

    // Setting an existing (window, id) restarts it with the new period and
    // procedure. A timer without window gets a fresh id (id is ignored).
    UINT_PTR Set(HWND hWnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc, Clock::time_point now);
    bool Kill(HWND hWnd, UINT_PTR id);
    void KillAll(HWND hWnd);

    // The earliest timer due at now that passes the filter (hWnd null = any);
    // fills msg with its WM_TIMER. With remove the timer starts its next period.
    bool TakeDue(Clock::time_point now, HWND hWnd, MSG* msg, bool remove);
    std::optional<Clock::time_point> NextDue() const { return m_next; }
    // Whether (window, id) is a live timer; *proc gets its procedure.
    bool Find(HWND hWnd, UINT_PTR id, TIMERPROC* proc) const;
    std::size_t Count() const { return m_timers.size(); }

private:
    struct Timer {
        HWND hWnd;
        UINT_PTR id;
        Clock::duration period;
        Clock::time_point due;
        TIMERPROC proc;
    };
    void Recompute();

    std::vector<Timer> m_timers;
    std::optional<Clock::time_point> m_next;
    UINT_PTR m_nextThreadTimerId = 0x7000;
};

} // namespace plat

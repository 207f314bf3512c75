/*
 * Stores timers as due times and hands out the earliest one that is due as a WM_TIMER message. The
 * smallest due time is cached so that a poll with nothing due ends without a search. Every change
 * to the list or to a due time must therefore be followed by Recompute.
 */
#include "platform/ui/TimerList.h"

#include <algorithm>

namespace plat {

// No timer fires more often than this: shorter periods are raised to it.
static constexpr UINT kMinimumPeriodMs = 10;

// A period of 3 ms is stored as 10. The result is never 0 for a window timer: id 0 returns 1, yet
// it is stored, found and killed as 0.
UINT_PTR TimerList::Set(HWND hWnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc, Clock::time_point now)
{
    const auto period = std::chrono::milliseconds(std::max(elapseMs, kMinimumPeriodMs));
    if (!hWnd)
        id = m_nextThreadTimerId++;
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const Timer& t) { return t.hWnd == hWnd && t.id == id; });
    if (it != m_timers.end()) {
        it->period = period;
        it->due = now + period;
        it->proc = proc;
    } else {
        m_timers.push_back(Timer{hWnd, id, period, now + period, proc});
    }
    Recompute();
    return id == 0 && hWnd ? 1 : id;
}

bool TimerList::Kill(HWND hWnd, UINT_PTR id)
{
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const Timer& t) { return t.hWnd == hWnd && t.id == id; });
    if (it == m_timers.end())
        return false;
    m_timers.erase(it);
    Recompute();
    return true;
}

void TimerList::KillAll(HWND hWnd)
{
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.hWnd == hWnd; }),
                   m_timers.end());
    Recompute();
}

// Among timers due at the same moment, the one set first wins. Without remove nothing changes, so
// the next call can report the same timer again.
bool TimerList::TakeDue(Clock::time_point now, HWND hWnd, MSG* msg, bool remove)
{
    if (!m_next || *m_next > now)
        return false;
    Timer* best = nullptr;
    for (Timer& t : m_timers) {
        if (t.due > now || (hWnd && t.hWnd != hWnd))
            continue;
        if (!best || t.due < best->due)
            best = &t;
    }
    if (!best)
        return false;
    msg->hwnd = best->hWnd;
    msg->message = WM_TIMER;
    msg->wParam = best->id;
    msg->lParam = reinterpret_cast<LPARAM>(best->proc);
    // A 100 ms timer due at 1000 but taken at 1350 is next due at 1450.
    if (remove) {
        // The next period starts now: missed periods are not made up.
        best->due = now + best->period;
        Recompute();
    }
    return true;
}

bool TimerList::Find(HWND hWnd, UINT_PTR id, TIMERPROC* proc) const
{
    for (const Timer& t : m_timers)
        if (t.hWnd == hWnd && t.id == id) {
            if (proc)
                *proc = t.proc;
            return true;
        }
    return false;
}

// An empty list leaves no due time at all, which TakeDue reads as nothing to do.
void TimerList::Recompute()
{
    m_next.reset();
    for (const Timer& t : m_timers)
        if (!m_next || t.due < *m_next)
            m_next = t.due;
}

} // namespace plat

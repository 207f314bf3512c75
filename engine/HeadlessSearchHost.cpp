/*
 * Feeds a search its messages, timers and time. Posted messages wait in one queue, and PumpMessage
 * handles at most one message or timer per call, in that order. Each call also advances the pump
 * counters, from which the fake clock is computed, so that clock stands still unless something
 * pumps.
 */
#include "engine/HeadlessSearchHost.h"

#include "engine/Search.h"

#include <algorithm>

namespace {
constexpr long REAL_CLOCK_PUMPS = 64;
}

void HeadlessSearchHost::UseFakeClock(std::time_t start, int pumpsPerSecond)
{
    m_fakeClock = true;
    m_fakeStart = start;
    // At least 1, since NowMilliseconds divides by it.
    m_pumpsPerSecond = std::max(pumpsPerSecond, 1);
    m_fakePumps = 0;
}

void HeadlessSearchHost::PostCommand(std::function<void()> command)
{
    m_queue.push_back({Pumped::Dispatched, 0, std::move(command)});
}

void HeadlessSearchHost::PostDestroy() { m_queue.push_back({Pumped::Destroy, 0, nullptr}); }

void HeadlessSearchHost::PostSystemClose() { m_queue.push_back({Pumped::SystemClose, 0, nullptr}); }

void HeadlessSearchHost::PostQuit(int exitCode)
{
    m_quits.push_back({exitCode, Search::GetSearchCount()});
    m_queue.push_back({Pumped::Quit, exitCode, nullptr});
}

std::int64_t HeadlessSearchHost::NowMilliseconds() const
{
    // The division drops the remainder first, so the clock jumps in whole seconds: at 10 pumps per
    // second, 25 pumps give 2000 ms past the start.
    if (m_fakeClock)
        return std::int64_t{m_fakeStart} * 1000 + m_fakePumps / m_pumpsPerSecond * 1000;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::time_t HeadlessSearchHost::Now()
{
    return m_fakeClock ? static_cast<std::time_t>(NowMilliseconds() / 1000) : std::time(nullptr);
}

SearchHost::Pumped HeadlessSearchHost::PumpMessage(int& quitCode)
{
    ++m_pumps;
    ++m_fakePumps;
    if (!m_queue.empty()) {
        // Off the queue before its command runs: a command that pumps again must not meet itself.
        Message message = std::move(m_queue.front());
        m_queue.pop_front();
        if (message.kind == Pumped::Quit)
            quitCode = message.code;
        if (message.command)
            message.command();
        return message.kind;
    }
    // A timer message is made only when nothing else waits, at most one per
    // timer and pump. The system clock is read on every 64th pump only:
    // pumps come at the rate of tried moves, far finer than a second.
    if (m_timers.empty() || (!m_fakeClock && m_pumps % REAL_CLOCK_PUMPS != 0))
        return Pumped::Nothing;
    const std::int64_t now = NowMilliseconds();
    for (Timer& timer : m_timers) {
        if (now < timer.due)
            continue;
        // Counted from now, so missed periods are not made up: due at 5000 with period 1000 but
        // pumped at 7300, it fires once and is next due at 8300.
        timer.due = now + timer.period;
        // The procedure may kill timers: call it on a copy.
        const Timer fired = timer;
        fired.proc(fired.window, 0, fired.id, static_cast<std::uint32_t>(now));
        return Pumped::Dispatched;
    }
    return Pumped::Nothing;
}

bool HeadlessSearchHost::SetTimer(void* window, std::uintptr_t id, unsigned milliseconds, TimerProc proc)
{
    if (m_refuseTimers)
        return false;
    // Setting the same window and id again replaces the timer and restarts its period.
    KillTimer(window, id);
    m_timers.push_back({window, id, std::int64_t{milliseconds}, NowMilliseconds() + milliseconds, proc});
    m_timerIdsSet.push_back(id);
    return true;
}

void HeadlessSearchHost::KillTimer(void* window, std::uintptr_t id)
{
    std::erase_if(m_timers, [&](const Timer& t) { return t.window == window && t.id == id; });
}

void HeadlessSearchHost::OnClockTick()
{
    ++m_ticks;
    m_tickPumps.push_back(m_pumps);
}

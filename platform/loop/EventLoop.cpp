/*
 * Runs one thread's work in rounds: work out how long poll may sleep, serve ready descriptors,
 * then timers, posted work and deferred work. Each stage works from a snapshot or a swapped-out
 * queue, which lets handlers change the registrations while they run. Other threads reach the loop
 * through the locked post queue, atomic flags and the wake descriptor that ends a sleeping poll. A
 * timer lives in two containers, by id and by due time, and both must change together.
 */
#include "platform/loop/EventLoop.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace plat {

EventLoop::EventLoop()
{
    // Non-blocking matters: DrainWake reads until a read fails, and a blocking descriptor would
    // hang it there.
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd < 0)
        std::fprintf(stderr, "event loop: no wake descriptor: %s\n", std::strerror(errno));
}

EventLoop::~EventLoop()
{
    // Deferred work may own objects whose destructors still unwatch their
    // descriptors; let it run while the loop is whole.
    RunDeferred();
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

EventLoop& EventLoop::ForThisThread()
{
    thread_local EventLoop loop;
    return loop;
}

template <typename F> void EventLoop::Guarded(const char* what, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "event loop: %s handler failed: %s\n", what, e.what());
    } catch (...) {
        std::fprintf(stderr, "event loop: %s handler failed\n", what);
    }
}

void EventLoop::WatchFd(int fd, short events, IoHandler handler)
{
    // A fresh serial makes DispatchFds drop results that were polled for the previous watch on the
    // same number.
    Watch& w = m_watches[fd];
    w.events = events;
    w.serial = m_nextSerial++;
    w.handler = std::make_shared<IoHandler>(std::move(handler));
}

void EventLoop::SetFdEvents(int fd, short events)
{
    // The serial stays, so events already polled in this round still reach the handler. An unknown
    // descriptor is ignored.
    auto it = m_watches.find(fd);
    if (it != m_watches.end())
        it->second.events = events;
}

void EventLoop::UnwatchFd(int fd)
{
    m_watches.erase(fd);
}

EventLoop::TimerId EventLoop::AddTimer(std::chrono::milliseconds interval, std::function<void()> fn, bool repeat)
{
    if (interval.count() < 0)
        interval = std::chrono::milliseconds(0);
    const TimerId id = m_nextTimer++;
    Timer t;
    t.due = Clock::now() + interval;
    t.interval = interval;
    t.fn = std::make_shared<std::function<void()>>(std::move(fn));
    t.repeat = repeat;
    // The id in the key keeps timers with equal due times apart and fires them in order of
    // creation.
    m_timerQueue.emplace(t.due, id);
    m_timers.emplace(id, std::move(t));
    return id;
}

void EventLoop::CancelTimer(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    // The queue entry is found by its exact due time, so a timer's due must not change while it is
    // queued.
    m_timerQueue.erase({it->second.due, id});
    m_timers.erase(it);
}

std::optional<std::chrono::steady_clock::time_point> EventLoop::NextTimerDue() const
{
    if (m_timerQueue.empty())
        return std::nullopt;
    return m_timerQueue.begin()->first;
}

void EventLoop::Post(std::function<void()> fn)
{
    {
        std::lock_guard<std::mutex> lock(m_postMutex);
        m_posted.push_back(std::move(fn));
        // Set under the lock, together with the push; otherwise RunPosted could clear the flag
        // while work is still queued.
        m_hasPosted.store(true);
    }
    Wake();
}

void EventLoop::Wake()
{
    if (m_wakeFd < 0)
        return;
    const std::uint64_t one = 1;
    // A full counter already means "wake up"; nothing else can go wrong here.
    [[maybe_unused]] ssize_t n = write(m_wakeFd, &one, sizeof one);
}

void EventLoop::DeferDelete(std::function<void()> fn)
{
    m_deferred.push_back(std::move(fn));
}

void EventLoop::Quit()
{
    // Set before waking, so that the woken loop sees it.
    m_quit.store(true);
    Wake();
}

void EventLoop::AddPreWaitHook(std::function<int()> hook)
{
    m_hooks.push_back(std::move(hook));
}

// Combines two limits where -1 means none.
static int MinWait(int a, int b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return a < b ? a : b;
}

int EventLoop::WaitTimeout(int maxWaitMs)
{
    int timeout = maxWaitMs < 0 ? -1 : maxWaitMs;
    for (auto& hook : m_hooks) {
        // A hook that throws leaves -1 here and so sets no limit.
        int limit = -1;
        Guarded("pre-wait", [&] { limit = hook(); });
        timeout = MinWait(timeout, limit);
    }
    if (!m_timerQueue.empty()) {
        const auto left = m_timerQueue.begin()->first - Clock::now();
        int ms = 0;
        if (left.count() > 0) {
            // Round up so that the timer is due when poll returns.
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
            // 1500 us becomes 2 ms; cut to 1 ms, poll would return early and the loop would go
            // round again for nothing.
            const long long rounded = (us + 999) / 1000;
            ms = rounded > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(rounded);
        }
        timeout = MinWait(timeout, ms);
    }
    // Work posted after this check still ends the wait, because Post writes to the wake
    // descriptor.
    if (!m_deferred.empty() || m_hasPosted.load())
        timeout = 0;
    return timeout;
}

void EventLoop::DrainWake()
{
    std::uint64_t value = 0;
    // The first read resets the counter to zero and the next one fails, which ends the loop.
    while (read(m_wakeFd, &value, sizeof value) > 0) {
    }
}

void EventLoop::DispatchFds(int timeoutMs)
{
    std::vector<pollfd> fds;
    std::vector<std::uint64_t> serials;
    fds.reserve(m_watches.size() + 1);
    serials.reserve(m_watches.size() + 1);
    if (m_wakeFd >= 0) {
        fds.push_back({m_wakeFd, POLLIN, 0});
        // Serial 0 marks the wake descriptor; watches count from 1.
        serials.push_back(0);
    }
    for (const auto& [fd, w] : m_watches) {
        fds.push_back({fd, w.events, 0});
        serials.push_back(w.serial);
    }
    const int n = poll(fds.data(), fds.size(), timeoutMs);
    if (n <= 0)
        return; // timeout, or a signal: the caller's next round waits again
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].revents == 0)
            continue;
        if (serials[i] == 0) {
            DrainWake();
            continue;
        }
        auto it = m_watches.find(fds[i].fd);
        if (it == m_watches.end() || it->second.serial != serials[i])
            continue; // unwatched (or replaced) by an earlier handler of this round
        // Holding a reference keeps the handler alive if it unwatches or replaces itself while
        // running.
        std::shared_ptr<IoHandler> handler = it->second.handler;
        const short revents = fds[i].revents;
        Guarded("descriptor", [&] { (*handler)(revents); });
    }
}

void EventLoop::RunTimers()
{
    if (m_timerQueue.empty())
        return;
    const auto now = Clock::now();
    // Take the due ones first: a timer added or re-armed by a handler waits
    // for the next round, so a zero interval cannot starve the loop.
    std::vector<TimerId> due;
    for (auto it = m_timerQueue.begin(); it != m_timerQueue.end() && it->first <= now; ++it)
        due.push_back(it->second);
    for (TimerId id : due) {
        auto it = m_timers.find(id);
        if (it == m_timers.end())
            continue; // cancelled by an earlier handler of this round
        std::shared_ptr<std::function<void()>> fn = it->second.fn;
        Timer& t = it->second;
        // Erased with the old due time before that changes. The timer is re-armed or removed
        // before its function runs, so a handler can cancel its own timer.
        m_timerQueue.erase({t.due, id});
        if (t.repeat) {
            // Counts from the planned time, not from now, so small delays don't add up. With a 100
            // ms interval and due at 1000, running at 1030 gives 1100; running at 1250 skips the
            // missed turns and gives 1350.
            t.due += t.interval;
            if (t.due <= now)
                t.due = now + t.interval; // a late loop does not fire a burst
            m_timerQueue.emplace(t.due, id);
        } else {
            // This ends the life of t; the function survives through fn.
            m_timers.erase(it);
        }
        Guarded("timer", [&] { (*fn)(); });
    }
}

void EventLoop::RunPosted()
{
    if (!m_hasPosted.load())
        return;
    std::deque<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(m_postMutex);
        // Swapping lets the functions run without the lock, so they may call Post themselves; what
        // they post waits for the next round.
        work.swap(m_posted);
        m_hasPosted.store(false);
    }
    for (auto& fn : work)
        Guarded("posted", [&] { fn(); });
}

void EventLoop::RunDeferred()
{
    // Unlike posted work, functions deferred while this runs, even by a destructor, are run before
    // it returns, so work must not defer itself without end.
    while (!m_deferred.empty()) {
        std::vector<std::function<void()>> work;
        work.swap(m_deferred);
        for (auto& fn : work)
            Guarded("deferred", [&] { fn(); });
        // work dies here, and with it whatever the functions captured.
    }
}

void EventLoop::RunOnce(int maxWaitMs)
{
    // The timeout comes first, and with it the pre-wait hooks, so descriptors a hook watches are
    // part of the poll that follows.
    DispatchFds(WaitTimeout(maxWaitMs));
    RunTimers();
    RunPosted();
    RunDeferred();
}

void EventLoop::Run()
{
    // Checked between rounds: a round in which Quit is called still finishes. The flag is never
    // cleared, so a later Run returns at once.
    while (!m_quit.load())
        RunOnce(-1);
}

} // namespace plat

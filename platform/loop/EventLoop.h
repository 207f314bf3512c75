#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace plat {

// The event loop of one thread: poll() over the watched descriptors and a
// wake descriptor, with the wait bounded by the loop's own timer list.
//
// Everything but Post, Wake and Quit belongs to the loop's own thread.
// Handlers may watch and unwatch descriptors, add and cancel timers and post
// work while they run; the loop never calls a handler whose registration was
// removed earlier in the same dispatch. A handler that throws is reported on
// stderr and the loop goes on: no exception leaves RunOnce.
class EventLoop {
public:
    EventLoop();
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // The loop of the calling thread, made on first use.
    static EventLoop& ForThisThread();

    using IoHandler = std::function<void(short revents)>; // poll() revents
    // Watching a descriptor again replaces its events and handler.
    void WatchFd(int fd, short events, IoHandler handler); // POLLIN / POLLOUT
    void SetFdEvents(int fd, short events);
    void UnwatchFd(int fd); // safe inside any handler

    using TimerId = std::uint64_t;
    // Ids start at 1; 0 is never a timer.
    TimerId AddTimer(std::chrono::milliseconds interval, std::function<void()> fn, bool repeat = true);
    void CancelTimer(TimerId id); // never fires after this returns
    std::optional<std::chrono::steady_clock::time_point> NextTimerDue() const;

    void Post(std::function<void()> fn); // any thread; wakes the loop
    void Wake();                         // any thread
    // Runs fn after the current dispatch (fd handlers, timers, posted work) is
    // over, then destroys it; objects captured by value die there, which is how
    // a handler deletes the object whose handler is running.
    void DeferDelete(std::function<void()> fn);
    // Runs fn after the current dispatch, in the same queue as DeferDelete:
    // for work that gathers what several handlers of one round asked for
    // (a socket sends its whole queue once per round).
    void AfterDispatch(std::function<void()> fn) { DeferDelete(std::move(fn)); }

    // Waits at most maxWaitMs (-1 = no limit, 0 = don't block), capped by the
    // next timer and by the pre-wait hooks; then runs ready fd handlers, due
    // timers, posted work and deferred deletions.
    void RunOnce(int maxWaitMs);
    void Run(); // until Quit()
    void Quit(); // any thread; Run returns, IsQuitting stays true
    bool IsQuitting() const { return m_quit.load(); }

    // Run before every wait; each returns the longest the loop may block in ms
    // (-1 no limit, 0 = work pending).
    void AddPreWaitHook(std::function<int()> hook);

private:
    using Clock = std::chrono::steady_clock;

    struct Watch {
        short events = 0;
        std::uint64_t serial = 0; // tells a re-watched descriptor from the old one
        std::shared_ptr<IoHandler> handler;
    };
    struct Timer {
        Clock::time_point due;
        Clock::duration interval;
        std::shared_ptr<std::function<void()>> fn;
        bool repeat = true;
    };

    int WaitTimeout(int maxWaitMs);
    void DispatchFds(int timeoutMs);
    void RunTimers();
    void RunPosted();
    void RunDeferred();
    void DrainWake();
    template <typename F> static void Guarded(const char* what, F&& f);

    int m_wakeFd = -1;
    std::map<int, Watch> m_watches;
    std::uint64_t m_nextSerial = 1;

    std::map<TimerId, Timer> m_timers;
    std::set<std::pair<Clock::time_point, TimerId>> m_timerQueue;
    TimerId m_nextTimer = 1;

    std::mutex m_postMutex;
    std::deque<std::function<void()>> m_posted;
    std::atomic<bool> m_hasPosted{false};

    std::vector<std::function<void()>> m_deferred;
    std::vector<std::function<int()>> m_hooks;
    std::atomic<bool> m_quit{false};
};

} // namespace plat

using plat::EventLoop;

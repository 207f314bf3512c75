#include "platform/ui/UiLoop.h"

#include "platform/loop/EventLoop.h"

#include <atomic>

namespace plat::uiloop {

// The loop of the user-interface thread, remembered so that other threads can wake it.
static std::atomic<EventLoop*> g_uiLoop{nullptr};

static EventLoop& Loop()
{
    EventLoop& loop = EventLoop::ForThisThread();
    EventLoop* expected = nullptr;
    g_uiLoop.compare_exchange_strong(expected, &loop);
    return loop;
}

void RunOnce(int maxWaitMs) { Loop().RunOnce(maxWaitMs); }

void Wake()
{
    if (EventLoop* loop = g_uiLoop.load())
        loop->Wake();
}

void AddPreWaitHook(std::function<int()> hook) { Loop().AddPreWaitHook(std::move(hook)); }

void WatchFd(int fd, short events, std::function<void(short)> handler)
{
    Loop().WatchFd(fd, events, std::move(handler));
}

void UnwatchFd(int fd) { Loop().UnwatchFd(fd); }

} // namespace plat::uiloop

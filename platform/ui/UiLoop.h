#pragma once

#include <functional>

// The window system's use of the thread's event loop, in one place.
namespace plat::uiloop {

// Waits at most maxWaitMs (-1 no limit, 0 do not block), then runs what is ready.
void RunOnce(int maxWaitMs);
// Any thread: ends a wait of the user-interface thread.
void Wake();
void AddPreWaitHook(std::function<int()> hook);
void WatchFd(int fd, short events, std::function<void(short)> handler);
void UnwatchFd(int fd);

} // namespace plat::uiloop

/*
 * Turns SIGTERM and SIGINT into a call on a loop's thread by way of a non-blocking pipe kept in
 * file-wide state. WatchStopSignals makes the pipe once, watches its read end and only then
 * installs OnSignal, so the handler has a descriptor to write to. UnwatchStopSignals restores the
 * default actions first and keeps the pipe for the next watch.
 */
#include "platform/loop/StopSignals.h"

#include "platform/loop/EventLoop.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace plat {

namespace {

int g_pipe[2] = {-1, -1};
EventLoop* g_loop = nullptr;

void OnSignal(int)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a stop.
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}

void SetHandler(void (*handler)(int))
{
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

} // namespace

void WatchStopSignals(EventLoop& loop, std::function<void()> onStop)
{
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("stop signals: pipe");
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    if (g_loop && g_loop != &loop)
        g_loop->UnwatchFd(g_pipe[0]);
    g_loop = &loop;
    loop.WatchFd(g_pipe[0], POLLIN, [onStop = std::move(onStop)](short) {
        char buf[64];
        bool any = false;
        // Reads until the pipe is empty, so several signals in one round give one onStop.
        while (read(g_pipe[0], buf, sizeof buf) > 0)
            any = true;
        if (any && onStop)
            onStop();
    });
    SetHandler(OnSignal);
}

void UnwatchStopSignals()
{
    if (!g_loop)
        return;
    SetHandler(SIG_DFL);
    g_loop->UnwatchFd(g_pipe[0]);
    g_loop = nullptr;
}

} // namespace plat

#include "platform/ui/CloseSignals.h"

#include "platform/ui/Input.h"
#include "platform/ui/UiLoop.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace plat {

namespace {

int g_pipe[2] = {-1, -1};

std::function<void()>& Handler()
{
    static std::function<void()> handler;
    return handler;
}

void OnSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a request.
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void InstallCloseSignals()
{
    if (g_pipe[0] >= 0)
        return;
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("close signals: pipe");
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    uiloop::WatchFd(g_pipe[0], POLLIN, [](short) {
        char buf[64];
        bool any = false;
        while (read(g_pipe[0], buf, sizeof buf) > 0)
            any = true;
        if (!any)
            return;
        if (Handler())
            Handler()();
        else
            InjectCloseRequest();
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

void SetCloseSignalHandler(std::function<void()> handler)
{
    Handler() = std::move(handler);
}

} // namespace plat

// server-core --port N --folder DIR
// Runs the game server without its window: listens on 127.0.0.1:N, keeps
// "rating" and "info.txt" in DIR, writes the log to stdout (UTF-8), and on
// SIGTERM or SIGINT saves the rating file and ends.

#include "platform/base/CodePage.h"
#include "platform/loop/EventLoop.h"
#include "server/GameServer.h"
#include "server/ServerLog.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

class StdoutLog : public CServerLog {
public:
    void AddLine(const CString& line) override
    {
        // One log line stays one line whatever a peer put into it.
        std::string text = line.Str();
        for (char& c : text)
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
        std::string out = Cp1251ToUtf8(text);
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
};

int Usage()
{
    std::fprintf(stderr, "usage: server-core --port N --folder DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    long port = CGameServer::DEFAULT_PORT;
    std::string folder = ".";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            port = std::strtol(argv[++i], &end, 10);
            if (!end || *end || port < 0 || port > 65535)
                return Usage();
        } else if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc) {
            folder = argv[++i];
        } else {
            return Usage();
        }
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A log reader that goes away must not take the server with it: writes
    // to its pipe then simply fail.
    std::signal(SIGPIPE, SIG_IGN);

    // Signals arrive as a descriptor on the loop; blocked before any thread
    // starts so that only the loop sees them.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    sigprocmask(SIG_BLOCK, &stops, nullptr);
    const int sigFd = signalfd(-1, &stops, SFD_NONBLOCK | SFD_CLOEXEC);
    if (sigFd < 0) {
        std::perror("signalfd");
        return 1;
    }

    EventLoop& loop = EventLoop::ForThisThread();
    StdoutLog log;
    int status = 0;
    {
        CGameServer server(&log, loop, folder, static_cast<UINT>(port), "127.0.0.1");
        if (!server.IsListening())
            return 1;
        std::printf("Listening on 127.0.0.1:%u\n", server.GetPort());
        loop.WatchFd(sigFd, POLLIN, [&](short) {
            signalfd_siginfo info;
            while (read(sigFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            }
            loop.Quit();
        });
        loop.Run();
        loop.UnwatchFd(sigFd);
        if (!server.SaveRatingForExit())
            status = 1;
        std::printf("Stopped\n");
    }
    close(sigFd);
    return status;
}

// server-core --port N --folder DIR
// Runs the game server without its window: listens on 127.0.0.1:N, keeps
// "rating" and "info.txt" in DIR, writes the log to stdout (UTF-8), and on
// SIGTERM or SIGINT saves the rating file and ends.

#include "platform/base/CodePage.h"
#include "platform/loop/EventLoop.h"
#include "platform/loop/StopSignals.h"
#include "server/GameServer.h"
#include "server/ServerLog.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

    EventLoop& loop = EventLoop::ForThisThread();
    plat::WatchStopSignals(loop, [&loop] { loop.Quit(); });
    StdoutLog log;
    int status = 0;
    {
        CGameServer server(&log, loop, folder, static_cast<UINT>(port), "127.0.0.1");
        if (!server.IsListening())
            return 1;
        std::printf("Listening on 127.0.0.1:%u\n", server.GetPort());
        loop.Run();
        if (!server.SaveRatingForExit())
            status = 1;
        std::printf("Stopped\n");
    }
    return status;
}

// server [--port N] [--folder DIR]
// The game server with its window. Keeps "rating" and "info.txt" in the
// folder chosen at the first start and listens on port 1301 of every
// interface. --folder uses DIR instead (nothing is asked or stored) and
// --port another port, for tests and for a second server beside the first.

#include "server/window/ServerApp.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    CServerApp app;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (!end || *end || port < 0 || port > 65535) {
                std::fprintf(stderr, "usage: server [--port N] [--folder DIR]\n");
                return 2;
            }
            app.SetPort(static_cast<UINT>(port));
        } else if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc) {
            app.SetFolder(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: server [--port N] [--folder DIR]\n");
            return 2;
        }
    }
    // A peer that goes away must not take the server with it.
    std::signal(SIGPIPE, SIG_IGN);
    return AfxWinMain(app);
}

// server: the game server with its window. Keeps "rating" and "info.txt" in
// the folder chosen at the first start.

#include "server/window/ServerApp.h"

#include <csignal>

int main()
{
    // A peer that goes away must not take the server with it.
    std::signal(SIGPIPE, SIG_IGN);
    CServerApp app;
    return AfxWinMain(app);
}

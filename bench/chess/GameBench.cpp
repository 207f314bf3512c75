// The game running in this process, as a player has it.
//
//     chess_game_bench memory        the engine plays both sides of a 60-move
//                                    game (two plies each); then the resident
//                                    memory (and its peak)
//     chess_game_bench idle [s]      a new game with the clocks running and
//                                    nobody thinking (the human to move, no
//                                    thinking while idle); the CPU used over
//                                    s seconds (default 10) of the message loop
//
// Runs headless (SDL_VIDEODRIVER=dummy) unless a driver is set. Music is off:
// the dummy audio device would decode it at no real cost to anyone.
#include "tests/e2e/GameHarness.h"

#include "game/Clock.h"
#include "game/LogView.h"
#include "game/Options.h"

#include <cstring>
#include <fstream>
#include <sys/resource.h>

namespace {

// A hidden window whose timer ends the message loop.
class StopAfter : public CWnd {
public:
    void OnTimer(UINT_PTR) override { PostQuitMessage(0); }
};

long StatusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0)
            return std::atol(line.c_str() + n + 1);
    return -1;
}

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void Prepare(CRegistry& registry)
{
    GameHarness::StoreQuickGame(registry, 2);
    registry.SetInt("Preferences/Show Comp. Move", 0);
}

int Memory(GameHarness& game)
{
    Chess* doc = game.Document();
    int plies = 0;
    int games = 1;
    while (plies < 120) {
        const int before = g_pLogView ? g_pLogView->GetCurrentIndex() : 0;
        doc->OnGo();
        GameHarness::Pump();
        const int after = g_pLogView ? g_pLogView->GetCurrentIndex() : 0;
        if (after > before) {
            ++plies;
            continue;
        }
        // The game has ended: a new one, and on.
        doc->OnNew();
        ++games;
        GameHarness::Pump();
    }
    std::printf("resident memory after a 60-move game (%d plies in %d game%s): %ld kB (peak %ld kB)\n", plies,
                games, games == 1 ? "" : "s", StatusKb("VmRSS:"), StatusKb("VmHWM:"));
    return 0;
}

int Idle(GameHarness& game, int seconds)
{
    game.Document()->OnNew();
    GameHarness::Pump();
    StopAfter stop;
    stop.Create("stop", WS_POPUP, CRect(0, 0, 1, 1), nullptr);
    stop.SetTimer(1, static_cast<UINT>(seconds * 1000));
    const double cpu0 = CpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    plat::RunMessageLoop();
    const double cpu = CpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    stop.DestroyWindow();
    const bool running = g_pClock && g_pClock->IsRunning() && g_pClock->GetSide() == White;
    std::printf("CPU with the clocks running and nobody thinking: %.3f s in %.1f s = %.2f %%%s\n", cpu, wall,
                100.0 * cpu / wall, running ? "" : " (but the clock was not running)");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string what = argc > 1 ? argv[1] : "";
    if (what != "memory" && what != "idle") {
        std::fprintf(stderr, "usage: chess_game_bench memory | idle [seconds]\n");
        return 2;
    }
    GameHarness game;
    if (!game.Start(Prepare)) {
        std::fprintf(stderr, "chess_game_bench: the game did not start\n");
        return 1;
    }
    const int result = what == "memory" ? Memory(game) : Idle(game, argc > 2 ? std::max(1, std::atoi(argv[2])) : 10);
    game.Stop();
    return result;
}

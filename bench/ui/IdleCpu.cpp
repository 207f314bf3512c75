// Measures the CPU the window system uses while the program waits: a main
// window with the clock view's one-second timer, 10 s of the message loop,
// then user + system time from getrusage. Run it headless (SDL_VIDEODRIVER=dummy,
// the default here) or under a display (SDL_VIDEODRIVER=x11 under xvfb-run).
#include "bench/ui/QuietWnd.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Wnd.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

class ClockLike : public QuietWnd {
public:
    void OnTimer(UINT_PTR id) override
    {
        if (id == 1)
            ++ticks;
        else if (id == 2)
            DestroyWindow();
    }
    int ticks = 0;
};

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long Wakeups()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_nvcsw + u.ru_nivcsw;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    plat::Screen::Get().Open("ui-idle-cpu", 640, 480);
    ClockLike w;
    w.Create("idle", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr);
    SetMainWindow(&w);
    // Let start-up settle before measuring.
    while (plat::PumpMessage()) {
    }
    w.SetTimer(1, 1000);
    w.SetTimer(2, static_cast<UINT>(seconds * 1000));
    const double cpu0 = CpuSeconds();
    const long switches0 = Wakeups();
    const auto t0 = std::chrono::steady_clock::now();
    plat::RunMessageLoop();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = CpuSeconds() - cpu0;
    std::printf("idle %.1f s (%s): cpu %.2f ms = %.3f%%, %d timer ticks, %ld context switches\n", wall,
                plat::Screen::Get().IsHeadless() ? "headless" : "display", cpu * 1000.0, 100.0 * cpu / wall,
                w.ticks, Wakeups() - switches0);
    return 0;
}

#include "bench/ui/QuietWnd.h"
#include "platform/gfx/CDC.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Wnd.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

// Runs headless unless told otherwise (SDL_VIDEODRIVER=x11 under a display).
struct HeadlessByDefault {
    HeadlessByDefault() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
} g_headless;


void DrainAll()
{
    while (plat::PumpMessage()) {
    }
}

// The search's step after every move it tries: take one pending message if
// there is one. Here there never is.
void BM_PumpStepNothingPending(benchmark::State& state)
{
    QuietWnd w;  // like the clock view: a one-second timer and nothing else going on
    w.Create("bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr);
    w.SetTimer(1, 1000);
    DrainAll();
    MSG msg;
    for (auto _ : state) {
        BOOL got = PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
        benchmark::DoNotOptimize(got);
        if (got) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    w.DestroyWindow();
}
BENCHMARK(BM_PumpStepNothingPending);

// A click reaches a window that draws straight onto the screen; measured from
// the input entry point to the end of the present that shows it.
class ClickDrawWnd : public QuietWnd {
public:
    void OnLButtonDown(UINT, CPoint point) override
    {
        CDC* dc = GetDC();
        dc->FillSolidRect(CRect(point.x, point.y, point.x + 40, point.y + 40), m_toggle ? RGB(255, 0, 0) : RGB(0, 0, 255));
        m_toggle = !m_toggle;
        ReleaseDC(dc);
    }
    bool m_toggle = false;
};

void BM_InputToScreen(benchmark::State& state)
{
    plat::Screen& screen = plat::Screen::Get();
    ClickDrawWnd w;
    w.Create("bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 400), nullptr);
    DrainAll();
    MSG msg;
    for (auto _ : state) {
        const std::uint64_t presents = screen.PresentCount();
        // The ordinary loop, which blocks once the click is handled; a timer
        // ends the round well after the frame was shown.
        w.SetTimer(7, 20);
        const auto start = std::chrono::steady_clock::now();
        plat::InjectMouseButton(1, true, 100, 100);
        plat::InjectMouseButton(1, false, 100, 100);
        while (GetMessage(&msg, nullptr, 0, 0)) {
            if (msg.message == WM_TIMER && msg.wParam == 7)
                break;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        w.KillTimer(7);
        if (screen.PresentCount() == presents) {
            state.SkipWithError("the click never reached the screen");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(screen.LastPresentEnd() - start).count());
    }
    w.DestroyWindow();
}
// Each round waits out its 20 ms timer, so the number of rounds is fixed.
BENCHMARK(BM_InputToScreen)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace

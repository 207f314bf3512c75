// Board view figures: composing the whole 3D board off screen with every
// piece, shadow and reflection (each repaint of the board), and one frame of
// a 3D drag, which redraws only the dragged piece's old and new areas on the
// window.

#include "game/Chess.h"
#include "game/ChessApp.h"
#include "game/Display.h"
#include "platform/app/CreateContext.h"
#include "platform/gfx/CDC.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Wnd.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Headless, and with settings of its own: the document writes its options
// when it goes.
const bool g_environment = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto home = std::filesystem::temp_directory_path() / ("board-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    return true;
}();

class Popup : public CWnd {
public:
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};

// A board view on a window of its own, showing the start position.
struct Board3D {
    Board3D()
    {
        Display::SetSkinFolder(SKIN_MODULE_DIR);
        GetAppRegistry().SetInt("d2view", 0);
        GetAppRegistry().SetInt("turned", 0);
        GetAppRegistry().SetInt("visualfx/shadow", 1);
        GetAppRegistry().SetInt("visualfx/reflect", 1);
        document = std::make_unique<Chess>();
        document->m_bAutoDelete = FALSE;
        document->m_board.Reset();
        popup.Create("board", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr);
        context.m_pCurrentDoc = document.get();
        display = new Display;
        if (!display->CreateFromLayout(&popup, &context, "148 35 1 board", CPoint()))
            display = nullptr;
        else
            display->OnInitialUpdate();
        while (plat::PumpMessage()) {
        }
    }
    ~Board3D()
    {
        popup.DestroyWindow();
        document.reset();
    }

    std::unique_ptr<Chess> document;
    Popup popup;
    CCreateContext context;
    Display* display = nullptr;
};

Board3D& Shared()
{
    static Board3D board;
    return board;
}

void BM_Render3DFullBoard(benchmark::State& state)
{
    Display* display = Shared().display;
    if (!display) {
        state.SkipWithError("no board view");
        return;
    }
    CRect client;
    display->GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    for (auto _ : state)
        display->Render(&memory, client);
    memory.SelectObject(old);
    state.counters["pixels"] = client.Width() * client.Height();
}
BENCHMARK(BM_Render3DFullBoard)->Unit(benchmark::kMicrosecond);

void BM_Drag3DFrame(benchmark::State& state)
{
    Display* display = Shared().display;
    if (!display) {
        state.SkipWithError("no board view");
        return;
    }
    // The queen lifted from d1 and swung to and fro over the second rank.
    CPoint d1;
    display->SquareToPoint(Square::Parse("d1"), d1);
    display->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>((d1.y << 16) | d1.x));
    int step = 0;
    long pixels = 0;
    for (auto _ : state) {
        const int dx = (step++ % 2) ? 9 : -9;
        display->UpdateDrag(d1.x + dx, d1.y - 40);
        pixels += display->GetDragArea().Width() * display->GetDragArea().Height();
    }
    display->SendMessage(WM_LBUTTONUP, 0, static_cast<LPARAM>((d1.y << 16) | d1.x));
    state.counters["area"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Drag3DFrame)->Unit(benchmark::kMicrosecond);

} // namespace

/*
 * Serves the search's requests from the window system and the game's globals. PumpMessage takes
 * one message per call and either dispatches it or reports it for the search to act on. Timers
 * pass through a file-wide table: SetTimer records the procedure under window and id, Trampoline
 * looks it up when the timer fires, and KillTimer removes it. Queries on g_pClock and g_pOptions
 * give zero or false while those are null.
 */
#include "game/GameSearchHost.h"

#include "game/Chess.h"
#include "game/ChessApp.h"
#include "game/Clock.h"
#include "game/GameFrame.h"
#include "game/Options.h"
#include "platform/app/MessageBox.h"
#include "platform/app/WinApp.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <vector>

namespace {

// The search's timer procedures by window and id. The window system calls
// a procedure of its own signature; the trampoline hands the call on.
struct TimerEntry {
    HWND window;
    UINT_PTR id;
    SearchHost::TimerProc proc;
};
std::vector<TimerEntry> g_timers;

void Trampoline(HWND window, UINT message, UINT_PTR id, DWORD time)
{
    // A timer message whose entry is gone, such as one queued before KillTimer, falls through
    // without a call.
    for (const TimerEntry& entry : g_timers)
        if (entry.window == window && entry.id == id) {
            // The procedure may kill its own timer: call a copy.
            const SearchHost::TimerProc proc = entry.proc;
            proc(window, message, id, time);
            // The procedure may have changed g_timers, so the loop must not go on after the call.
            return;
        }
}

void Forget(HWND window, UINT_PTR id)
{
    std::erase_if(g_timers, [&](const TimerEntry& e) { return e.window == window && e.id == id; });
}

} // namespace

GameSearchHost::GameSearchHost(const Chess& document) : m_document(document) {}

GameSearchHost::~GameSearchHost()
{
    if (m_pTimerWindow) {
        // g_timers outlives the host, and its entries are matched by handle, so they go before the
        // window does.
        std::erase_if(g_timers, [&](const TimerEntry& e) { return e.window == m_pTimerWindow->m_hWnd; });
        m_pTimerWindow->DestroyWindow();
    }
}

SearchHost::Pumped GameSearchHost::PumpMessage(int& quitCode)
{
    MSG msg;
    if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        return Pumped::Nothing;
    switch (msg.message) {
    // WM_QUIT, WM_DESTROY and a system close are already off the queue here and are not
    // dispatched, so the caller has to act on the returned value.
    case WM_QUIT:
        quitCode = static_cast<int>(msg.wParam);
        return Pumped::Quit;
    case WM_DESTROY:
        return Pumped::Destroy;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so 0xF063 must still count as
        // SC_CLOSE (0xF060).
        if ((msg.wParam & 0xFFF0) == SC_CLOSE)
            return Pumped::SystemClose;
        break;
    default:
        break;
    }
    if (!plat::PreTranslateAppMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return Pumped::Dispatched;
}

void GameSearchHost::PostCloseToMainWindow()
{
    CWnd* main = AfxGetApp() ? AfxGetApp()->GetMainWnd() : nullptr;
    if (!main)
        main = GetMainWindow();
    if (!main && GetGameFrame())
        main = GetGameFrame()->GetWindow();
    if (main && main->IsWindow())
        main->PostMessage(WM_CLOSE);
}

void GameSearchHost::PostQuit(int exitCode) { ::PostQuitMessage(exitCode); }

CWnd* GameSearchHost::TimerWindow(void* window)
{
    if (CWnd* wnd = CWnd::FromHandle(static_cast<HWND>(window)))
        return wnd;
    // Made once and kept: if creation fails, later calls that need this window return null and
    // SetTimer returns false.
    if (!m_pTimerWindow) {
        m_pTimerWindow = std::make_unique<CWnd>();
        m_pTimerWindow->CreateEx(0, "search timer", WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0);
    }
    return m_pTimerWindow->IsWindow() ? m_pTimerWindow.get() : nullptr;
}

bool GameSearchHost::SetTimer(void* window, std::uintptr_t id, unsigned milliseconds, TimerProc proc)
{
    CWnd* wnd = TimerWindow(window);
    if (!wnd || !proc)
        return false;
    // Leaves at most one entry per window and id, so Trampoline's first match is the procedure set
    // last.
    Forget(wnd->m_hWnd, id);
    if (wnd->SetTimer(id, milliseconds, Trampoline) == 0)
        return false;
    g_timers.push_back({wnd->m_hWnd, id, proc});
    return true;
}

void GameSearchHost::KillTimer(void* window, std::uintptr_t id)
{
    CWnd* wnd = CWnd::FromHandle(static_cast<HWND>(window));
    // The same fallback as in TimerWindow, but without creating a window just to kill a timer on
    // it.
    if (!wnd)
        wnd = m_pTimerWindow && m_pTimerWindow->IsWindow() ? m_pTimerWindow.get() : nullptr;
    if (!wnd)
        return;
    wnd->KillTimer(id);
    Forget(wnd->m_hWnd, id);
}

void GameSearchHost::ShowMessageBox(void* window, const char* text)
{
    CWnd* wnd = CWnd::FromHandle(static_cast<HWND>(window));
    CWnd* owner = wnd ? wnd->GetTopLevelParent() : nullptr;
    ::MessageBox(owner ? owner->m_hWnd : nullptr, text, "", MB_OK | MB_ICONWARNING);
}

std::time_t GameSearchHost::Now() { return static_cast<std::time_t>(Clock::GetSeconds()); }

void GameSearchHost::OnClockTick()
{
    if (g_pClock)
        g_pClock->OnTick();
}

int GameSearchHost::GetUsedSeconds(Color side) { return g_pClock ? g_pClock->GetUsed(side) : 0; }

bool GameSearchHost::GetRandomizeMoves() { return g_pOptions && g_pOptions->GetRandomizeMoves(); }

const PositionHistory* GameSearchHost::GetPositionHistory() { return m_document.m_pHistory.get(); }

void GameSearchHost::PlaySoundAsync(int waveId)
{
    if (CChessApp* app = GetChessApp())
        app->PlaySoundAsync(waveId);
}

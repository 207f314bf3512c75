/*
 * Implements the posting, retrieval, translation and dispatch calls on top of UiQueue,
 * WindowManager and InputRouter. A loop takes a message, offers it to the application filter or
 * the window tree, and only if neither consumes it translates and dispatches it. Windows are
 * looked up by handle at dispatch, so a message for a destroyed window ends quietly with 0.
 */
#include "platform/ui/MessageLoop.h"

#include "platform/ui/Input.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiQueue.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/Wnd.h"

#include <chrono>

using plat::UiQueue;
using plat::WindowManager;

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null window posts to the thread: retrieved like any message, dispatched nowhere.
    if (hWnd && UiQueue::Get().IsUiThread() && !WindowManager::Get().FromHandle(hWnd))
        return FALSE;
    // Posts from other threads arrive here without the window check and answer TRUE; a missing
    // window is noticed only at dispatch.
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = UiQueue::Get().Now();
    UiQueue::Get().Post(msg);
    return TRUE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = WindowManager::Get().FromHandle(hWnd);
    return wnd ? wnd->SendMessage(message, wParam, lParam) : 0;
}

void PostQuitMessage(int exitCode) { UiQueue::Get().PostQuit(exitCode); }

BOOL PeekMessage(MSG* msg, HWND hWnd, UINT first, UINT last, UINT remove)
{
    return UiQueue::Get().Peek(msg, hWnd, first, last, remove) ? TRUE : FALSE;
}

BOOL GetMessage(MSG* msg, HWND hWnd, UINT first, UINT last)
{
    UiQueue& queue = UiQueue::Get();
    // Waking does not guarantee a message that passes the filter, so each wait is followed by
    // another look.
    while (!queue.Peek(msg, hWnd, first, last, PM_REMOVE))
        queue.WaitForWork();
    return msg->message != WM_QUIT;
}

BOOL WaitMessage()
{
    UiQueue& queue = UiQueue::Get();
    // Checked first so that work already pending does not lead to a block.
    if (!queue.HasWork(UiQueue::Clock::now()))
        queue.WaitForWork();
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return FALSE;
    const plat::InputRouter& input = plat::InputRouter::Get();
    const bool ctrl = (input.Mods() & plat::ModControl) != 0;
    int ch = -1;
    switch (msg->wParam) {
    case VK_RETURN: ch = 13; break;
    case VK_ESCAPE: ch = 27; break;
    case VK_BACK: ch = 8; break;
    case VK_TAB: ch = 9; break;
    case VK_CANCEL: ch = 3; break;
    default:
        // Letters map to their position in the alphabet: Ctrl+C gives 'C' - 'A' + 1 = 3, the same
        // character as Ctrl+Break.
        if (ctrl && msg->wParam >= 'A' && msg->wParam <= 'Z')
            ch = static_cast<int>(msg->wParam - 'A' + 1);
        break;
    }
    if (ch < 0)
        return FALSE;
    // Being posted, the character is retrieved before any input still queued, so it precedes the
    // next key. Alt combinations stay system messages.
    PostMessage(msg->hwnd, msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(ch),
                msg->lParam);
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (msg->message == WM_TIMER) {
        // A timer killed after its message was taken is not delivered.
        TIMERPROC proc = nullptr;
        if (!UiQueue::Get().Timers().Find(msg->hwnd, msg->wParam, &proc))
            return 0;
        // A timer with a callback ends here; one without falls through and reaches its window as
        // WM_TIMER.
        if (proc) {
            proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
            return 0;
        }
    }
    CWnd* wnd = WindowManager::Get().FromHandle(msg->hwnd);
    if (!wnd)
        return 0;
    if (msg->message == WM_PAINT) {
        // The handler may destroy the window, so it is found again by handle before validating. An
        // area left invalid would produce WM_PAINT again and again.
        HWND h = wnd->m_hWnd;
        LRESULT r = wnd->SendMessage(WM_PAINT, msg->wParam, msg->lParam);
        // A paint handler that drew nothing still ends the paint request.
        if (CWnd* still = WindowManager::Get().FromHandle(h))
            still->ValidateRect(nullptr);
        return r;
    }
    return wnd->SendMessage(msg->message, msg->wParam, msg->lParam);
}

short GetKeyState(int virtualKey) { return plat::InputRouter::Get().KeyState(virtualKey); }

DWORD GetMessageTime() { return UiQueue::Get().Now(); }
DWORD GetTickCount() { return UiQueue::Get().Now(); }

BOOL GdiFlush()
{
    plat::Screen::Get().Present(true);
    return TRUE;
}

DWORD timeGetTime()
{
    // The steady clock counts from boot on this system.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

namespace plat {

void SetMessageFilter(std::function<BOOL(MSG*)> filter) { UiQueue::Get().m_filter = std::move(filter); }

// An installed filter replaces the tree walk entirely: when it answers FALSE, no window's
// PreTranslateMessage is tried from here.
BOOL PreTranslateAppMessage(MSG* msg)
{
    UiQueue& queue = UiQueue::Get();
    if (queue.m_filter)
        return queue.m_filter(msg);
    CWnd* wnd = WindowManager::Get().FromHandle(msg->hwnd);
    if (!wnd)
        return FALSE;
    return CWnd::WalkPreTranslateTree(wnd->GetTopLevelParent()->m_hWnd, msg);
}

// WM_QUIT also answers TRUE, so a caller looping on the result has to check *quit to know when to
// stop.
BOOL PumpMessage(bool* quit)
{
    MSG msg;
    if (quit)
        *quit = false;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        return FALSE;
    if (msg.message == WM_QUIT) {
        if (quit)
            *quit = true;
        return TRUE;
    }
    // The filter runs before translation, so a consumed key-down produces no character message
    // either.
    if (!PreTranslateAppMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return TRUE;
}

int RunMessageLoop()
{
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (!PreTranslateAppMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // GetMessage returned FALSE, so msg holds WM_QUIT, whose wParam is the exit code.
    return static_cast<int>(msg.wParam);
}

int PendingPostedCount() { return UiQueue::Get().PostedCount(); }

} // namespace plat

// A window's messages: sending, posting and dispatch to the handlers, the
// default processing, timers and modal loops.

#include "platform/ui/Wnd.h"

#include "platform/ui/InputRouter.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/UiQueue.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

using plat::InputRouter;
using plat::UiQueue;
using plat::WindowManager;

// Messages.

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A window without a handle gets no messages: the caller sees 0, which cannot be told from a
    // handler's own 0.
    if (!m_hWnd)
        return 0;
    // The handler runs before this returns and may destroy the window or, through PostNcDestroy,
    // delete the object. Callers that go on using the window, such as UpdateWindow, therefore keep
    // the handle and look it up again.
    return CallWindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return FALSE;
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Runs one message with m_current describing it, and can be re-entered: a handler that sends
// another message to the same window comes back through here one level deeper.
LRESULT CWnd::CallWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Restored at the end, so that a handler which sent a nested message to this window still
    // finds its own message when it calls Default() afterwards.
    const MSG saved = m_current;
    m_current.hwnd = m_hWnd;
    m_current.message = message;
    m_current.wParam = wParam;
    m_current.lParam = lParam;
    // Counts the handlers of this object now on the stack. The final PostNcDestroy has to wait
    // until the count is back to 0, because the frames below still use the members.
    ++m_handlerDepth;
    // Stays 0 when the handler throws, so the sender gets an ordinary result instead of the
    // exception.
    LRESULT result = 0;
    try {
        result = WindowProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        // Nothing may unwind through the message loop.
        std::fprintf(stderr, "window message 0x%04x: uncaught exception: %s\n", message, e.what());
    } catch (...) {
        std::fprintf(stderr, "window message 0x%04x: uncaught exception\n", message);
    }
    // Reached after an exception too, since both catch clauses swallow it. A missed decrement
    // would keep the depth above 0 and PostNcDestroy would never run from here.
    --m_handlerDepth;
    m_current = saved;
    if (m_handlerDepth == 0 && m_ncDestroyPending) {
        // Cleared before the call because the object may not exist after it. From there on the
        // function touches nothing but the local result.
        m_ncDestroyPending = false;
        PostNcDestroy();            // may delete this
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // OnWndMsg answers FALSE for a message without a handler, or a command that was not taken, and
    // the default processing then gets the same parameters.
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Uses the message being dispatched, not the arguments of the handler that calls it: a handler
// that alters its parameters does not alter what the default processing sees. It has a meaning
// only inside CallWindowProc.
LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

// The two 16-bit halves are read as signed numbers, so points left of or above the origin survive:
// 0x0005FFFE gives x = -2, y = 5.
static CPoint PointFrom(LPARAM l) { return CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)); }

// Unpacks the parameters and calls the virtual handler. TRUE means that *result is final; the
// default processing then ran only if the handler itself called Default().
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    const UINT flags = static_cast<UINT>(wParam);
    const UINT repeat = LOWORD(static_cast<std::uintptr_t>(lParam));
    const UINT keyFlags = HIWORD(static_cast<std::uintptr_t>(lParam));
    switch (message) {
    case WM_CREATE: *result = OnCreate(); return TRUE;
    case WM_DESTROY: OnDestroy(); return TRUE;
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_PAINT: OnPaint(); return TRUE;
    // wParam holds a CDC pointer here, not a handle; BeginPaint and RedrawWindow send it that way.
    case WM_ERASEBKGND: *result = OnEraseBkgnd(reinterpret_cast<CDC*>(wParam)); return TRUE;
    case WM_TIMER: OnTimer(wParam); return TRUE;
    case WM_COMMAND:
        // An untaken command goes on to DefWindowProc, which has no case for it and answers 0.
        if (OnCommand(wParam, lParam)) {
            *result = 0;
            return TRUE;
        }
        return FALSE;
    case WM_SYSCOMMAND: OnSysCommand(static_cast<UINT>(wParam), lParam); return TRUE;
    case WM_MOUSEMOVE: OnMouseMove(flags, PointFrom(lParam)); return TRUE;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, PointFrom(lParam)); return TRUE;
    case WM_LBUTTONUP: OnLButtonUp(flags, PointFrom(lParam)); return TRUE;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, PointFrom(lParam)); return TRUE;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, PointFrom(lParam)); return TRUE;
    case WM_RBUTTONUP: OnRButtonUp(flags, PointFrom(lParam)); return TRUE;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, PointFrom(lParam)); return TRUE;
    case WM_MOUSEACTIVATE:
        *result = OnMouseActivate(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<std::uintptr_t>(lParam)),
                                  HIWORD(static_cast<std::uintptr_t>(lParam)));
        return TRUE;
    case WM_NCHITTEST: *result = OnNcHitTest(PointFrom(lParam)); return TRUE;
    case WM_KEYDOWN: OnKeyDown(flags, repeat, keyFlags); return TRUE;
    case WM_KEYUP: OnKeyUp(flags, repeat, keyFlags); return TRUE;
    case WM_SYSKEYDOWN: OnSysKeyDown(flags, repeat, keyFlags); return TRUE;
    case WM_SYSKEYUP: OnSysKeyUp(flags, repeat, keyFlags); return TRUE;
    case WM_CHAR: OnChar(flags, repeat, keyFlags); return TRUE;
    case WM_SYSCHAR: OnSysChar(flags, repeat, keyFlags); return TRUE;
    case WM_GETDLGCODE: *result = static_cast<LRESULT>(OnGetDlgCode()); return TRUE;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;
    case WM_ACTIVATE:
        // The low word is the activation state, the high word tells whether the window is
        // minimised, and lParam names the other window.
        OnActivate(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam) ? TRUE : FALSE);
        return TRUE;
    case WM_ACTIVATEAPP: OnActivateApp(wParam ? TRUE : FALSE, static_cast<DWORD>(lParam)); return TRUE;
    case WM_CAPTURECHANGED: OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam))); return TRUE;
    case WM_SIZE:
        OnSize(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
        return TRUE;
    // Positions are read as signed because a window can lie left of or above its parent's origin;
    // the sizes of WM_SIZE are unsigned halves.
    case WM_MOVE: OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return TRUE;
    case WM_SHOWWINDOW: OnShowWindow(wParam ? TRUE : FALSE, static_cast<UINT>(lParam)); return TRUE;
    case WM_ENABLE: OnEnable(wParam ? TRUE : FALSE); return TRUE;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
        return TRUE;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
        return TRUE;
    default: return FALSE;
    }
}

// Reached in two ways: from WindowProc for messages without a handler, and from Default() for
// handlers that want the standard behaviour as well.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // An OnClose override that does not call Default() thus keeps the window open.
        DestroyWindow();
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are used by the system itself and must be masked
        // off before comparing: 0xF063 becomes 0xF060, which is SC_CLOSE.
        switch (wParam & 0xFFF0) {
        // Goes through WM_CLOSE instead of destroying the window directly, so that OnClose can
        // still decline.
        case SC_CLOSE: SendMessage(WM_CLOSE); break;
        case SC_MINIMIZE: ShowWindow(SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(SW_RESTORE); break;
        default: break;
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair still matters: BeginPaint clears the update region and sends a pending
        // erase, so a window without its own OnPaint does not stay marked for painting.
        BeginPaint(&ps);
        EndPaint(&ps);
        return 0;
    }
    // The 0 tells BeginPaint that nothing was erased, and fErase then leaves the background to the
    // painter.
    case WM_ERASEBKGND:
        return 0;                   // windows have no class background
    case WM_NCHITTEST: {
        const CPoint p = PointFrom(lParam);
        return WindowManager::HitsWindow(this, p) ? HTCLIENT : HTNOWHERE;
    }
    case WM_MOUSEACTIVATE:
        // A child asks its parent first; a nonzero answer there decides.
        if ((m_style & WS_CHILD) && m_parent) {
            // The parent's default does the same, so the question climbs until some window answers
            // nonzero or the chain of child windows ends.
            LRESULT r = m_parent->SendMessage(WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_NCLBUTTONDOWN:
        // A press on the caption drags the whole top-level window, whichever window got the
        // message; a disabled one stays where it is.
        if (wParam == HTCAPTION) {
            CWnd* top = GetTopLevelParent();
            if (top->IsWindowEnabled())
                InputRouter::Get().BeginCaptionDrag(top, PointFrom(lParam));
        }
        return 0;
    case WM_SETTEXT:
        m_text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        return TRUE;
    case WM_GETTEXT: {
        if (wParam == 0 || !lParam)
            return 0;
        // wParam is the buffer size including the zero byte, and 0 was refused above, so the
        // subtraction cannot wrap. With ten characters of text and wParam 5, four are copied, the
        // zero goes to index 4 and 4 is returned.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(m_text.GetLength()), wParam - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), m_text.GetString(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    default:
        return 0;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers a message to its target window and then to the parents, until one of them consumes it.
// The walk ends after the stop window or at the first window that is not a child.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (CWnd* w = FromHandle(msg->hwnd); w;) {
        // Taken before the call because PreTranslateMessage may destroy the window; afterwards w
        // is looked up again from the handle and not used as it is.
        HWND h = w->m_hWnd;
        if (w->PreTranslateMessage(msg))
            return TRUE;
        // Tested after the call, so the stop window itself still gets its turn.
        if (h == stop)
            break;
        w = FromHandle(h);
        if (!w || !(w->m_style & WS_CHILD))
            break;
        w = w->m_parent;
    }
    return FALSE;
}

// Timers.

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (!m_hWnd)
        return 0;
    return UiQueue::Get().Timers().Set(m_hWnd, id, elapse, proc, UiQueue::Clock::now());
}

BOOL CWnd::KillTimer(UINT_PTR id) { return m_hWnd && UiQueue::Get().Timers().Kill(m_hWnd, id) ? TRUE : FALSE; }

// Modal loops.

int CWnd::RunModalLoop(DWORD)
{
    // A handler run by the loop may destroy this window. The copied handle lets the loop ask
    // whether it still belongs to this object before it touches a member.
    HWND self = m_hWnd;
    m_inModalLoop = true;
    m_continueModal = true;
    // The answer if the loop ends without EndModalLoop having set one.
    m_modalResult = -1;
    const bool outerPolling = UiQueue::Get().BeginNestedLoop();
    // The order matters: ContinueModal() may be called only once the lookup has shown that the
    // object still exists.
    while (FromHandle(self) == this && ContinueModal()) {
        MSG msg;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // The quit belongs to an outer loop: leave it for that one.
            PostQuitMessage(static_cast<int>(msg.wParam));
            // A quit overrides a result that was already set, but may be recorded only while the
            // object is still there.
            if (FromHandle(self) == this)
                m_modalResult = -1;
            break;
        }
        // A message consumed here is neither turned into characters nor dispatched to its window.
        if (!plat::PreTranslateAppMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Done before the check below, so that the outer loop gets its state back even when the window
    // has died.
    UiQueue::Get().EndNestedLoop(outerPolling);
    if (FromHandle(self) != this)
        return -1;
    m_inModalLoop = false;
    return m_modalResult;
}

void CWnd::EndModalLoop(int result)
{
    // Only records the result and the wish to stop; RunModalLoop returns once the handler that
    // called this has finished and the loop tests its condition again.
    m_modalResult = result;
    m_continueModal = false;
    // Wakes a loop that waits, so that it sees the end at once.
    ::PostMessage(nullptr, WM_NULL, 0, 0);
}

// Default handlers.

int CWnd::OnCreate() { return static_cast<int>(Default()); }
// The base handlers can leave their arguments unnamed because Default() takes the message from
// m_current.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
// Does not call Default() like the others: the FALSE makes OnWndMsg report the command as not
// handled, and WindowProc then does the default processing.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
// By way of Default() the parents are asked first; without an answer from them the result is
// MA_ACTIVATE.
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }

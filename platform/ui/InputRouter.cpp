/*
 * Raw input waits in a queue and is turned into window messages only when Take asks for one. Take
 * feeds entries to Route, which hands them to RouteMouse or RouteKey; either may swallow the entry
 * or fill one message, which is parked in m_ready until a caller removes it. Button, modifier and
 * key state changes as entries are routed, so KeyState matches the message last made, not the
 * newest input. Routing itself sends messages and activates windows, so a target may be destroyed
 * midway and is checked again after such calls.
 */
#include "platform/ui/InputRouter.h"

#include "platform/ui/Input.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/Wnd.h"

namespace plat {

InputRouter& InputRouter::Get()
{
    static InputRouter router;
    return router;
}

// The walk goes up through WS_CHILD parents and ends at the first window without that style, so a
// popup whose owner is disabled still accepts input. A null window gives true.
bool AcceptsInput(const CWnd* wnd)
{
    for (const CWnd* w = wnd; w; w = (w->GetStyle() & WS_CHILD) ? w->GetParent() : nullptr)
        if (!w->IsWindowEnabled())
            return false;
    return true;
}

// Modifiers and mouse buttons come from their own bit masks and other codes from m_keys, where a
// code outside 0..255 counts as up. A key that is down gives 0x8000, which is negative as a short.
short InputRouter::KeyState(int vk) const
{
    bool down = false;
    switch (vk) {
    case VK_SHIFT: down = (m_mods & ModShift) != 0; break;
    case VK_CONTROL: down = (m_mods & ModControl) != 0; break;
    case VK_MENU: down = (m_mods & ModAlt) != 0; break;
    case VK_LBUTTON: down = (m_buttons & 1) != 0; break;
    case VK_MBUTTON: down = (m_buttons & 2) != 0; break;
    case VK_RBUTTON: down = (m_buttons & 4) != 0; break;
    default: down = vk >= 0 && vk < 256 && m_keys[static_cast<std::size_t>(vk)]; break;
    }
    return down ? static_cast<short>(0x8000) : 0;
}

// The bits of m_buttons differ from the MK_ values, so each is mapped: middle is 2 here but 0x10
// in the result, right is 4 but becomes 2. Ctrl with the left button gives 9.
WPARAM InputRouter::MouseKeys() const
{
    WPARAM k = 0;
    if (m_buttons & 1) k |= MK_LBUTTON;
    if (m_buttons & 2) k |= MK_MBUTTON;
    if (m_buttons & 4) k |= MK_RBUTTON;
    if (m_mods & ModShift) k |= MK_SHIFT;
    if (m_mods & ModControl) k |= MK_CONTROL;
    return k;
}

void InputRouter::BeginCaptionDrag(CWnd* topLevel, CPoint screen)
{
    CRect r;
    topLevel->GetWindowRect(&r);
    m_drag = topLevel;
    m_dragOffset = screen - r.TopLeft();
    // The window that is the whole fitted screen moves the screen itself,
    // keeping the pointer where it took hold of it (screen coordinates are
    // then the window's own).
    plat::Screen& s = plat::Screen::Get();
    CPoint position;
    // The position is only probed here: a screen that cannot tell where it is on the desktop gets
    // an ordinary window drag.
    m_dragScreen = s.IsFitted() && r == CRect(CPoint(0, 0), s.Size()) && s.GetDesktopPosition(&position);
    if (m_dragScreen)
        s.CaptureDesktopPointer(true); // the pointer may run ahead of the screen
}

// Must run while wnd still has its handle, since the parked message is matched by it. Queued raw
// input needs no cleaning, as it names no window yet.
void InputRouter::Forget(CWnd* wnd)
{
    if (m_drag == wnd) {
        m_drag = nullptr;
        if (m_dragScreen)
            plat::Screen::Get().CaptureDesktopPointer(false);
        m_dragScreen = false;
    }
    if (m_ready && m_ready->hwnd == wnd->m_hWnd)
        m_ready.reset();
}

bool InputRouter::Take(MSG* msg, HWND hWnd, UINT first, UINT last, bool remove)
{
    while (!m_ready) {
        if (m_raw.empty())
            return false;
        // Copied and popped before routing, because routing can run window procedures that may add
        // to or take from this queue.
        RawInput in = m_raw.front();
        m_raw.pop_front();
        MSG m;
        if (Route(in, &m))
            m_ready = m;
    }
    // A parked message that fails the filter stays parked, and nothing behind it is routed until
    // it is taken, which keeps input in order.
    if (hWnd && m_ready->hwnd != hWnd)
        return false;
    if ((first || last) && (m_ready->message < first || m_ready->message > last))
        return false;
    *msg = *m_ready;
    if (remove)
        m_ready.reset();
    return true;
}

bool InputRouter::Route(const RawInput& in, MSG* msg)
{
    msg->time = in.time;
    switch (in.kind) {
    case RawInput::Move:
    case RawInput::Button:
        return RouteMouse(in, msg);
    case RawInput::Key:
    case RawInput::Char:
        return RouteKey(in, msg);
    case RawInput::AppActive:
        WindowManager::Get().SetAppActive(in.down);
        return false;
    }
    return false;
}

bool InputRouter::RouteMouse(const RawInput& in, MSG* msg)
{
    WindowManager& wm = WindowManager::Get();
    m_cursor = CPoint(in.x, in.y);
    m_mods = in.mods;
    const UINT bit = in.button == 1 ? 1u : in.button == 2 ? 2u : in.button == 3 ? 4u : 0u;
    // Recorded before any early return, so a release swallowed by a drag or a disabled window
    // still clears its bit.
    if (in.kind == RawInput::Button) {
        if (in.down)
            m_buttons |= bit;
        else
            m_buttons &= ~bit;
    }
    msg->ptX = in.x;
    msg->ptY = in.y;

    if (m_drag) {
        CPoint position;
        if (in.kind == RawInput::Move && m_dragScreen && plat::Screen::Get().GetDesktopPosition(&position)) {
            // With the screen at (200, 100), the grip at (30, 10) and the pointer now at (35, 12),
            // the screen moves to (205, 102).
            plat::Screen::Get().MoveOnDesktop(CPoint(position.x + in.x - m_dragOffset.x, position.y + in.y - m_dragOffset.y));
        } else if (in.kind == RawInput::Move && m_drag->IsWindow()) {
            m_drag->SetWindowPos(nullptr, in.x - m_dragOffset.x, in.y - m_dragOffset.y, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (in.kind == RawInput::Button && !in.down && in.button == 1) {
            m_drag = nullptr;
            if (m_dragScreen)
                plat::Screen::Get().CaptureDesktopPointer(false);
            m_dragScreen = false;
        }
        return false;
    }

    // With capture there is no hit test: hit stays HTCLIENT, and the client coordinates may be
    // negative or beyond the window.
    CWnd* target = wm.Capture();
    LRESULT hit = HTCLIENT;
    if (!target) {
        target = wm.WindowFromPoint(m_cursor);
        while (target) {
            // The handle is kept because the hit test may destroy the window; looking up the
            // handle avoids touching a dead pointer.
            HWND h = target->m_hWnd;
            hit = target->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(in.x, in.y));
            if (!wm.FromHandle(h))
                return false;
            if (hit != HTTRANSPARENT)
                break;
            target = (target->GetStyle() & WS_CHILD) ? target->GetParent() : nullptr;
        }
        if (!target || hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT)
            return false;
    }
    if (!AcceptsInput(target)) {
        // A disabled window (the owner of a modal dialog) drops input; a press
        // on it brings the dialog that disabled it forward.
        if (in.kind == RawInput::Button && in.down && !wm.Capture()) {
            if (CWnd* popup = wm.EnabledPopupOf(target->GetTopLevelParent())) {
                MessageBeep(0);
                wm.Activate(popup, WA_ACTIVE);
            }
        }
        return false;
    }

    UINT message = WM_MOUSEMOVE;
    if (in.kind == RawInput::Button) {
        static constexpr UINT kDown[3] = {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
        static constexpr UINT kUp[3] = {WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
        static constexpr UINT kDbl[3] = {WM_LBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_RBUTTONDBLCLK};
        const int b = in.button == 1 ? 0 : in.button == 2 ? 1 : in.button == 3 ? 2 : -1;
        if (b < 0)
            return false;
        if (!in.down)
            message = kUp[b];
        else if (in.clicks >= 2 && (target->GetClassStyle() & CS_DBLCLKS))
            message = kDbl[b];
        else
            message = kDown[b];

        if (in.down && !wm.Capture()) {
            CWnd* top = target->GetTopLevelParent();
            LRESULT answer = MA_ACTIVATE;
            // A child of the active window is still asked, so it can eat the press; only the
            // active window itself is skipped.
            if (target != wm.Active()) {
                HWND h = target->m_hWnd;
                answer = target->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->m_hWnd),
                                             MAKELPARAM(static_cast<int>(hit), static_cast<int>(message)));
                if (!wm.FromHandle(h))
                    return false;
            }
            const bool activate = answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT;
            if (activate && top != wm.Active())
                wm.Activate(top, WA_CLICKACTIVE);
            if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT)
                return false;
            if (!target->IsWindow())
                return false;
        }
    }

    // Moves and other buttons outside the client area end here; a double click is delivered as a
    // plain WM_NCLBUTTONDOWN.
    if (hit != HTCLIENT) {
        // Only the left press reaches the non-client handling (caption dragging).
        if (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK)
            return false;
        msg->hwnd = target->m_hWnd;
        msg->message = WM_NCLBUTTONDOWN;
        msg->wParam = static_cast<WPARAM>(hit);
        msg->lParam = MAKELPARAM(in.x, in.y);
        return true;
    }

    CPoint client = m_cursor;
    target->ScreenToClient(&client);
    msg->hwnd = target->m_hWnd;
    msg->message = message;
    // The button state is already updated, so a press includes its own button and a release does
    // not.
    msg->wParam = MouseKeys();
    msg->lParam = MAKELPARAM(client.x, client.y);
    return true;
}

bool InputRouter::RouteKey(const RawInput& in, MSG* msg)
{
    WindowManager& wm = WindowManager::Get();
    m_mods = in.mods;
    // Stored before a target is sought, so key state stays right even when no window takes the
    // key.
    if (in.kind == RawInput::Key && in.vk < 256)
        m_keys[in.vk] = in.down;
    CWnd* target = wm.Focus();
    if (!target)
        target = wm.Active();
    if (!target || !AcceptsInput(target))
        return false;
    msg->hwnd = target->m_hWnd;
    msg->ptX = m_cursor.x;
    msg->ptY = m_cursor.y;
    // Ctrl+Alt together does not count as Alt and produces ordinary key and character messages.
    const bool alt = (in.mods & ModAlt) != 0 && !(in.mods & ModControl);
    LPARAM l = 1;
    if (alt)
        l |= KF_ALTDOWN_BIT;
    if (in.kind == RawInput::Char) {
        msg->message = alt ? WM_SYSCHAR : WM_CHAR;
        msg->wParam = in.ch;
        msg->lParam = l;
        return true;
    }
    // A release also carries the "was down" bit: without Alt its lParam is 0xC0000001.
    if (in.repeat || !in.down)
        l |= KF_REPEAT_BIT;
    if (!in.down)
        l |= KF_UP_BIT;
    // The Alt key itself is a system key even if the modifiers no longer include Alt, as can
    // happen on its release.
    const bool sys = alt || in.vk == VK_MENU;
    msg->message = in.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    msg->wParam = in.vk;
    msg->lParam = l;
    return true;
}

} // namespace plat

/*
 * Maps handles to windows, keeps the top-level windows in stacking order with the topmost first,
 * and tracks which window is active, focused and capturing the mouse. Hit testing and cover
 * regions walk that order from the front. Focus and activation call each other, and their messages
 * run handlers that may change the same state. The code therefore stores the new state before
 * sending and checks it again afterwards.
 */
#include "platform/ui/WindowManager.h"

#include "platform/ui/Wnd.h"

#include <algorithm>

namespace plat {

WindowManager& WindowManager::Get()
{
    static WindowManager manager;
    return manager;
}

HWND WindowManager::Register(CWnd* wnd)
{
    // Handles count up and are never reused, so a stale handle in a posted
    // message can only miss, never hit another window.
    HWND h = reinterpret_cast<HWND>(m_nextHandle);
    m_nextHandle += 4;
    m_handles.emplace(h, wnd);
    return h;
}

void WindowManager::Unregister(HWND hWnd) { m_handles.erase(hWnd); }

CWnd* WindowManager::FromHandle(HWND hWnd) const
{
    if (!hWnd)
        return nullptr;
    auto it = m_handles.find(hWnd);
    return it == m_handles.end() ? nullptr : it->second;
}

void WindowManager::AddTopLevel(CWnd* wnd)
{
    // Inserted at the front and then rotated back past the topmost windows: with T1, T2, A in the
    // list, W goes in as W, T1, T2, A and ends as T1, T2, W, A.
    m_topLevels.insert(m_topLevels.begin(), wnd);
    // An owned window starts above its owner; an unowned one above everything
    // except WS_EX_TOPMOST windows.
    if (!(wnd->GetExStyle() & WS_EX_TOPMOST)) {
        auto it = m_topLevels.begin() + 1;
        while (it != m_topLevels.end() && ((*it)->GetExStyle() & WS_EX_TOPMOST))
            ++it;
        std::rotate(m_topLevels.begin(), m_topLevels.begin() + 1, it);
    }
}

void WindowManager::RemoveTopLevel(CWnd* wnd)
{
    m_topLevels.erase(std::remove(m_topLevels.begin(), m_topLevels.end(), wnd), m_topLevels.end());
}

// Follows the whole chain of owners, so a dialog owned by a dialog of the window counts too. A
// window does not own itself.
static bool IsOwnedBy(const CWnd* wnd, const CWnd* owner)
{
    for (const CWnd* o = wnd->GetOwner(); o; o = o->GetOwner())
        if (o == owner)
            return true;
    return false;
}

void WindowManager::BringToTop(CWnd* wnd)
{
    // The window and everything it owns, in their present relative order,
    // move to the top of the non-topmost band.
    std::vector<CWnd*> moving;
    std::vector<CWnd*> rest;
    for (CWnd* w : m_topLevels)
        (w == wnd || IsOwnedBy(w, wnd) ? moving : rest).push_back(w);
    // With T topmost and D owned by B, raising B in T, A, D, B moves D and B together in front of
    // A and gives T, D, B, A.
    auto band = std::find_if(rest.begin(), rest.end(), [](CWnd* w) { return !(w->GetExStyle() & WS_EX_TOPMOST); });
    if (wnd->GetExStyle() & WS_EX_TOPMOST)
        band = rest.begin();
    rest.insert(band, moving.begin(), moving.end());
    m_topLevels = std::move(rest);
}

void WindowManager::SendToBottom(CWnd* wnd)
{
    RemoveTopLevel(wnd);
    // Still above its owner.
    auto it = m_topLevels.end();
    // Inserting at the owner's position puts the window directly in front of it; without a listed
    // owner it goes to the very end.
    if (CWnd* owner = wnd->GetOwner()) {
        auto o = std::find(m_topLevels.begin(), m_topLevels.end(), owner);
        if (o != m_topLevels.end())
            it = o;
    }
    m_topLevels.insert(it, wnd);
}

bool WindowManager::HitsWindow(const CWnd* wnd, CPoint screen)
{
    CRect r;
    wnd->GetWindowRect(&r);
    if (!r.PtInRect(screen))
        return false;
    // The window region is relative to the window's corner: for a window at left 100, screen x 130
    // is tested as 30.
    if (wnd->m_windowRgn && !wnd->m_windowRgn->PtInRegion(screen.x - r.left, screen.y - r.top))
        return false;
    return true;
}

// The first visible child that is hit wins, and the search goes on inside it down to the deepest
// one. Disabled windows are found as well.
CWnd* WindowManager::ChildFromPoint(CWnd* parent, CPoint screen)
{
    for (CWnd* child : parent->m_children) {
        if ((child->m_style & WS_VISIBLE) && HitsWindow(child, screen))
            return ChildFromPoint(child, screen);
    }
    return parent;
}

CWnd* WindowManager::WindowFromPoint(CPoint screen) const
{
    for (CWnd* top : m_topLevels) {
        if ((top->m_style & WS_VISIBLE) && HitsWindow(top, screen))
            return ChildFromPoint(top, screen);
    }
    return nullptr;
}

CWnd* WindowManager::SetFocus(CWnd* wnd)
{
    CWnd* old = m_focus;
    if (wnd == old)
        return old;
    if (wnd) {
        // Focus lives in the active top-level window; giving it elsewhere activates.
        CWnd* top = wnd->GetTopLevelParent();
        if (top != m_active)
            Activate(top, WA_ACTIVE);
        // Activation may already have given the focus to this window; sending the messages again
        // would report the change twice.
        if (m_focus == wnd)
            return old;
    }
    CWnd* previous = m_focus;       // activation may have moved it
    // Stored before WM_KILLFOCUS goes out, so that the handler already sees the new focus.
    m_focus = wnd;
    if (previous && previous->IsWindow())
        previous->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(wnd ? wnd->m_hWnd : nullptr), 0);
    // The handler may have moved the focus elsewhere, in which case this window must not be told
    // that it has it.
    if (m_focus == wnd && wnd && wnd->IsWindow())
        wnd->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous ? previous->m_hWnd : nullptr), 0);
    return old;
}

CWnd* WindowManager::SetCapture(CWnd* wnd)
{
    CWnd* old = m_capture;
    if (old == wnd)
        return old;
    // Changed first, so a handler of WM_CAPTURECHANGED that asks for the capture holder sees the
    // new one.
    m_capture = wnd;
    if (old && old->IsWindow())
        old->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(wnd ? wnd->m_hWnd : nullptr));
    return old;
}

void WindowManager::Activate(CWnd* top, WPARAM how)
{
    if (top == m_active) {
        // The window is active already, so only a focus that is missing or lies in another
        // top-level window is put right.
        if (top && (!m_focus || m_focus->GetTopLevelParent() != top))
            SetFocus(top);
        return;
    }
    CWnd* old = m_active;
    // Set before any message and before SetFocus, which would otherwise find the window inactive
    // and call Activate again.
    m_active = top;
    if (old && old->IsWindow())
        old->SendMessage(WM_ACTIVATE, MAKEWPARAM(static_cast<int>(WA_INACTIVE), 0),
                         reinterpret_cast<LPARAM>(top ? top->m_hWnd : nullptr));
    if (!top) {
        if (m_focus)
            SetFocus(nullptr);
        return;
    }
    // The handler of the losing window may have activated another one; that later choice stands.
    if (m_active != top)
        return;
    BringToTop(top);
    top->SendMessage(WM_ACTIVATE, MAKEWPARAM(static_cast<int>(how), 0),
                     reinterpret_cast<LPARAM>(old ? old->m_hWnd : nullptr));
    // A handler of WM_ACTIVATE often focuses a child itself. The window takes the focus only when
    // that did not happen.
    if (m_active == top && top->IsWindow() && (!m_focus || m_focus->GetTopLevelParent() != top))
        SetFocus(top);
}

void WindowManager::SetAppActive(bool active)
{
    if (active == m_appActive)
        return;
    m_appActive = active;
    // Handles are copied because a handler may destroy or reorder windows. One that is gone by its
    // turn is no longer found by FromHandle and is skipped.
    std::vector<HWND> tops;
    for (CWnd* w : m_topLevels)
        tops.push_back(w->m_hWnd);
    for (HWND h : tops)
        if (CWnd* w = FromHandle(h))
            w->SendMessage(WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

void WindowManager::Withdraw(CWnd* wnd)
{
    if (m_capture && (m_capture == wnd || wnd->IsChild(m_capture)))
        SetCapture(nullptr);
    if (m_focus && (m_focus == wnd || wnd->IsChild(m_focus))) {
        // Focus goes back to the window's top-level window when that stays.
        CWnd* top = wnd->GetTopLevelParent();
        // Assigned directly, so no focus messages are sent here.
        m_focus = (top != wnd && top->IsWindow()) ? top : nullptr;
    }
    if (m_active == wnd) {
        // Cleared before the successor is activated, so the withdrawn window gets no WM_ACTIVATE
        // for losing its place.
        m_active = nullptr;
        if (m_focus && m_focus->GetTopLevelParent() == wnd)
            m_focus = nullptr;
        // The owner, or the next visible top-level window, becomes active.
        CWnd* next = wnd->GetOwner();
        if (!next || !next->IsWindowVisible() || !next->IsWindowEnabled()) {
            next = nullptr;
            // The list runs from the top, so the uppermost usable window is chosen when the owner
            // is missing, hidden or disabled.
            for (CWnd* w : m_topLevels)
                if (w != wnd && w->IsWindowVisible() && w->IsWindowEnabled()) {
                    next = w;
                    break;
                }
        }
        if (next && !next->m_destroying)
            Activate(next, WA_ACTIVE);
    }
}

void WindowManager::Forget(CWnd* wnd)
{
    Withdraw(wnd);
    if (m_main == wnd)
        m_main = nullptr;
}

// Returns the uppermost match and looks at direct ownership only, not at the chain of owners.
CWnd* WindowManager::EnabledPopupOf(const CWnd* owner) const
{
    for (CWnd* w : m_topLevels)
        if (w->m_owner == owner && (w->m_style & WS_VISIBLE) && w->IsWindowEnabled())
            return w;
    return nullptr;
}

void WindowManager::CoverAbove(const CWnd* topLevel, CRgn* cover) const
{
    // Starts from an empty region, so the result stays empty when nothing visible lies above.
    cover->CreateRectRgn(0, 0, 0, 0);
    for (CWnd* w : m_topLevels) {
        if (w == topLevel)
            break;
        if (!(w->m_style & WS_VISIBLE))
            continue;
        CRgn shape;
        shape.CreateRectRgnIndirect(w->m_rect);
        if (w->m_windowRgn) {
            // The window's own region is copied before it is moved to screen coordinates, so the
            // original stays as it was. The intersection cuts off what reaches beyond the window
            // rectangle.
            CRgn r;
            r.CopyRgn(w->m_windowRgn.get());
            r.OffsetRgn(w->m_rect.left, w->m_rect.top);
            shape.CombineRgn(&shape, &r, RGN_AND);
        }
        cover->CombineRgn(cover, &shape, RGN_OR);
    }
}

} // namespace plat

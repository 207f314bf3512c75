/*
 * Turns calls on a window object into changes of its state, messages to its virtual handlers and
 * repaint requests. Messages sent here enter through SendMessage and pass CallWindowProc,
 * WindowProc and OnWndMsg to an On... handler, whose default version comes back through Default to
 * DefWindowProc. Position, visibility and shape changes work out which screen area was uncovered
 * and hand it to the windows beneath, where it gathers in each window's update region until
 * WM_PAINT. Handles, z-order, focus and capture live in the shared WindowManager, timers in the
 * UiQueue and pixels in the Screen. Handlers may destroy windows, so code that must go on after a
 * message often keeps the HWND and looks the window up again.
 */
#include "platform/ui/Wnd.h"

#include "platform/gfx/CDC.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiQueue.h"
#include "platform/ui/WindowManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

using plat::InputRouter;
using plat::UiQueue;
using plat::WindowManager;

namespace {

// How an invalidation reaches the children: as the clip-children style says,
// always, or never.
enum ChildMode { ChildrenByStyle, AllChildren, NoChildren };

// The region is in whatever coordinates the rectangle uses; callers pass both screen and client
// rectangles.
CRgn RectRgn(const CRect& r)
{
    CRgn rgn;
    rgn.CreateRectRgnIndirect(r);
    return rgn;
}

// The window's shape in screen coordinates: its rectangle within its window region.
CRgn ScreenShape(const CWnd* wnd)
{
    CRect r;
    wnd->GetWindowRect(&r);
    CRgn shape = RectRgn(r);
    CRgn own;
    // A window region is stored relative to the window's top-left corner, so it is shifted to the
    // screen position before the two are intersected. Without a window region the shape stays the
    // full rectangle.
    if (wnd->GetWindowRgn(&own) != RGN_ERROR) {
        own.OffsetRgn(r.left, r.top);
        shape.CombineRgn(&shape, &own, RGN_AND);
    }
    return shape;
}

// Screen area that a top-level window no longer covers: the windows beneath
// repaint it, and what no window covers shows the desktop.
void ExposeScreen(CRgn area)
{
    // The area is taken by value because the loop eats it up: whatever one window covers is
    // removed before the next one is looked at.
    if (area.IsEmpty())
        return;
    // Handles are kept instead of pointers, and each is looked up again before use, so the walk
    // does not depend on the live list staying unchanged.
    std::vector<HWND> tops;
    for (CWnd* w : WindowManager::Get().TopLevels())
        tops.push_back(w->m_hWnd);
    for (HWND h : tops) {
        CWnd* w = WindowManager::Get().FromHandle(h);
        if (!w || !(w->GetStyle() & WS_VISIBLE))
            continue;
        CRgn shape = ScreenShape(w);
        CRgn part;
        part.CombineRgn(&area, &shape, RGN_AND);
        if (part.IsEmpty())
            continue;
        CRect r;
        w->GetWindowRect(&r);
        // RedrawWindow expects client coordinates, and client and window origin are the same point
        // here, so subtracting the window's corner is enough.
        part.OffsetRgn(-r.left, -r.top);
        w->RedrawWindow(nullptr, &part, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        // The list runs from the top down, so a window gets only what those above it leave. If 100
        // columns are exposed and the top window covers 40 of them, the next one is offered the
        // other 60.
        area.CombineRgn(&area, &shape, RGN_DIFF);
        if (area.IsEmpty())
            return;
    }
    // Reached only when some of the area is left after the last window.
    plat::Screen::Get().FillDesktop(area);
}

} // namespace

// The update region starts out as an existing but empty region, so that the first invalidation has
// something to be added to.
CWnd::CWnd() { m_updateRgn.CreateRectRgn(0, 0, 0, 0); }

// By now virtual calls reach CWnd's own versions, so a derived class's OnDestroy runs only if the
// window was destroyed before its destructor began.
CWnd::~CWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND hWnd) { return WindowManager::Get().FromHandle(hWnd); }

// Creates the window hidden, links it into the tree or the top-level list, sends WM_CREATE and
// only then shows it. Returns FALSE when the object already has a window, when a child has no live
// parent, or when the window does not survive WM_CREATE.
BOOL CWnd::CreateEx(DWORD exStyle, const char* windowName, DWORD style, const CRect& rect, CWnd* parent,
                    UINT id, DWORD classStyle)
{
    if (m_hWnd)
        return FALSE;
    WindowManager& wm = WindowManager::Get();
    const bool child = (style & WS_CHILD) != 0;
    if (child && (!parent || !parent->m_hWnd))
        return FALSE;
    // WS_VISIBLE is held back until the end. If it were set here, ShowWindow would find the window
    // already shown and skip both WM_SHOWWINDOW and the first invalidation.
    m_style = style & ~WS_VISIBLE;
    m_exStyle = exStyle;
    m_classStyle = classStyle;
    m_id = id;
    m_text = windowName ? windowName : "";
    m_rect = rect;
    m_destroying = false;
    // The handle must exist before WM_CREATE, because SendMessage drops everything for a window
    // without one.
    m_hWnd = wm.Register(this);
    if (child) {
        m_parent = parent;
        parent->m_children.push_back(this); // new children go to the bottom: creation order is tab order
    } else {
        // An owner is always a top-level window: when a child is passed as parent, the top-level
        // window that holds it becomes the owner. A null parent gives an unowned window.
        m_owner = parent && parent->m_hWnd ? parent->GetTopLevelParent() : nullptr;
        plat::Screen::Get().EnsureOpen();
        wm.AddTopLevel(this);
    }
    // The handler may destroy the window and even delete the object, so from here its survival is
    // tested through the saved handle and not through a member.
    HWND self = m_hWnd;
    // A handler refuses creation by returning -1. The window is then destroyed here, unless the
    // handler has done so itself.
    if (SendMessage(WM_CREATE) == -1) {
        if (wm.FromHandle(self))
            DestroyWindow();
        return FALSE;
    }
    if (!wm.FromHandle(self))
        return FALSE;
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

// Finishes the descendants only; the window it is called on is finished by its caller. The first
// pass sends WM_DESTROY down the tree while handles still work, the second takes each direct child
// apart after its own children are gone.
void CWnd::DestroyChildrenAndSelf()
{
    // WM_DESTROY goes to a window before its children; the children are
    // finished first afterwards.
    std::vector<CWnd*> children = m_children;
    for (CWnd* c : children)
        if (c->m_hWnd) {
            // Set before the message, so that a DestroyWindow call from the child's handler
            // returns at once and does not start a second teardown.
            c->m_destroying = true;
            c->SendMessage(WM_DESTROY);
            c->DestroyChildrenAndSelf();
        }
    // The list is read again because handlers ran in between and may have changed it. It is a
    // copy, since the loop erases from m_children.
    children = m_children;
    for (CWnd* c : children) {
        if (!c->m_hWnd)
            continue;
        // Everything that refers to the child is released while its handle is still valid: focus
        // and capture, input state, timers, the pending paint count and open device contexts. The
        // handle goes last.
        WindowManager::Get().Forget(c);
        InputRouter::Get().Forget(c);
        UiQueue::Get().Timers().KillAll(c->m_hWnd);
        c->ValidateInternal(nullptr);
        c->m_dcs.clear();
        WindowManager::Get().Unregister(c->m_hWnd);
        c->m_hWnd = nullptr;
        m_children.erase(std::remove(m_children.begin(), m_children.end(), c), m_children.end());
        c->m_parent = nullptr;
        // PostNcDestroy may delete the object. If one of the child's handlers is still on the
        // stack, the call is left to CallWindowProc, which makes it once the outermost handler has
        // returned.
        if (c->m_handlerDepth > 0)
            c->m_ncDestroyPending = true;
        else
            c->PostNcDestroy();
    }
}

// Takes the window apart in a fixed order: owned windows, visibility, WM_DESTROY, descendants,
// references held elsewhere, tree links, handle. Returns FALSE without a window or when
// destruction is already under way, which also stops handlers from re-entering it.
BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd || m_destroying)
        return FALSE;
    WindowManager& wm = WindowManager::Get();
    m_destroying = true;
    HWND self = m_hWnd;
    // Remembered now, before handlers run and the window manager is told to forget the window; it
    // decides below whether the program quits.
    const bool main = m_isMain;

    // Owned windows go first.
    if (!(m_style & WS_CHILD)) {
        // Collected first, because destroying an owned window changes the top-level list. Each
        // handle is looked up again, as destroying one may take another along.
        std::vector<HWND> owned;
        for (CWnd* w : wm.TopLevels())
            if (w->m_owner == this)
                owned.push_back(w->m_hWnd);
        for (HWND h : owned)
            if (CWnd* w = wm.FromHandle(h))
                w->DestroyWindow();
    }

    // Hidden first, so that what lies beneath repaints.
    const bool wasVisible = IsWindowVisible();
    // The uncovered area is noted while the window still has its place. For a child it is a
    // rectangle in the parent's coordinates, for a top-level window a screen region that respects
    // its shape.
    CRgn exposed;
    CRect parentArea;
    if (wasVisible) {
        if (m_style & WS_CHILD)
            parentArea = m_rect;
        else
            exposed = ScreenShape(this);
    }
    m_style &= ~WS_VISIBLE;

    SendMessage(WM_DESTROY);
    DestroyChildrenAndSelf();

    wm.Forget(this);
    InputRouter::Get().Forget(this);
    UiQueue::Get().Timers().KillAll(self);
    ValidateInternal(nullptr);
    m_dcs.clear();
    if (m_style & WS_CHILD) {
        if (m_parent) {
            m_parent->m_children.erase(std::remove(m_parent->m_children.begin(), m_parent->m_children.end(), this),
                                       m_parent->m_children.end());
            // A parent that is itself being destroyed is not asked to repaint.
            if (wasVisible && !m_parent->m_destroying)
                m_parent->RedrawWindow(&parentArea, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        m_parent = nullptr;
    } else {
        wm.RemoveTopLevel(this);
    }
    wm.Unregister(self);
    m_hWnd = nullptr;
    m_owner = nullptr;
    // Runs after the window has left the top-level list, so the area goes to the windows that
    // remain or to the desktop.
    if (wasVisible && !exposed.IsEmpty())
        ExposeScreen(exposed);
    // Destroying the main window ends the program's message loop.
    if (main)
        PostQuitMessage(0);
    m_isMain = false;
    // As with children, the final call waits while a handler of this window is running, because it
    // may delete the object that handler belongs to.
    if (m_handlerDepth > 0)
        m_ncDestroyPending = true;
    else
        PostNcDestroy();
    return TRUE;
}

// Tree.

CWnd* CWnd::GetParent() const { return (m_style & WS_CHILD) ? m_parent : m_owner; }
// Same answer as GetParent: the parent for a child window, the owner for a top-level one.
CWnd* CWnd::GetOwner() const { return (m_style & WS_CHILD) ? m_parent : m_owner; }

// Climbs through child windows only and does not follow ownership, so a dialog returns itself and
// not the window that owns it.
CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* w = this;
    while ((w->m_style & WS_CHILD) && w->m_parent)
        w = w->m_parent;
    return const_cast<CWnd*>(w);
}

// Siblings are the parent's children or, for a top-level window, all top-level windows. Both lists
// run from top to bottom, so NEXT means one step lower. Null comes back at either end and for an
// unlinked window.
CWnd* CWnd::GetWindow(UINT cmd) const
{
    const std::vector<CWnd*>* siblings = nullptr;
    if (m_style & WS_CHILD) {
        if (m_parent)
            siblings = &m_parent->m_children;
    } else {
        siblings = &WindowManager::Get().TopLevels();
    }
    switch (cmd) {
    case GW_CHILD: return m_children.empty() ? nullptr : m_children.front();
    case GW_OWNER: return (m_style & WS_CHILD) ? nullptr : m_owner;
    case GW_HWNDFIRST: return siblings && !siblings->empty() ? siblings->front() : nullptr;
    case GW_HWNDLAST: return siblings && !siblings->empty() ? siblings->back() : nullptr;
    case GW_HWNDNEXT:
    case GW_HWNDPREV: {
        if (!siblings)
            return nullptr;
        auto it = std::find(siblings->begin(), siblings->end(), this);
        if (it == siblings->end())
            return nullptr;
        if (cmd == GW_HWNDNEXT)
            return it + 1 == siblings->end() ? nullptr : *(it + 1);
        return it == siblings->begin() ? nullptr : *(it - 1);
    }
    }
    return nullptr;
}

// Searches direct children only. If two share an id, the one nearer the top of the z-order is
// found.
CWnd* CWnd::GetDlgItem(int id) const
{
    for (CWnd* c : m_children)
        if (static_cast<int>(c->m_id) == id)
            return c;
    return nullptr;
}

int CWnd::SetDlgCtrlID(int id)
{
    int old = static_cast<int>(m_id);
    m_id = static_cast<UINT>(id);
    return old;
}

// True for descendants at any depth, false for the window itself. The climb ends at the first
// window that is not a child, so owned windows do not count.
BOOL CWnd::IsChild(const CWnd* wnd) const
{
    for (const CWnd* w = wnd; w && (w->m_style & WS_CHILD); w = w->m_parent)
        if (w->m_parent == this)
            return TRUE;
    return FALSE;
}

static void CollectTabStops(const CWnd* wnd, std::vector<CWnd*>& out)
{
    for (CWnd* c : wnd->Children()) {
        // A hidden or disabled window is skipped with its whole subtree, so controls inside a
        // disabled panel cannot be reached by Tab.
        if (!(c->GetStyle() & WS_VISIBLE) || !c->IsWindowEnabled())
            continue;
        if (c->GetStyle() & WS_TABSTOP)
            out.push_back(c);
        // The window goes in before its descendants, which makes the tab order a depth-first walk
        // in sibling order.
        CollectTabStops(c, out);
    }
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const
{
    std::vector<CWnd*> stops;
    CollectTabStops(this, stops);
    if (stops.empty())
        return nullptr;
    auto it = std::find(stops.begin(), stops.end(), control);
    // A control that is null or not a tab stop enters the cycle at its near end: the first stop
    // going forward, the last going back.
    if (it == stops.end())
        return previous ? stops.back() : stops.front();
    const std::size_t i = static_cast<std::size_t>(it - stops.begin());
    const std::size_t n = stops.size();
    // The cycle wraps at both ends. With three stops, going back from index 0 gives (0 + 3 - 1) %
    // 3 = 2; adding n first keeps the unsigned value from dropping below zero.
    return stops[previous ? (i + n - 1) % n : (i + 1) % n];
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    const DWORD old = m_style;
    // Visibility and enabling have their own calls with their own effects.
    const DWORD fixed = WS_VISIBLE | WS_DISABLED | WS_CHILD;
    // WS_CHILD is masked out as well, since it decides whether m_parent or m_owner applies and
    // which list holds the window. Bits named in both arguments end up set.
    m_style = (m_style & ~(remove & ~fixed)) | (add & ~fixed);
    return old != m_style;
}

// State.

BOOL CWnd::IsWindowVisible() const
{
    if (!m_hWnd)
        return FALSE;
    // Every ancestor up to the top-level window must be visible too. An owner's visibility plays
    // no part.
    for (const CWnd* w = this; w; w = (w->m_style & WS_CHILD) ? w->m_parent : nullptr)
        if (!(w->m_style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

// Looks at this window's own flag only; a disabled parent does not show here.
BOOL CWnd::IsWindowEnabled() const { return m_hWnd && !(m_style & WS_DISABLED); }

// Returns whether the window was disabled before the call. When the state is already as asked, no
// message is sent.
BOOL CWnd::EnableWindow(BOOL enable)
{
    const BOOL wasDisabled = (m_style & WS_DISABLED) ? TRUE : FALSE;
    if (!m_hWnd || (enable ? !wasDisabled : wasDisabled))
        return wasDisabled;
    WindowManager& wm = WindowManager::Get();
    if (enable) {
        m_style &= ~WS_DISABLED;
    } else {
        m_style |= WS_DISABLED;
        // A disabled window must not go on holding the mouse, whether directly or through a
        // descendant.
        if (wm.Capture() && (wm.Capture() == this || IsChild(wm.Capture())))
            wm.SetCapture(nullptr);
        // Focus is dropped only when a child is disabled; disabling a top-level window leaves the
        // focus where it is.
        if ((m_style & WS_CHILD) && wm.Focus() && (wm.Focus() == this || IsChild(wm.Focus())))
            wm.SetFocus(nullptr);
    }
    SendMessage(WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

void CWnd::SetVisibleFlag(bool visible)
{
    if (visible)
        m_style |= WS_VISIBLE;
    else
        m_style &= ~WS_VISIBLE;
}

// Returns whether the window's own visible flag was set before. Commands other than hiding and
// minimizing count as showing, and the two no-activate commands leave activation alone.
BOOL CWnd::ShowWindow(int cmd)
{
    if (!m_hWnd)
        return FALSE;
    const BOOL was = (m_style & WS_VISIBLE) ? TRUE : FALSE;
    WindowManager& wm = WindowManager::Get();
    const bool top = !(m_style & WS_CHILD);
    if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED) {
        m_style |= WS_MINIMIZE;
        // Minimizing the main window minimizes the whole screen and leaves WS_VISIBLE set, so
        // nothing is withdrawn or repainted. Any other window is simply hidden.
        if (top && wm.MainWindow() == this) {
            plat::Screen::Get().Minimize();
            return was;
        }
        cmd = SW_HIDE;
    } else if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) {
        m_style &= ~WS_MINIMIZE;
    }
    const bool show = cmd != SW_HIDE;
    // Showing a visible top-level window again still activates it, but sends no WM_SHOWWINDOW and
    // repaints nothing.
    if (show == static_cast<bool>(was)) {
        if (show && top && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE)
            wm.Activate(this, WA_ACTIVE);
        return was;
    }
    // Sent before the flag changes, so the handler still finds the old visibility.
    SendMessage(WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!m_hWnd)
        return was;
    if (show) {
        SetVisibleFlag(true);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        if (top && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE)
            wm.Activate(this, WA_ACTIVE);
    } else {
        CRgn exposed;
        // Visibility and shape are taken before the flag is cleared. A child inside a hidden
        // parent was not on the screen, so hiding it gives the parent nothing to repaint.
        const bool wasVisible = IsWindowVisible();
        if (wasVisible && top)
            exposed = ScreenShape(this);
        SetVisibleFlag(false);
        if (wm.Capture() && (wm.Capture() == this || IsChild(wm.Capture())))
            wm.SetCapture(nullptr);
        // Without this, hidden windows would stay in the pending paint count although they can no
        // longer be painted.
        ValidateTree(this);
        if (top) {
            wm.Withdraw(this);
            ExposeScreen(exposed);
        } else {
            // Focus inside the hidden child moves up to its top-level window, so the keyboard
            // stays within the same window.
            if (wm.Focus() && (wm.Focus() == this || IsChild(wm.Focus())))
                wm.SetFocus(GetTopLevelParent());
            if (wasVisible && m_parent)
                m_parent->RedrawWindow(&m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
    }
    return was;
}

// A hidden window has nothing left to paint, nor have its descendants.
void CWnd::ValidateTree(CWnd* wnd)
{
    // Going through ValidateInternal keeps the shared paint count in step with the cleared flags.
    wnd->ValidateInternal(nullptr);
    for (CWnd* c : wnd->m_children)
        ValidateTree(c);
}

// Position.

void CWnd::GetWindowRect(CRect* rect) const
{
    // A child's m_rect is relative to its parent, so the offsets add up on the way to the top: a
    // child at (10, 20) in a window at (100, 50) starts at (110, 70). A top-level window's m_rect
    // is already in screen coordinates.
    CRect r = m_rect;
    if ((m_style & WS_CHILD) && m_parent) {
        CRect p;
        m_parent->GetWindowRect(&p);
        r.OffsetRect(p.left, p.top);
    }
    *rect = r;
}

// The client area is the whole window; there is no frame to subtract, which is why the conversions
// below can use the window rectangle.
void CWnd::GetClientRect(CRect* rect) const { *rect = CRect(0, 0, m_rect.Width(), m_rect.Height()); }

void CWnd::ClientToScreen(CPoint* point) const
{
    CRect r;
    GetWindowRect(&r);
    point->Offset(r.left, r.top);
}

void CWnd::ClientToScreen(CRect* rect) const
{
    CRect r;
    GetWindowRect(&r);
    rect->OffsetRect(r.left, r.top);
}

void CWnd::ScreenToClient(CPoint* point) const
{
    CRect r;
    GetWindowRect(&r);
    point->Offset(-r.left, -r.top);
}

void CWnd::ScreenToClient(CRect* rect) const
{
    CRect r;
    GetWindowRect(&r);
    rect->OffsetRect(-r.left, -r.top);
}

// Keeps z-order and activation as they are.
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Works in steps: compute the new rectangle, change the z-order, store the rectangle and tell the
// handlers, show or hide, repaint, activate. The SWP_NO... flags switch off single steps, and
// their arguments are then ignored.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_hWnd)
        return FALSE;
    WindowManager& wm = WindowManager::Get();
    const bool top = !(m_style & WS_CHILD);
    CRect newRect = m_rect;
    if (!(flags & SWP_NOMOVE))
        newRect = CRect(CPoint(x, y), m_rect.Size());
    // Negative sizes become zero, so the stored rectangle never has its right or bottom edge
    // before its left or top.
    if (!(flags & SWP_NOSIZE))
        newRect = CRect(newRect.TopLeft(), CSize(std::max(cx, 0), std::max(cy, 0)));
    const bool moved = newRect.TopLeft() != m_rect.TopLeft();
    const bool sized = newRect.Size() != m_rect.Size();
    bool raised = false;

    const bool wasVisible = IsWindowVisible();
    CRgn oldShape;
    const CRect oldRect = m_rect;
    // Needed only when the window leaves part of its old place. If it is merely raised, the region
    // stays empty and nothing beneath is repainted.
    if (wasVisible && top && (moved || sized))
        oldShape = ScreenShape(this);

    if (!(flags & SWP_NOZORDER)) {
        if (top) {
            // Top-level windows go only to the very top or bottom; another window as insertAfter
            // leaves their order unchanged.
            if (!insertAfter || insertAfter == reinterpret_cast<const CWnd*>(HWND_TOP)) {
                raised = wm.TopLevels().empty() || wm.TopLevels().front() != this;
                wm.BringToTop(this);
            } else if (insertAfter == reinterpret_cast<const CWnd*>(HWND_BOTTOM)) {
                wm.SendToBottom(this);
            }
        } else if (m_parent) {
            auto& sib = m_parent->m_children;
            // The window is taken out before the target is searched, so the position found is
            // right for the shortened list.
            sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
            auto at = sib.begin();
            if (insertAfter == reinterpret_cast<const CWnd*>(HWND_BOTTOM)) {
                at = sib.end();
            } else if (insertAfter && insertAfter != reinterpret_cast<const CWnd*>(HWND_TOP)) {
                // The window goes directly below insertAfter: with siblings A, B, C, placing C
                // after A gives A, C, B. If insertAfter is not a sibling, the window lands at the
                // bottom.
                at = std::find(sib.begin(), sib.end(), insertAfter);
                if (at != sib.end())
                    ++at;
            }
            // Compared before the insertion, which makes the iterator invalid.
            raised = at == sib.begin();
            sib.insert(at, this);
        }
    }

    // Stored before the messages go out, so handlers that ask for the rectangle see the new one.
    m_rect = newRect;
    if (moved)
        SendMessage(WM_MOVE, 0, MAKELPARAM(m_rect.left, m_rect.top));
    if (sized && m_hWnd)
        SendMessage(WM_SIZE, 0, MAKELPARAM(m_rect.Width(), m_rect.Height()));
    if (!m_hWnd)
        return TRUE;

    if (flags & SWP_SHOWWINDOW)
        ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);

    // Uses the visibility from before the call; a window shown just above has already been
    // invalidated by ShowWindow.
    if (!(flags & SWP_NOREDRAW) && wasVisible && (moved || sized || raised)) {
        if (top) {
            CRgn now = ScreenShape(this);
            // Only what the window no longer covers is exposed. Moving a 100 by 100 window 10 to
            // the right leaves a strip 10 wide at its old left edge.
            oldShape.CombineRgn(&oldShape, &now, RGN_DIFF);
            ExposeScreen(oldShape);
        } else if (m_parent && (moved || sized)) {
            m_parent->RedrawWindow(&oldRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    if (top && !(flags & SWP_NOACTIVATE) && !(flags & SWP_NOZORDER) && IsWindowVisible())
        wm.Activate(this, WA_ACTIVE);
    return TRUE;
}

// Because SWP_NOACTIVATE is not passed, a visible top-level window is also activated.
void CWnd::BringWindowToTop() { SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// With a window the text travels as WM_SETTEXT, so a derived class can react to it; before
// creation it is stored directly.
void CWnd::SetWindowText(const char* text)
{
    if (m_hWnd)
        SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
    else
        m_text = text ? text : "";
}

// The region is relative to the window's top-left corner and is copied, so the caller keeps its
// own. Null returns the window to its full rectangle.
int CWnd::SetWindowRgn(const CRgn* region, BOOL redraw)
{
    const bool visible = IsWindowVisible();
    CRgn oldShape;
    // Taken before the region is replaced, so that the part cut off by the new shape can be
    // repainted by what lies beneath.
    if (visible && !(m_style & WS_CHILD))
        oldShape = ScreenShape(this);
    if (region) {
        m_windowRgn = std::make_unique<CRgn>();
        m_windowRgn->CopyRgn(region);
    } else {
        m_windowRgn.reset();
    }
    if (redraw && visible) {
        if (!(m_style & WS_CHILD)) {
            CRgn now = ScreenShape(this);
            oldShape.CombineRgn(&oldShape, &now, RGN_DIFF);
            ExposeScreen(oldShape);
        } else if (m_parent) {
            m_parent->RedrawWindow(&m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return 1;
}

// Returns RGN_ERROR and leaves the argument untouched when no window region is set; ScreenShape
// relies on this to tell the cases apart.
int CWnd::GetWindowRgn(CRgn* region) const
{
    if (!m_windowRgn)
        return RGN_ERROR;
    region->CopyRgn(m_windowRgn.get());
    return region->Kind();
}

// Messages.

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return 0;
    return CallWindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return FALSE;
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::CallWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers often send further messages to the same window. Saving and restoring the current
    // message lets the outer handler still call Default for its own message afterwards.
    const MSG saved = m_current;
    m_current.hwnd = m_hWnd;
    m_current.message = message;
    m_current.wParam = wParam;
    m_current.lParam = lParam;
    // Counts the handlers of this window on the stack; destruction uses it to decide whether
    // PostNcDestroy has to wait.
    ++m_handlerDepth;
    LRESULT result = 0;
    try {
        result = WindowProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        // Nothing may unwind through the message loop.
        std::fprintf(stderr, "window message 0x%04x: uncaught exception: %s\n", message, e.what());
    } catch (...) {
        std::fprintf(stderr, "window message 0x%04x: uncaught exception\n", message);
    }
    --m_handlerDepth;
    m_current = saved;
    // Only the outermost handler gets here with a depth of zero. The flag is cleared first and
    // result is a local, so nothing touches the object after the call.
    if (m_handlerDepth == 0 && m_ncDestroyPending) {
        m_ncDestroyPending = false;
        PostNcDestroy();            // may delete this
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Passes on the message as it arrived; values a handler changed in its own parameters are not
// seen.
LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

// The two halves are read as signed 16-bit numbers, so points left of or above the origin stay
// negative: a low word of 0xFFFE is -2.
static CPoint PointFrom(LPARAM l) { return CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)); }

// Unpacks the message parameters into typed handler arguments. TRUE means a handler took the
// message; FALSE sends it on to DefWindowProc.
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
    case WM_ERASEBKGND: *result = OnEraseBkgnd(reinterpret_cast<CDC*>(wParam)); return TRUE;
    case WM_TIMER: OnTimer(wParam); return TRUE;
    case WM_COMMAND:
        // The only handler whose answer decides whether the message counts as handled; FALSE lets
        // the default handling follow.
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
        OnActivate(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam) ? TRUE : FALSE);
        return TRUE;
    case WM_ACTIVATEAPP: OnActivateApp(wParam ? TRUE : FALSE, static_cast<DWORD>(lParam)); return TRUE;
    case WM_CAPTURECHANGED: OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam))); return TRUE;
    case WM_SIZE:
        OnSize(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
        return TRUE;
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

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SYSCOMMAND:
        // The system keeps the low four bits of the command for its own use, so they are masked
        // off before the comparison.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(WM_CLOSE); break;
        case SC_MINIMIZE: ShowWindow(SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(SW_RESTORE); break;
        default: break;
        }
        return 0;
    // An empty paint cycle: BeginPaint clears the update region and has the background erased.
    // Without it the window would still be invalid after a default WM_PAINT.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(&ps);
        EndPaint(&ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 0;                   // windows have no class background
    case WM_NCHITTEST: {
        // The point of WM_NCHITTEST is in screen coordinates, which is what HitsWindow expects.
        const CPoint p = PointFrom(lParam);
        return WindowManager::HitsWindow(this, p) ? HTCLIENT : HTNOWHERE;
    }
    case WM_MOUSEACTIVATE:
        // A child asks its parent first; a nonzero answer there decides.
        if ((m_style & WS_CHILD) && m_parent) {
            LRESULT r = m_parent->SendMessage(WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_NCLBUTTONDOWN:
        // A caption press in any child drags the whole top-level window, provided that window is
        // enabled.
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
        // wParam is the buffer size including the terminator. For the text "hello" and a size of
        // 4, three characters are copied, the fourth byte is the zero, and 3 is returned.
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

// Offers a message to its target window and then to each parent in turn, ending after stop or at a
// top-level window. The first window that returns TRUE ends the walk and consumes the message.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (CWnd* w = FromHandle(msg->hwnd); w;) {
        HWND h = w->m_hWnd;
        if (w->PreTranslateMessage(msg))
            return TRUE;
        if (h == stop)
            break;
        // PreTranslateMessage may have destroyed the window, so it is looked up again before its
        // parent is read.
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

// Painting.

void CWnd::InvalidateInternal(const CRgn& clientRgn, bool erase, int childMode)
{
    if (!IsWindowVisible())
        return;
    CRgn area = RectRgn(CRect(0, 0, m_rect.Width(), m_rect.Height()));
    area.CombineRgn(&area, &clientRgn, RGN_AND);
    if (area.IsEmpty())
        return;
    m_updateRgn.CombineRgn(&m_updateRgn, &area, RGN_OR);
    // The shared count rises once per window, on the change from clean to invalid, however many
    // areas are added later. ValidateInternal takes it down again in the same way.
    if (!m_paintPending) {
        m_paintPending = true;
        ++WindowManager::Get().m_paintCount;
    }
    if (erase)
        m_eraseNeeded = true;
    // In style mode the question is asked anew at each level, with the style of the window reached
    // there.
    if (childMode == NoChildren || (childMode == ChildrenByStyle && (m_style & WS_CLIPCHILDREN)))
        return;
    for (CWnd* c : m_children) {
        if (!(c->m_style & WS_VISIBLE))
            continue;
        CRgn part;
        part.CopyRgn(&area);
        // Moves the area into the child's coordinates: (10,10)-(50,50) becomes (-20,-10)-(20,30)
        // for a child at (30,20). The child then cuts off what lies outside it.
        part.OffsetRgn(-c->m_rect.left, -c->m_rect.top);
        c->InvalidateInternal(part, erase, childMode);
    }
}

// Removes an area from the update region, or all of it when given null. Once nothing is left, the
// pending flag, the erase request and the shared count are cleared together.
void CWnd::ValidateInternal(const CRgn* clientRgn)
{
    if (!m_paintPending)
        return;
    if (clientRgn)
        m_updateRgn.CombineRgn(&m_updateRgn, clientRgn, RGN_DIFF);
    if (!clientRgn || m_updateRgn.IsEmpty()) {
        m_updateRgn.CreateRectRgn(0, 0, 0, 0);
        m_paintPending = false;
        m_eraseNeeded = false;
        --WindowManager::Get().m_paintCount;
    }
}

void CWnd::InvalidateRect(const CRect* rect, BOOL erase)
{
    RedrawWindow(rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

void CWnd::InvalidateRgn(const CRgn* region, BOOL erase)
{
    if (region)
        RedrawWindow(nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    else
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

void CWnd::ValidateRect(const CRect* rect) { RedrawWindow(rect, nullptr, RDW_VALIDATE); }
void CWnd::ValidateRgn(const CRgn* region) { RedrawWindow(nullptr, region, RDW_VALIDATE); }

// Nesting of UpdateWindow through a window's children: the outermost call
// shows the result.
static int g_updateDepth = 0;

// Paints this window and then its descendants now, without waiting for the queue. Parents go
// first, so children draw over them.
void CWnd::UpdateWindow()
{
    if (!m_hWnd || !IsWindowVisible())
        return;
    // A guard object keeps the depth right on the early return as well, so the flush happens
    // exactly once per outermost call.
    struct Outermost {
        Outermost() { ++g_updateDepth; }
        ~Outermost()
        {
            if (--g_updateDepth == 0)
                GdiFlush();
        }
    } outermost;
    HWND self = m_hWnd;
    if (m_paintPending) {
        SendMessage(WM_PAINT);
        if (!FromHandle(self))
            return;
        // Clears the request even if the handler never called BeginPaint; otherwise the window
        // would stay invalid and be painted again and again.
        ValidateInternal(nullptr);
    }
    std::vector<HWND> children;
    for (CWnd* c : m_children)
        children.push_back(c->m_hWnd);
    for (HWND h : children)
        if (CWnd* c = FromHandle(h))
            c->UpdateWindow();
}

// The common entry for invalidating, validating and painting at once. A region takes precedence
// over a rectangle, both are in client coordinates, and with neither the whole window is meant.
BOOL CWnd::RedrawWindow(const CRect* rect, const CRgn* region, UINT flags)
{
    if (!m_hWnd)
        return FALSE;
    CRgn area;
    if (region)
        area.CopyRgn(region);
    else if (rect)
        area.CreateRectRgnIndirect(*rect);
    else
        area.CreateRectRgn(0, 0, m_rect.Width(), m_rect.Height());
    const int childMode = (flags & RDW_ALLCHILDREN) ? AllChildren : (flags & RDW_NOCHILDREN) ? NoChildren : ChildrenByStyle;
    if (flags & RDW_INVALIDATE)
        InvalidateInternal(area, (flags & RDW_ERASE) != 0, childMode);
    // With no area given, null is passed so that the update state is cleared completely.
    if (flags & RDW_VALIDATE)
        ValidateInternal(rect || region ? &area : nullptr);
    if (flags & RDW_UPDATENOW) {
        if (childMode == NoChildren) {
            if (m_paintPending && IsWindowVisible()) {
                HWND self = m_hWnd;
                SendMessage(WM_PAINT);
                if (CWnd* w = FromHandle(self))
                    w->ValidateInternal(nullptr);
                GdiFlush();
            }
        } else {
            UpdateWindow();
        }
    } else if ((flags & RDW_ERASENOW) && m_eraseNeeded && m_hWnd) {
        // Cleared before the message, so the erase is not repeated by a later BeginPaint unless a
        // new invalidation asks for it.
        m_eraseNeeded = false;
        CDC* dc = GetDC();
        if (dc) {
            // Erasing is limited to the invalid part; the area itself stays invalid and still gets
            // its WM_PAINT.
            CRgn clip = m_updateRgn;
            dc->SelectClipRgn(&clip);
            SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
            ReleaseDC(dc);
        }
    }
    return TRUE;
}

BOOL CWnd::GetUpdateRect(CRect* rect, BOOL erase)
{
    CRect box;
    if (m_paintPending)
        m_updateRgn.GetRgnBox(&box);
    if (rect)
        *rect = box;
    // The box has already been copied, so what the erase handler does cannot change the rectangle
    // returned.
    if (erase && m_paintPending && m_eraseNeeded)
        RedrawWindow(nullptr, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
    return m_paintPending ? TRUE : FALSE;
}

int CWnd::GetUpdateRgn(CRgn* region, BOOL erase)
{
    if (m_paintPending)
        region->CopyRgn(&m_updateRgn);
    else
        region->CreateRectRgn(0, 0, 0, 0);
    if (erase && m_paintPending && m_eraseNeeded)
        RedrawWindow(nullptr, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
    return region->Kind();
}

// Computes in screen coordinates what the window may draw on: its shape cut by every ancestor's
// shape, less the top-level windows above and, with WS_CLIPCHILDREN, its visible children, within
// the screen. Sibling windows are not subtracted. A hidden window gets an empty region.
void CWnd::GetVisibleRegion(CRgn* region) const
{
    region->CreateRectRgn(0, 0, 0, 0);
    if (!IsWindowVisible())
        return;
    CRect r;
    GetWindowRect(&r);
    region->CreateRectRgnIndirect(r);
    for (const CWnd* w = this; w; w = (w->m_style & WS_CHILD) ? w->m_parent : nullptr) {
        CRgn shape = ScreenShape(w);
        region->CombineRgn(region, &shape, RGN_AND);
    }
    CRgn cover;
    WindowManager::Get().CoverAbove(GetTopLevelParent(), &cover);
    region->CombineRgn(region, &cover, RGN_DIFF);
    if (m_style & WS_CLIPCHILDREN) {
        for (CWnd* c : m_children) {
            if (!(c->m_style & WS_VISIBLE))
                continue;
            CRgn shape = ScreenShape(c);
            region->CombineRgn(region, &shape, RGN_DIFF);
        }
    }
    CSize screen = plat::Screen::Get().Size();
    CRgn bounds = RectRgn(CRect(0, 0, screen.cx, screen.cy));
    region->CombineRgn(region, &bounds, RGN_AND);
}

// The context draws straight into the screen's framebuffer, with its origin at the window's
// corner. Its clip is fixed at this moment; a later move or overlap does not alter it.
CDC* CWnd::GetDC()
{
    if (!m_hWnd)
        return nullptr;
    CRgn clip;
    GetVisibleRegion(&clip);
    CRect r;
    GetWindowRect(&r);
    plat::Screen& screen = plat::Screen::Get();
    CRect box;
    clip.GetRgnBox(&box);
    screen.MarkDirty(box);
    // The window owns the context until ReleaseDC or its destruction. Holding it by unique_ptr
    // keeps the returned pointer valid while the list grows.
    m_dcs.push_back(std::make_unique<CDC>(screen.Framebuffer(), r.TopLeft(), clip));
    return m_dcs.back().get();
}

// Returns 0 for a context this window did not hand out. The clip box is read first, because
// erasing the entry deletes the context.
int CWnd::ReleaseDC(CDC* dc)
{
    auto it = std::find_if(m_dcs.begin(), m_dcs.end(), [dc](const std::unique_ptr<CDC>& p) { return p.get() == dc; });
    if (it == m_dcs.end())
        return 0;
    // Drawing ends here: the area goes to the screen with the next present.
    CRect box;
    (*it)->GetEffectiveClip().GetRgnBox(&box);
    plat::Screen::Get().MarkDirty(box);
    m_dcs.erase(it);
    return 1;
}

// Takes over the pending update: the region and erase flag are copied first, since validating
// clears both. Validating before any drawing means that an area invalidated while the background
// is erased is kept as a new request.
CDC* CWnd::BeginPaint(PAINTSTRUCT* paint)
{
    *paint = PAINTSTRUCT{};
    if (!m_hWnd)
        return nullptr;
    CRgn update;
    if (m_paintPending)
        update.CopyRgn(&m_updateRgn);
    else
        update.CreateRectRgn(0, 0, 0, 0);
    const bool erase = m_eraseNeeded;
    ValidateInternal(nullptr);
    CDC* dc = GetDC();
    // The paint context draws only the invalid part.
    update.GetRgnBox(&paint->rcPaint);
    dc->SelectClipRgn(&update);
    paint->hdc = dc;
    paint->fErase = FALSE;
    // A nonzero answer means the background was erased, so fErase becomes FALSE. The default
    // handler returns 0, which leaves fErase TRUE and the background to the painter.
    if (erase)
        paint->fErase = SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

void CWnd::EndPaint(PAINTSTRUCT* paint)
{
    if (paint->hdc)
        ReleaseDC(paint->hdc);
    paint->hdc = nullptr;
}

// Input.

CWnd* CWnd::SetCapture() { return WindowManager::Get().SetCapture(this); }
CWnd* CWnd::GetCapture() { return WindowManager::Get().Capture(); }
// An object without a window passes null, which takes the focus away from whichever window has it.
CWnd* CWnd::SetFocus() { return WindowManager::Get().SetFocus(m_hWnd ? this : nullptr); }
CWnd* CWnd::GetFocus() { return WindowManager::Get().Focus(); }
CWnd* CWnd::GetActiveWindow() { return WindowManager::Get().Active(); }

// Activation belongs to top-level windows, so a child activates the one that holds it. Returns the
// window active before, even if nothing was changed.
CWnd* CWnd::SetActiveWindow()
{
    CWnd* old = WindowManager::Get().Active();
    if (m_hWnd)
        WindowManager::Get().Activate(GetTopLevelParent(), WA_ACTIVE);
    return old;
}

BOOL ReleaseCapture()
{
    WindowManager::Get().SetCapture(nullptr);
    return TRUE;
}

void MessageBeep(UINT) {}

// Moves the m_isMain mark from the old window to the new one. DestroyWindow reads that mark to
// decide whether the program quits, so only the current main window may carry it.
void SetMainWindow(CWnd* wnd)
{
    if (CWnd* old = WindowManager::Get().MainWindow())
        old->m_isMain = false;
    WindowManager::Get().SetMainWindow(wnd);
    if (wnd) {
        wnd->m_isMain = true;
        // The desktop shows the program's screen under the main window's title.
        plat::Screen::Get().SetTitle(wnd->GetWindowText());
    }
}

CWnd* GetMainWindow() { return WindowManager::Get().MainWindow(); }

// Modal loops.

int CWnd::RunModalLoop(DWORD)
{
    // The dialog may be destroyed and deleted while messages are dispatched, so each round
    // compares the handle's window with this before any member is read.
    HWND self = m_hWnd;
    m_inModalLoop = true;
    m_continueModal = true;
    m_modalResult = -1;
    const bool outerPolling = UiQueue::Get().BeginNestedLoop();
    while (FromHandle(self) == this && ContinueModal()) {
        MSG msg;
        // No window filter is given, so messages for other windows are handled too and they go on
        // painting while the loop runs.
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // The quit belongs to an outer loop: leave it for that one.
            PostQuitMessage(static_cast<int>(msg.wParam));
            if (FromHandle(self) == this)
                m_modalResult = -1;
            break;
        }
        if (!plat::PreTranslateAppMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    UiQueue::Get().EndNestedLoop(outerPolling);
    // Here the object may no longer exist; the comparison uses only the pointer value, and -1 is
    // returned without touching a member.
    if (FromHandle(self) != this)
        return -1;
    m_inModalLoop = false;
    return m_modalResult;
}

// Only records the result and the end; RunModalLoop returns after the current message has been
// handled.
void CWnd::EndModalLoop(int result)
{
    m_modalResult = result;
    m_continueModal = false;
    // Wakes a loop that waits, so that it sees the end at once.
    ::PostMessage(nullptr, WM_NULL, 0, 0);
}

// Default handlers.

int CWnd::OnCreate() { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
// Default handling destroys the window; an override that does not call it keeps the window open.
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
// Does not call Default itself: returning FALSE already makes WindowProc pass the message to
// DefWindowProc.
BOOL CWnd::OnCommand(WPARAM, LPARAM) { return FALSE; }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
// The parameters can be ignored here and in the similar handlers because Default uses the stored
// message.
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
// By default a child's parent is asked first, so a parent can answer for all its children in one
// place.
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

// The window's life and its place: creation and destruction, the tree,
// visibility and enabling, position and window region, focus and capture.
// Painting is in WndPaint.cpp, messages, timers and modal loops in
// WndMessages.cpp.

#include "platform/ui/Wnd.h"

#include "platform/gfx/CDC.h"
#include "platform/ui/InputRouter.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiQueue.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/WindowShape.h"

#include <algorithm>
#include <vector>

using plat::InputRouter;
using plat::ScreenShape;
using plat::UiQueue;
using plat::WindowManager;

namespace {

// Screen area that a top-level window no longer covers: the windows beneath
// repaint it, and what no window covers shows the desktop.
void ExposeScreen(CRgn area)
{
    if (area.IsEmpty())
        return;
    // Handles are collected first and looked up again one by one, so a window that is gone by its
    // turn is skipped and the loop does not walk a list that may change under it.
    std::vector<HWND> tops;
    for (CWnd* w : WindowManager::Get().TopLevels())
        tops.push_back(w->m_hWnd);
    for (HWND h : tops) {
        CWnd* w = WindowManager::Get().FromHandle(h);
        if (!w || !(w->GetStyle() & WS_VISIBLE))
            continue;
        // The list runs from topmost to bottom, so each window claims its share of the area before
        // the ones below it. Cutting its shape out of the area afterwards keeps covered windows
        // from repainting what cannot be seen.
        CRgn shape = ScreenShape(w);
        CRgn part;
        part.CombineRgn(&area, &shape, RGN_AND);
        if (part.IsEmpty())
            continue;
        CRect r;
        w->GetWindowRect(&r);
        // RedrawWindow takes client coordinates, and the client area starts at the window's
        // top-left corner. With the window at (200, 100), a part beginning at screen (250, 120)
        // begins at (50, 20) after the shift.
        part.OffsetRgn(-r.left, -r.top);
        w->RedrawWindow(nullptr, &part, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        area.CombineRgn(&area, &shape, RGN_DIFF);
        if (area.IsEmpty())
            return;
    }
    plat::Screen::Get().FillDesktop(area);
}

} // namespace

// The update region starts as an existing but empty region, in step with m_paintPending being
// false.
CWnd::CWnd() { m_updateRgn.CreateRectRgn(0, 0, 0, 0); }

CWnd::~CWnd()
{
    // The derived part of the object is already gone here, so the virtual calls made during this
    // destruction, PostNcDestroy among them, reach CWnd's own versions. A class that needs its
    // overrides to run has to call DestroyWindow earlier.
    if (m_hWnd)
        DestroyWindow();
}

CWnd* CWnd::FromHandle(HWND hWnd) { return WindowManager::Get().FromHandle(hWnd); }

BOOL CWnd::CreateEx(DWORD exStyle, const char* windowName, DWORD style, const CRect& rect, CWnd* parent,
                    UINT id, DWORD classStyle)
{
    if (m_hWnd)
        return FALSE;
    WindowManager& wm = WindowManager::Get();
    const bool child = (style & WS_CHILD) != 0;
    if (child && (!parent || !parent->m_hWnd))
        return FALSE;
    // WS_VISIBLE is held back until WM_CREATE has been accepted. ShowWindow then sees a real
    // change from hidden to shown; with the bit already set it would take its no-change path and
    // send no WM_SHOWWINDOW.
    m_style = style & ~WS_VISIBLE;
    m_exStyle = exStyle;
    m_classStyle = classStyle;
    m_id = id;
    m_text = windowName ? windowName : "";
    m_rect = rect;
    // Cleared so that an object whose earlier window was destroyed can create another one; while
    // it is set, DestroyWindow refuses to run.
    m_destroying = false;
    m_hWnd = wm.Register(this);
    if (child) {
        m_parent = parent;
        parent->m_children.push_back(this); // new children go to the bottom: creation order is tab order
    } else {
        // Ownership is held between top-level windows, so a child passed as parent is replaced by
        // the top-level window it belongs to.
        m_owner = parent && parent->m_hWnd ? parent->GetTopLevelParent() : nullptr;
        plat::Screen::Get().EnsureOpen();
        wm.AddTopLevel(this);
    }
    // A WM_CREATE handler may destroy the window, and the object may delete itself with it. The
    // copied handle lets the lookups below find that out without reading a member.
    HWND self = m_hWnd;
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

// Finishes the descendants only; DestroyWindow does the matching steps for this window itself. The
// first loop sends WM_DESTROY down the tree while the links are still whole, the second takes the
// direct children apart.
void CWnd::DestroyChildrenAndSelf()
{
    // WM_DESTROY goes to a window before its children; the children are
    // finished first afterwards.
    std::vector<CWnd*> children = m_children;
    for (CWnd* c : children)
        if (c->m_hWnd) {
            // Set before the message, so a DestroyWindow call from the child's own WM_DESTROY
            // handler returns FALSE instead of starting a second teardown.
            c->m_destroying = true;
            c->SendMessage(WM_DESTROY);
            c->DestroyChildrenAndSelf();
        }
    // The list is taken again because the handlers that just ran may have changed it. A copy is
    // still needed, since the loop erases from m_children.
    children = m_children;
    for (CWnd* c : children) {
        if (!c->m_hWnd)
            continue;
        // Everything keyed by the window or its handle is dropped while m_hWnd still holds the
        // value; the handle is unregistered and cleared last.
        WindowManager::Get().Forget(c);
        InputRouter::Get().Forget(c);
        UiQueue::Get().Timers().KillAll(c->m_hWnd);
        c->ValidateInternal(nullptr);
        c->m_dcs.clear();
        WindowManager::Get().Unregister(c->m_hWnd);
        c->m_hWnd = nullptr;
        m_children.erase(std::remove(m_children.begin(), m_children.end(), c), m_children.end());
        // The child is fully unlinked before PostNcDestroy, which may delete it. With m_hWnd null
        // its destructor does not call DestroyWindow again.
        c->m_parent = nullptr;
        if (c->m_handlerDepth > 0)
            c->m_ncDestroyPending = true;
        else
            c->PostNcDestroy();
    }
}

BOOL CWnd::DestroyWindow()
{
    // The second test stops re-entry: handlers run during the teardown, and one of them may call
    // DestroyWindow on the same window.
    if (!m_hWnd || m_destroying)
        return FALSE;
    WindowManager& wm = WindowManager::Get();
    m_destroying = true;
    HWND self = m_hWnd;
    const bool main = m_isMain;

    // Owned windows go first.
    if (!(m_style & WS_CHILD)) {
        // Destroying an owned window changes the top-level list and may take further windows with
        // it, hence the copied handles and the fresh lookup of each.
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
    // What will be uncovered is recorded while the window still has its place: a screen region for
    // a top-level window, a rectangle in the parent's client coordinates for a child.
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
    // Runs after RemoveTopLevel, so this window cannot claim any of the area it has just given up.
    if (wasVisible && !exposed.IsEmpty())
        ExposeScreen(exposed);
    if (main)
        PostQuitMessage(0);
    m_isMain = false;
    // PostNcDestroy may delete the object, so this step comes last and no member is read after it.
    // Inside one of the window's handlers only a flag is set, because the handler's remaining code
    // may still use the object.
    if (m_handlerDepth > 0)
        m_ncDestroyPending = true;
    else
        PostNcDestroy();
    return TRUE;
}

// Tree.

CWnd* CWnd::GetParent() const { return (m_style & WS_CHILD) ? m_parent : m_owner; }
CWnd* CWnd::GetOwner() const { return (m_style & WS_CHILD) ? m_parent : m_owner; }

CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* w = this;
    // A child that has lost its parent, as after destruction, ends the walk and is returned
    // itself.
    while ((w->m_style & WS_CHILD) && w->m_parent)
        w = w->m_parent;
    return const_cast<CWnd*>(w);
}

CWnd* CWnd::GetWindow(UINT cmd) const
{
    // Siblings are the parent's children, or the top-level windows for a window without WS_CHILD.
    // For a child with no parent this stays null, and the sibling relations then answer null.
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
        // Next means one step further down the z-order, previous one step up; neither wraps around
        // at the ends.
        if (cmd == GW_HWNDNEXT)
            return it + 1 == siblings->end() ? nullptr : *(it + 1);
        return it == siblings->begin() ? nullptr : *(it - 1);
    }
    }
    return nullptr;
}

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

BOOL CWnd::IsChild(const CWnd* wnd) const
{
    // The walk ends at the first top-level window, so a popup is not a child of its owner. A
    // window is not its own child either.
    for (const CWnd* w = wnd; w && (w->m_style & WS_CHILD); w = w->m_parent)
        if (w->m_parent == this)
            return TRUE;
    return FALSE;
}

// Collects in tree order, a window before its descendants. A hidden or disabled window cuts off
// its whole subtree, while one that merely lacks WS_TABSTOP is still searched for stops inside it.
static void CollectTabStops(const CWnd* wnd, std::vector<CWnd*>& out)
{
    for (CWnd* c : wnd->Children()) {
        if (!(c->GetStyle() & WS_VISIBLE) || !c->IsWindowEnabled())
            continue;
        if (c->GetStyle() & WS_TABSTOP)
            out.push_back(c);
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
    // A control that is null or not itself a stop starts the walk from an end: the first stop
    // going forward, the last going back.
    if (it == stops.end())
        return previous ? stops.back() : stops.front();
    const std::size_t i = static_cast<std::size_t>(it - stops.begin());
    const std::size_t n = stops.size();
    // Adding n before subtracting keeps the unsigned index from dropping below zero. With four
    // stops, going back from index 0 gives (0 + 4 - 1) % 4 = 3, and going forward from 3 gives 0.
    return stops[previous ? (i + n - 1) % n : (i + 1) % n];
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    const DWORD old = m_style;
    // Visibility and enabling have their own calls with their own effects.
    const DWORD fixed = WS_VISIBLE | WS_DISABLED | WS_CHILD;
    // Changes to the fixed bits are silently ignored. A bit named in both remove and add ends up
    // set, because adding comes second.
    m_style = (m_style & ~(remove & ~fixed)) | (add & ~fixed);
    return old != m_style;
}

// State.

BOOL CWnd::IsWindowVisible() const
{
    if (!m_hWnd)
        return FALSE;
    // Owners are not consulted: a popup can be visible while its owner is hidden.
    for (const CWnd* w = this; w; w = (w->m_style & WS_CHILD) ? w->m_parent : nullptr)
        if (!(w->m_style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

// Looks at this window's own flag only; a disabled ancestor does not count.
BOOL CWnd::IsWindowEnabled() const { return m_hWnd && !(m_style & WS_DISABLED); }

BOOL CWnd::EnableWindow(BOOL enable)
{
    const BOOL wasDisabled = (m_style & WS_DISABLED) ? TRUE : FALSE;
    // Without a window, or when nothing would change, no state is touched and no WM_ENABLE is
    // sent.
    if (!m_hWnd || (enable ? !wasDisabled : wasDisabled))
        return wasDisabled;
    WindowManager& wm = WindowManager::Get();
    if (enable) {
        m_style &= ~WS_DISABLED;
    } else {
        m_style |= WS_DISABLED;
        // Capture held by this window or a descendant is released, since a disabled window should
        // not go on receiving the mouse. Focus is dropped in the same way below, but only when the
        // window being disabled is a child.
        if (wm.Capture() && (wm.Capture() == this || IsChild(wm.Capture())))
            wm.SetCapture(nullptr);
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

BOOL CWnd::ShowWindow(int cmd)
{
    if (!m_hWnd)
        return FALSE;
    // The answer is the window's own flag from before the call, whether or not its ancestors are
    // visible.
    const BOOL was = (m_style & WS_VISIBLE) ? TRUE : FALSE;
    WindowManager& wm = WindowManager::Get();
    const bool top = !(m_style & WS_CHILD);
    if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED) {
        m_style |= WS_MINIMIZE;
        // Minimizing the main window minimizes the whole screen and leaves WS_VISIBLE set. Any
        // other window is simply hidden, with WS_MINIMIZE kept in its style.
        if (top && wm.MainWindow() == this) {
            plat::Screen::Get().Minimize();
            return was;
        }
        cmd = SW_HIDE;
    } else if (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) {
        m_style &= ~WS_MINIMIZE;
    }
    const bool show = cmd != SW_HIDE;
    if (show == static_cast<bool>(was)) {
        // Showing a window that is already shown still activates it if it is top-level, unless the
        // command asks for no activation.
        if (show && top && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE)
            wm.Activate(this, WA_ACTIVE);
        return was;
    }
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
        // Has to be read before the flag is cleared, since IsWindowVisible would answer FALSE
        // afterwards. It also covers a child under a hidden parent, which uncovers nothing.
        const bool wasVisible = IsWindowVisible();
        if (wasVisible && top)
            exposed = ScreenShape(this);
        SetVisibleFlag(false);
        if (wm.Capture() && (wm.Capture() == this || IsChild(wm.Capture())))
            wm.SetCapture(nullptr);
        // Dropping the pending paint loses nothing, because showing the window again invalidates
        // it with all its children.
        ValidateTree(this);
        if (top) {
            wm.Withdraw(this);
            ExposeScreen(exposed);
        } else {
            // Focus inside the hidden child moves up to the top-level window instead of staying on
            // something that cannot be seen.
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
    wnd->ValidateInternal(nullptr);
    for (CWnd* c : wnd->m_children)
        ValidateTree(c);
}

// Position.

void CWnd::GetWindowRect(CRect* rect) const
{
    // Offsets add up through the recursion until a top-level window is reached. For a top-level
    // window at (100, 50), a child at (10, 20) and a grandchild at (5, 5), the grandchild starts
    // at (115, 75).
    CRect r = m_rect;
    if ((m_style & WS_CHILD) && m_parent) {
        CRect p;
        m_parent->GetWindowRect(&p);
        r.OffsetRect(p.left, p.top);
    }
    *rect = r;
}

void CWnd::GetClientRect(CRect* rect) const { *rect = CRect(0, 0, m_rect.Width(), m_rect.Height()); }

// With no frame, the client origin is the window's top-left corner, so this and the three
// conversions below are plain shifts by the window rectangle.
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

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_hWnd)
        return FALSE;
    WindowManager& wm = WindowManager::Get();
    const bool top = !(m_style & WS_CHILD);
    CRect newRect = m_rect;
    if (!(flags & SWP_NOMOVE))
        newRect = CRect(CPoint(x, y), m_rect.Size());
    // Negative sizes become zero. Starting from newRect keeps a move made just above: a 50 by 40
    // window at (10, 10), given SWP_NOMOVE and a size of 80 by -5, becomes 80 by 0 at (10, 10).
    if (!(flags & SWP_NOSIZE))
        newRect = CRect(newRect.TopLeft(), CSize(std::max(cx, 0), std::max(cy, 0)));
    const bool moved = newRect.TopLeft() != m_rect.TopLeft();
    const bool sized = newRect.Size() != m_rect.Size();
    bool raised = false;

    const bool wasVisible = IsWindowVisible();
    CRgn oldShape;
    const CRect oldRect = m_rect;
    // ScreenShape reads m_rect, so the old shape must be taken before the new rectangle is stored.
    if (wasVisible && top && (moved || sized))
        oldShape = ScreenShape(this);

    if (!(flags & SWP_NOZORDER)) {
        if (top) {
            if (!insertAfter || insertAfter == reinterpret_cast<const CWnd*>(HWND_TOP)) {
                raised = wm.TopLevels().empty() || wm.TopLevels().front() != this;
                wm.BringToTop(this);
            } else if (insertAfter == reinterpret_cast<const CWnd*>(HWND_BOTTOM)) {
                wm.SendToBottom(this);
            }
        } else if (m_parent) {
            auto& sib = m_parent->m_children;
            sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
            auto at = sib.begin();
            if (insertAfter == reinterpret_cast<const CWnd*>(HWND_BOTTOM)) {
                at = sib.end();
            } else if (insertAfter && insertAfter != reinterpret_cast<const CWnd*>(HWND_TOP)) {
                // The window goes directly below insertAfter. Moving C after A in A, B, C first
                // leaves A, B, then inserts before B, giving A, C, B. If insertAfter is not a
                // sibling, the window lands at the bottom.
                at = std::find(sib.begin(), sib.end(), insertAfter);
                if (at != sib.end())
                    ++at;
            }
            // Worked out before the insertion, which invalidates the iterator.
            raised = at == sib.begin();
            sib.insert(at, this);
        }
    }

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

    // Depends on visibility before the call; a window shown by SWP_SHOWWINDOW just above was
    // already invalidated by ShowWindow.
    if (!(flags & SWP_NOREDRAW) && wasVisible && (moved || sized || raised)) {
        if (top) {
            CRgn now = ScreenShape(this);
            // Only what the window used to cover and no longer does is exposed. A 100-wide window
            // moved 30 to the right uncovers a 30-wide strip at its old left edge.
            oldShape.CombineRgn(&oldShape, &now, RGN_DIFF);
            ExposeScreen(oldShape);
        } else if (m_parent && (moved || sized)) {
            m_parent->RedrawWindow(&oldRect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    // Activation needs both flags absent, so MoveWindow, which passes both, does not activate the
    // window.
    if (top && !(flags & SWP_NOACTIVATE) && !(flags & SWP_NOZORDER) && IsWindowVisible())
        wm.Activate(this, WA_ACTIVE);
    return TRUE;
}

// The zeros are ignored because of the two flags, and the null insertAfter means the top. A
// visible top-level window is also activated by this.
void CWnd::BringWindowToTop() { SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

void CWnd::SetWindowText(const char* text)
{
    // A live window gets its text through WM_SETTEXT, so its window procedure takes part; without
    // a window the text is stored directly. Null counts as empty text in both cases.
    if (m_hWnd)
        SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
    else
        m_text = text ? text : "";
}

int CWnd::SetWindowRgn(const CRgn* region, BOOL redraw)
{
    const bool visible = IsWindowVisible();
    CRgn oldShape;
    // Taken before the region is replaced, so that the difference below holds just the pixels the
    // window gives up.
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

int CWnd::GetWindowRgn(CRgn* region) const
{
    // The caller's region is left untouched in this case; ScreenShape then uses the bare window
    // rectangle.
    if (!m_windowRgn)
        return RGN_ERROR;
    region->CopyRgn(m_windowRgn.get());
    return region->Kind();
}

// Input.

CWnd* CWnd::SetCapture() { return WindowManager::Get().SetCapture(this); }
CWnd* CWnd::GetCapture() { return WindowManager::Get().Capture(); }
// An object without a window clears the focus instead of taking it.
CWnd* CWnd::SetFocus() { return WindowManager::Get().SetFocus(m_hWnd ? this : nullptr); }
CWnd* CWnd::GetFocus() { return WindowManager::Get().Focus(); }
CWnd* CWnd::GetActiveWindow() { return WindowManager::Get().Active(); }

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

// The request is accepted and ignored, whatever the type.
void MessageBeep(UINT) {}

void SetMainWindow(CWnd* wnd)
{
    // The old mark is cleared first, so naming the same window again leaves it marked.
    // DestroyWindow reads this mark to decide whether to post the quit message; after a null wnd
    // no window carries it through this call.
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

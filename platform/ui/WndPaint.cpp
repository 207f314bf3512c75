// A window's painting: invalid and update regions, UpdateWindow and
// RedrawWindow, the visible region and the device contexts drawing into it.

#include "platform/ui/Wnd.h"

#include "platform/gfx/CDC.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiQueue.h"
#include "platform/ui/WindowManager.h"
#include "platform/ui/WindowShape.h"

using plat::RectRgn;
using plat::ScreenShape;
using plat::UiQueue;
using plat::WindowManager;

namespace {

// How an invalidation reaches the children: as the clip-children style says,
// always, or never.
enum ChildMode { ChildrenByStyle, AllChildren, NoChildren };

} // namespace

// Painting.

void CWnd::InvalidateInternal(const CRgn& clientRgn, bool erase, int childMode)
{
    if (!IsWindowVisible())
        return;
    // The region is limited to the window's own area, in coordinates starting at (0, 0). An
    // invalidation wholly outside it therefore leaves the window unmarked.
    CRgn area = RectRgn(CRect(0, 0, m_rect.Width(), m_rect.Height()));
    area.CombineRgn(&area, &clientRgn, RGN_AND);
    if (area.IsEmpty())
        return;
    m_updateRgn.CombineRgn(&m_updateRgn, &area, RGN_OR);
    // m_paintCount counts windows waiting for paint, not invalidations. The flag lets a window add
    // itself once, and ValidateInternal takes it off again.
    if (!m_paintPending) {
        m_paintPending = true;
        ++WindowManager::Get().m_paintCount;
    }
    // The wish to erase sticks: a later invalidation without erase does not withdraw it.
    if (erase)
        m_eraseNeeded = true;
    // AllChildren goes down even through windows with the clip-children style; ChildrenByStyle
    // stops at them.
    if (childMode == NoChildren || (childMode == ChildrenByStyle && (m_style & WS_CLIPCHILDREN)))
        return;
    for (CWnd* c : m_children) {
        if (!(c->m_style & WS_VISIBLE))
            continue;
        CRgn part;
        part.CopyRgn(&area);
        // Moves the area into the child's coordinates. For a child at (10, 20) the area (0,
        // 0)-(50, 50) becomes (-10, -20)-(40, 30), and the recursive call cuts off the part
        // outside the child.
        part.OffsetRgn(-c->m_rect.left, -c->m_rect.top);
        c->InvalidateInternal(part, erase, childMode);
    }
}

// Takes a region out of the update region, or everything if the pointer is null.
void CWnd::ValidateInternal(const CRgn* clientRgn)
{
    if (!m_paintPending)
        return;
    if (clientRgn)
        m_updateRgn.CombineRgn(&m_updateRgn, clientRgn, RGN_DIFF);
    // After a partial validation the window stays pending, and its erase flag stays set, until
    // nothing of the region is left.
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

// Paints this window and then its children at once, without waiting for the message queue; a
// parent is painted before the children that lie on it.
void CWnd::UpdateWindow()
{
    if (!m_hWnd || !IsWindowVisible())
        return;
    // The destructor does the counting, so the early return after a window died in its own paint
    // handler keeps the depth right as well.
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
        // The paint handler may have destroyed the window, and then no member may be used any
        // more.
        if (!FromHandle(self))
            return;
        // A handler that never called BeginPaint leaves the region pending; without this the
        // window would stay in the paint count.
        ValidateInternal(nullptr);
    }
    // Handles are collected first because a child's paint handler may create or destroy siblings,
    // which would upset a walk over m_children itself.
    std::vector<HWND> children;
    for (CWnd* c : m_children)
        children.push_back(c->m_hWnd);
    for (HWND h : children)
        if (CWnd* c = FromHandle(h))
            c->UpdateWindow();
}

// The common path of the invalidate and validate calls. A region takes precedence over a
// rectangle, and with neither the whole window is meant.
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
    // Without a rectangle or region null is passed on, which clears the pending state outright
    // instead of subtracting an area.
    if (flags & RDW_VALIDATE)
        ValidateInternal(rect || region ? &area : nullptr);
    if (flags & RDW_UPDATENOW) {
        // UpdateWindow would go on to the children, so this case paints the one window itself and
        // has to do its own lookup and flush.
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
        // Cleared before the message goes out, so that an erase handler asking for the update
        // region with erase set does not start the same erase again.
        m_eraseNeeded = false;
        CDC* dc = GetDC();
        if (dc) {
            // The erase is confined to the invalid part. The update region itself stays, so the
            // window still gets its WM_PAINT.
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
    // The box was stored before this, so an erase handler that changes the region does not change
    // the answer already given.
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

// Works out, in screen coordinates, where drawing of this window may show. It stays empty for a
// window that is not visible.
void CWnd::GetVisibleRegion(CRgn* region) const
{
    region->CreateRectRgn(0, 0, 0, 0);
    if (!IsWindowVisible())
        return;
    CRect r;
    GetWindowRect(&r);
    region->CreateRectRgnIndirect(r);
    // Intersects the shapes from this window up to its top-level window, so a child shows only
    // where all its ancestors do.
    for (const CWnd* w = this; w; w = (w->m_style & WS_CHILD) ? w->m_parent : nullptr) {
        CRgn shape = ScreenShape(w);
        region->CombineRgn(region, &shape, RGN_AND);
    }
    CRgn cover;
    WindowManager::Get().CoverAbove(GetTopLevelParent(), &cover);
    region->CombineRgn(region, &cover, RGN_DIFF);
    // Goes with InvalidateInternal, which by default does not pass invalidations on to the
    // children of such a window: the parent cannot draw over them, so they need no repaint.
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

// The window owns the context through m_dcs; the pointer handed out is good until ReleaseDC erases
// it.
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
    m_dcs.push_back(std::make_unique<CDC>(screen.Framebuffer(), r.TopLeft(), clip));
    return m_dcs.back().get();
}

int CWnd::ReleaseDC(CDC* dc)
{
    auto it = std::find_if(m_dcs.begin(), m_dcs.end(), [dc](const std::unique_ptr<CDC>& p) { return p.get() == dc; });
    // A context that is not from this window, or was already released, changes nothing and gives
    // 0.
    if (it == m_dcs.end())
        return 0;
    // Drawing ends here: the area goes to the screen with the next present.
    CRect box;
    (*it)->GetEffectiveClip().GetRgnBox(&box);
    plat::Screen::Get().MarkDirty(box);
    m_dcs.erase(it);
    return 1;
}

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
    // Region and erase flag are both saved first, because the validation in the next step clears
    // them.
    const bool erase = m_eraseNeeded;
    // Validating before the drawing, not after it, keeps an invalidation made while painting: it
    // counts as new and leads to another paint.
    ValidateInternal(nullptr);
    CDC* dc = GetDC();
    // The paint context draws only the invalid part.
    update.GetRgnBox(&paint->rcPaint);
    dc->SelectClipRgn(&update);
    paint->hdc = dc;
    paint->fErase = FALSE;
    // Sent after the clip is set, so the background too is drawn only in the invalid part. A
    // nonzero answer means erased and leaves fErase FALSE.
    if (erase)
        paint->fErase = SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

void CWnd::EndPaint(PAINTSTRUCT* paint)
{
    if (paint->hdc)
        ReleaseDC(paint->hdc);
    // With the pointer cleared, a second EndPaint on the same structure does nothing.
    paint->hdc = nullptr;
}

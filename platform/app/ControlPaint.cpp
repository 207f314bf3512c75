/*
 * Draws the edges shared by controls and dialogs, picks their font and asks parents for background
 * brushes. Both two-pixel edges are two nested Frame3d calls, the second on a rectangle shrunk by
 * one pixel.
 */
#include "platform/app/ControlPaint.h"

#include "platform/gfx/CBrush.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/ui/Wnd.h"

namespace plat::look {

void Frame3d(CDC* dc, const CRect& r, COLORREF topLeft, COLORREF bottomRight)
{
    if (r.IsRectEmpty())
        return;
    // The top and left lines stop one pixel short, leaving the shared corners to bottomRight: on a
    // rectangle 10 wide the top line covers x 0 to 8.
    dc->FillSolidRect(r.left, r.top, r.Width() - 1, 1, topLeft);
    dc->FillSolidRect(r.left, r.top, 1, r.Height() - 1, topLeft);
    dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
    dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
}

void RaisedEdge(CDC* dc, const CRect& rect, bool pressed)
{
    CRect r = rect;
    if (pressed) {
        Frame3d(dc, r, DarkShadow, Light);
        r.DeflateRect(1, 1);
        Frame3d(dc, r, Shadow, Face);
        return;
    }
    Frame3d(dc, r, Light, DarkShadow);
    r.DeflateRect(1, 1);
    Frame3d(dc, r, Face, Shadow);
}

void SunkenEdge(CDC* dc, const CRect& rect)
{
    CRect r = rect;
    Frame3d(dc, r, Shadow, Light);
    r.DeflateRect(1, 1);
    Frame3d(dc, r, DarkShadow, Face);
}

// A font object with no handle yet counts as not set.
CFont* ControlFont(CFont* own) { return own && own->GetSafeHandle() ? own : CFont::SystemFont(); }

const CBrush* AskCtlColor(CWnd* control, UINT message, CDC* dc)
{
    CWnd* parent = control->GetParent();
    if (!parent)
        return nullptr;
    const LRESULT answer =
        parent->SendMessage(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control->m_hWnd));
    // The parent's message result is read as the address of a CBrush, not as a brush handle; 0
    // means none.
    return reinterpret_cast<const CBrush*>(answer);
}

} // namespace plat::look

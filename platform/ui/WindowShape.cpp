#include "platform/ui/WindowShape.h"

#include "platform/ui/Wnd.h"

namespace plat {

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
    if (wnd->GetWindowRgn(&own) != RGN_ERROR) {
        own.OffsetRgn(r.left, r.top);
        shape.CombineRgn(&shape, &own, RGN_AND);
    }
    return shape;
}

} // namespace plat

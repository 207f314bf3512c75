/*
 * OnPaint brackets the derived OnDraw with BeginPaint and EndPaint; after PostNcDestroy the object
 * is gone, so touch no member.
 */
#include "toolkit/SkinView.h"

void CSkinView::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc)
        OnDraw(dc);
    EndPaint(&ps);
}

BOOL CSkinView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CSkinView::PostNcDestroy()
{
    delete this;
}

void CSkinView::RedrawNow()
{
    if (IsWindow())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

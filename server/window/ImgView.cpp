/*
 * Ties one picture to a child window: the picture fixes the window's size at creation, and later
 * painting copies it unscaled from the window's top left corner.
 */
#include "server/window/ImgView.h"

namespace srv {

CImgView::CImgView(const char* name)
{
    m_image.LoadFromResource(name);
}

BOOL CImgView::CreateAt(CPoint* position, CWnd* parent, UINT id)
{
    // An empty picture reports -1 for both sides, so it must be turned away before the rectangle
    // is computed.
    if (m_image.IsEmpty() || !position)
        return FALSE;
    const CRect rect(position->x, position->y, position->x + m_image.GetWidth(), position->y + m_image.GetHeight());
    return Create("", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CImgView::SetImage(const char* name)
{
    m_image.LoadFromResource(name);
    RedrawNow();
}

void CImgView::OnDraw(CDC* dc)
{
    m_image.DrawWhole(dc, SRCCOPY);
}

int CImgView::OnMouseActivate(CWnd*, UINT, UINT)
{
    return 0;
}

} // namespace srv

/*
 * Shows one decoded JPEG as a child window: the named constructor or SetImage loads it, CreateAt
 * takes the window's size from it, and OnDraw paints it.
 */
#include "toolkit/ImgView.h"

#include "platform/gfx/CDC.h"

CImgView::CImgView() = default;

CImgView::CImgView(const char* name)
{
    m_image.LoadFromResource(name);
}

CImgView::~CImgView() = default;

BOOL CImgView::CreateAt(CPoint* position, CWnd* parent, UINT id)
{
    if (m_image.IsEmpty() || !position)
        return FALSE;
    const CRect rect(position->x, position->y, position->x + m_image.GetWidth(),
                     position->y + m_image.GetHeight());
    return Create("", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CImgView::SetImage(const char* name)
{
    m_image.LoadFromResource(name);
    RedrawNow();
}

BOOL CImgView::CopyImage(const CJpegImage& source)
{
    // Asking for the source's own size takes CopyScaled's exact-copy path, so the interpolation
    // code goes unused.
    return m_image.CopyScaled(&source, source.GetWidth(), source.GetHeight(), IPL_INTER_NN);
}

void CImgView::OnDraw(CDC* dc)
{
    m_image.DrawWhole(dc, SRCCOPY);
}

int CImgView::OnMouseActivate(CWnd*, UINT, UINT)
{
    return 0;
}

#include "toolkit/ScrollThumb.h"

#include "platform/gfx/CDC.h"
#include "toolkit/SkinDialog.h"

CScrollThumb::CScrollThumb()
{
    m_thumb.LoadBitmap(THUMB_BITMAP);
}

BOOL CScrollThumb::Create(const CRect& rect, CWnd* parent)
{
    const CSize size = m_thumb.GetSafeHandle() ? m_thumb.GetBitmapDimension() : CSize(0, 0);
    m_thumbRect = CRect(0, 0, size.cx, size.cy);
    m_trackTop = 0;
    m_trackBottom = rect.Height();
    return CWnd::Create("", WS_CHILD | WS_VISIBLE, rect, parent, 100);
}

double CScrollThumb::GetPos() const
{
    const int travel = m_trackBottom - m_trackTop - m_thumbRect.Height();
    if (travel <= 0)
        return 0.0;
    return static_cast<double>(m_thumbRect.top - m_trackTop) / travel;
}

void CScrollThumb::DrawFace(CDC* dc, const CRect& area) const
{
    const auto* dialog = dynamic_cast<const CSkinDialog*>(GetParent());
    if (!dialog || !dc)
        return;
    // The dialog's face covers its window from (0, 0); this window stands
    // at its place in the parent.
    CRect source = area;
    source.OffsetRect(GetRectInParent().TopLeft());
    // Drawing leaves the picture as it is.
    const_cast<CJpegImage&>(dialog->GetFace()).Draw(dc, area, source, SRCCOPY);
}

void CScrollThumb::DrawThumb(CDC* dc) const
{
    if (!dc || !m_thumb.GetSafeHandle())
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    CBitmap* old = memory.SelectObject(const_cast<CBitmap*>(&m_thumb));
    dc->BitBlt(m_thumbRect.left, m_thumbRect.top, m_thumbRect.Width(), m_thumbRect.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

BOOL CScrollThumb::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    DrawFace(dc, client);
    return TRUE;
}

void CScrollThumb::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    DrawThumb(dc);
    EndPaint(&ps);
    ValidateRect(nullptr);
}

void CScrollThumb::OnLButtonDown(UINT, CPoint point)
{
    if (!m_thumbRect.PtInRect(point))
        return;
    m_dragging = TRUE;
    m_lastPoint = point;
    SetCapture();
}

void CScrollThumb::OnLButtonUp(UINT, CPoint)
{
    m_dragging = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
}

void CScrollThumb::OnMouseMove(UINT, CPoint point)
{
    if (!m_dragging)
        return;
    CDC* dc = GetDC();
    DrawFace(dc, m_thumbRect);
    m_thumbRect.OffsetRect(0, point.y - m_lastPoint.y);
    if (m_thumbRect.bottom > m_trackBottom)
        m_thumbRect.OffsetRect(0, m_trackBottom - m_thumbRect.bottom);
    if (m_thumbRect.top < m_trackTop)
        m_thumbRect.OffsetRect(0, m_trackTop - m_thumbRect.top);
    DrawThumb(dc);
    if (dc)
        ReleaseDC(dc);
    m_lastPoint = point;
    if (m_linked && m_linked->IsWindow())
        m_linked->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

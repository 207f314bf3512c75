/*
 * Composes the face background and the text in a memory bitmap and copies it to the window in one
 * step, so no half-drawn state shows.
 */
#include "toolkit/DigitsView.h"

#include "platform/gfx/CBitmap.h"
#include "platform/gfx/CDC.h"
#include "toolkit/JpegImage.h"

BOOL CDigitsView::Create(CWnd* parent, CJpegImage* parentFace, const char* fontName, const CRect& rect,
                         CPoint origin)
{
    // Only the pointer is kept and each draw uses it, so the face must outlive this view.
    m_parentFace = parentFace;
    m_font.Load(fontName);
    m_rect = rect;
    m_origin = origin;
    CRect place = rect;
    place.OffsetRect(origin.x, origin.y);
    return CWnd::Create("", WS_CHILD | WS_VISIBLE, place, parent, 101);
}

void CDigitsView::SetText(const CString& text)
{
    m_text = text;
    RedrawNow();
}

void CDigitsView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height()))
        return;
    CBitmap* old = memory.SelectObject(&bitmap);
    if (m_parentFace)
        m_parentFace->Draw(&memory, client, m_rect, SRCCOPY);
    m_font.DrawText(0, 0, m_text, &memory);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the context, being declared later, so it must be deselected
    // first.
    memory.SelectObject(old);
}

/*
 * Erasing and painting split the work: the erase step copies the window's own part of the parent's
 * face picture, and the paint step writes the text twice over it with a transparent background.
 * SetText only stores the string.
 */
#include "toolkit/SkinStatic.h"

#include "platform/gfx/CDC.h"

CSkinStatic::CSkinStatic(CJpegImage* parentFace) : m_parentFace(parentFace) {}

CSkinStatic::~CSkinStatic() = default;

BOOL CSkinStatic::Create(const char* name, CWnd* parent, const CRect& rect, CPoint* origin, UINT id,
                         COLORREF colour)
{
    m_name = name ? name : "";
    m_colour = colour;
    m_rect = rect;
    CRect placed = rect;
    // Only the window moves; m_rect stays in face coordinates for the erase step. With rect.left
    // 10 and origin x 5 the window sits at 15 but still copies the face from 10.
    if (origin)
        placed.OffsetRect(origin->x, origin->y);
    return CStatic::Create("", WS_CHILD | WS_VISIBLE, placed, parent, id);
}

void CSkinStatic::SetText(const char* text)
{
    m_caption = text ? text : "";
}

BOOL CSkinStatic::OnEraseBkgnd(CDC* dc)
{
    if (m_parentFace && dc) {
        CRect client;
        GetClientRect(&client);
        m_parentFace->Draw(dc, client, m_rect, SRCCOPY);
    }
    return TRUE;
}

void CSkinStatic::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc) {
        CRect client;
        GetClientRect(&client);
        const UINT oldAlign = dc->SetTextAlign(TA_CENTER | TA_TOP);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const COLORREF oldColour = dc->SetTextColor(RGB(0, 0, 0));
        // The shadow goes first so that the coloured text covers it.
        dc->TextOut(client.Width() / 2 + 1, 6, m_caption);
        dc->SetTextColor(m_colour);
        dc->TextOut(client.Width() / 2, 5, m_caption);
        dc->SetTextColor(oldColour);
        dc->SetBkMode(oldMode);
        dc->SetTextAlign(oldAlign);
    }
    EndPaint(&ps);
}

/*
 * Creates an edit field from one layout line and supplies its colours and font whenever the
 * control is about to be drawn.
 */
#include "server/window/SkinEdit.h"

#include "platform/gfx/CDC.h"
#include "toolkit/LayoutReader.h"

namespace srv {

BOOL CSkinEdit::CreateFromLine(CWnd* parent, CJpegImage* parentFace, const char* line, UINT id)
{
    CLayoutReader in(line ? line : "");
    m_name = in.ReadWord();
    m_rect.left = in.ReadInt();
    m_rect.top = in.ReadInt();
    m_rect.right = in.ReadInt();
    m_rect.bottom = in.ReadInt();
    m_parentFace = parentFace;
    m_textColour = in.ReadColourModulo();
    m_backgroundColour = in.ReadColourModulo();
    // 0.6 point per pixel of the field's height.
    m_font.CreatePointFont(m_rect.Height() * 6, "Times New Roman");
    // Font and brush are made before the window, so CtlColor has them ready from the first drawing
    // on.
    m_brush.CreateSolidBrush(m_backgroundColour);
    if (!Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, m_rect, parent, id))
        return FALSE;
    SetFont(&m_font, FALSE);
    return TRUE;
}

const CBrush* CSkinEdit::CtlColor(CDC* dc, UINT)
{
    if (dc) {
        dc->SelectObject(&m_font);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(m_textColour);
    }
    // The brush stays owned by the field and must live as long as its window; it is returned even
    // without a dc.
    return &m_brush;
}

BOOL CSkinEdit::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

} // namespace srv

/*
 * Paints a text label and, with SS_NOTIFY, reports clicks to its parent. Alignment and
 * notification are read from the window style at each use, so no copy of them has to be kept in
 * step. The font is held as a bare pointer and not owned: it must outlive its use by the label.
 */
#include "platform/app/Static.h"

#include "platform/app/ControlPaint.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"

CStatic::CStatic() = default;
CStatic::~CStatic() = default;

BOOL CStatic::Create(const char* text, DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(text, style | WS_CHILD, rect, parent, id);
}

void CStatic::SetFont(CFont* font, BOOL redraw)
{
    m_pFont = font;
    if (redraw && m_hWnd)
        Invalidate();
}

BOOL CStatic::OnEraseBkgnd(CDC*) { return TRUE; }   // painted whole in OnPaint

void CStatic::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc) {
        CRect r;
        GetClientRect(&r);
        dc->SetTextColor(plat::look::WindowText);
        dc->SetBkMode(TRANSPARENT);
        CFont* old = dc->SelectObject(plat::look::ControlFont(m_pFont));
        // Asked after the default text colour and mode are set, so that what the parent sets on dc
        // wins.
        const CBrush* brush = plat::look::AskCtlColor(this, WM_CTLCOLORSTATIC, dc);
        dc->FillSolidRect(r, brush ? brush->GetColor() : plat::look::Face);
        // DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter.
        UINT format = DT_WORDBREAK | DT_NOPREFIX;
        if (GetStyle() & SS_CENTER)
            format |= DT_CENTER;
        else if (GetStyle() & SS_RIGHT)
            format |= DT_RIGHT;
        dc->DrawText(GetWindowText(), &r, format);
        // The earlier font goes back before EndPaint gives up the context.
        dc->SelectObject(old);
    }
    EndPaint(&ps);
}

void CStatic::OnLButtonDown(UINT, CPoint)
{
    if ((GetStyle() & SS_NOTIFY) && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), STN_CLICKED),
                                 reinterpret_cast<LPARAM>(m_hWnd));
}

// A label without SS_NOTIFY lets clicks through to what lies below it.
LRESULT CStatic::OnNcHitTest(CPoint screenPoint)
{
    if (!(GetStyle() & SS_NOTIFY))
        return HTTRANSPARENT;
    return CWnd::OnNcHitTest(screenPoint);
}

/*
 * Turns mouse and keyboard input into a pressed look and, on release, a click sent to the parent.
 * The input handlers change the look through SetState, which repaints just on a real change;
 * OnPaint then packs the current flags into a DRAWITEMSTRUCT for the virtual DrawItem. m_tracking
 * marks a mouse press and m_spaceDown a Space press, and losing the capture or the focus
 * respectively cancels the press without a click.
 */
#include "platform/app/Button.h"

#include "platform/app/ControlPaint.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"

CButton::CButton() = default;
CButton::~CButton() = default;

BOOL CButton::Create(const char* caption, DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(caption, style | WS_CHILD, rect, parent, id, CS_DBLCLKS);
}

void CButton::SetCheck(int check)
{
    if (m_check == check)
        return;
    m_check = check;
    Invalidate(FALSE);
}

UINT CButton::GetState() const
{
    // Two bits hold the check state, so an odd value cannot spill into the flags above: a check of
    // 5 reads as 1, not as 1 plus BST_PUSHED.
    UINT state = static_cast<UINT>(m_check) & 3;
    if (m_pushed)
        state |= BST_PUSHED;
    if (m_hWnd && GetFocus() == this)
        state |= BST_FOCUS;
    return state;
}

void CButton::SetState(BOOL highlight)
{
    if (m_pushed == (highlight != FALSE))
        return;
    m_pushed = highlight != FALSE;
    Invalidate(FALSE);
}

void CButton::SetButtonStyle(UINT style, BOOL redraw)
{
    ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK);
    if (redraw)
        Invalidate(FALSE);
}

void CButton::SetFont(CFont* font, BOOL redraw)
{
    m_pFont = font;
    if (redraw && m_hWnd)
        Invalidate(FALSE);
}

void CButton::Click()
{
    CWnd* parent = GetParent();
    // Sent synchronously, so the parent's handler has finished, and may have destroyed this
    // window, by the time Click returns.
    if (parent && m_hWnd)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

bool CButton::Inside(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point) != FALSE;
}

void CButton::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc) {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID());
        item.itemAction = ODA_DRAWENTIRE;
        if (m_pushed)
            item.itemState |= ODS_SELECTED;
        if (GetFocus() == this)
            item.itemState |= ODS_FOCUS;
        if (!IsWindowEnabled())
            item.itemState |= ODS_DISABLED;
        if (m_check == BST_CHECKED)
            item.itemState |= ODS_CHECKED;
        if (IsDefault())
            item.itemState |= ODS_DEFAULT;
        item.hwndItem = m_hWnd;
        item.hDC = dc;
        GetClientRect(&item.rcItem);
        DrawItem(&item);
    }
    EndPaint(&ps);
}

BOOL CButton::OnEraseBkgnd(CDC*) { return TRUE; }   // DrawItem covers the whole button

void CButton::DrawItem(DRAWITEMSTRUCT* item)
{
    CDC* dc = item->hDC;
    CRect r = item->rcItem;
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(r, plat::look::Face);
    if (item->itemState & ODS_DEFAULT) {
        plat::look::Frame3d(dc, r, RGB(0, 0, 0), RGB(0, 0, 0));
        // The default frame uses up one pixel and everything after it moves inward: on a button 80
        // wide the edge spans 1 to 79 and the focus rectangle 4 to 76.
        r.DeflateRect(1, 1);
    }
    plat::look::RaisedEdge(dc, r, pressed);
    CRect text = r;
    if (pressed)
        text.OffsetRect(1, 1);
    CFont* old = dc->SelectObject(plat::look::ControlFont(m_pFont));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor((item->itemState & ODS_DISABLED) ? plat::look::GrayText : plat::look::WindowText);
    dc->DrawText(GetWindowText(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(old);
    if (item->itemState & ODS_FOCUS) {
        CRect focus = r;
        focus.DeflateRect(3, 3);
        dc->DrawFocusRect(&focus);
    }
}

void CButton::OnLButtonDown(UINT, CPoint)
{
    m_tracking = true;
    SetCapture();
    if (GetFocus() != this)
        SetFocus();
    SetState(TRUE);
}

// A fast second click presses the button again.
void CButton::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void CButton::OnMouseMove(UINT, CPoint point)
{
    // Dragging out lifts the button but leaves m_tracking set, so dragging back in presses it
    // again.
    if (m_tracking && GetCapture() == this)
        SetState(Inside(point) ? TRUE : FALSE);
}

void CButton::OnLButtonUp(UINT, CPoint point)
{
    if (!m_tracking)
        return;
    // OnCaptureChanged acts only while m_tracking is set; clearing it first keeps the
    // ReleaseCapture below from counting as a cancelled press.
    m_tracking = false;
    const bool inside = Inside(point);
    SetState(FALSE);
    // Giving up the capture can run other code that destroys the button, so the click goes out
    // only if the saved handle still leads to this object.
    HWND self = m_hWnd;
    if (GetCapture() == this)
        ReleaseCapture();
    if (inside && FromHandle(self) == this)
        Click();
}

void CButton::OnCaptureChanged(CWnd* newCapture)
{
    if (newCapture != this && m_tracking) {
        m_tracking = false;
        SetState(FALSE);
    }
}

void CButton::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_SPACE) {
        // A held key repeats its key-down message; only the first one starts the press.
        if (!m_spaceDown) {
            m_spaceDown = true;
            SetState(TRUE);
        }
        return;
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

void CButton::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_SPACE && m_spaceDown) {
        // The press is fully undone before Click, because the parent's handler may move the focus
        // or destroy the button.
        m_spaceDown = false;
        SetState(FALSE);
        Click();
        return;
    }
    CWnd::OnKeyUp(key, repeat, flags);
}

UINT CButton::OnGetDlgCode()
{
    // CDialog::GetDefaultButton finds the button to click on Return through this answer.
    return static_cast<UINT>(DLGC_BUTTON | (IsDefault() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON));
}

void CButton::OnSetFocus(CWnd*) { Invalidate(FALSE); }

void CButton::OnKillFocus(CWnd*)
{
    if (m_spaceDown) {
        m_spaceDown = false;
        SetState(FALSE);
    }
    Invalidate(FALSE);
}

void CButton::OnEnable(BOOL) { Invalidate(FALSE); }

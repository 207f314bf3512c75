/*
 * Makes dialog windows, runs them modally or leaves them modeless, and routes their keys and
 * commands. PreTranslateMessage turns Return into a WM_COMMAND; OnCommand offers commands to the
 * handler table, then falls back to OnOK and OnCancel, which by default reach EndDialog. EndDialog
 * records the result and stops the loop or hides the window, while DoModal does the destroying. A
 * handler may destroy the window, so the opening code compares FromHandle with a saved handle
 * before going on.
 */
#include "platform/app/Dialog.h"

#include "platform/app/ControlPaint.h"
#include "platform/app/ControlTypes.h"
#include "platform/app/Edit.h"
#include "platform/gfx/CDC.h"
#include "platform/gfx/CFont.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/MessageLoop.h"

CDialog::CDialog(CWnd* parent) : m_pParentWnd(parent) {}

CDialog::~CDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CDialog::InitModalIndirect(const DialogTemplate& dialogTemplate, CWnd* parent)
{
    m_template = dialogTemplate;
    m_hasTemplate = true;
    if (parent)
        m_pParentWnd = parent;
    return TRUE;
}

BOOL CDialog::MakeWindow(CWnd* owner)
{
    // WS_VISIBLE is held back so that nothing shows before OnInitDialog has run; CreateIndirect
    // looks at it again in the template afterwards.
    const DWORD style = (m_template.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
    if (!CreateEx(0, m_template.caption, style, m_template.rect, owner, 0))
        return FALSE;
    return m_hWnd != nullptr;
}

int CDialog::DoModal()
{
    // An object that already has a window, modal or modeless, is refused.
    if (!m_hasTemplate || m_hWnd)
        return -1;
    CWnd* owner = m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : GetMainWindow();
    if (owner && !owner->m_hWnd)
        owner = nullptr;
    m_modal = true;
    m_ended = false;
    m_nModalResult = -1;
    if (!MakeWindow(owner)) {
        m_modal = false;
        return -1;
    }
    HWND self = m_hWnd;
    HWND ownerHandle = owner ? owner->m_hWnd : nullptr;
    // Only an owner that was enabled is enabled again at the end. If an outer dialog had already
    // disabled it, it stays disabled.
    const bool ownerWasEnabled = owner && owner->IsWindowEnabled();
    if (ownerWasEnabled)
        owner->EnableWindow(FALSE);

    int result = -1;
    if (SendMessage(WM_INITDIALOG) && FromHandle(self) == this) {
        if (CWnd* first = GetNextDlgTabItem(nullptr))
            GotoDlgCtrl(first);
        else
            SetFocus();
    }
    if (FromHandle(self) == this) {
        // OnInitDialog may already have called EndDialog. No loop runs at that point, so only
        // m_ended and the result are set, and the dialog ends here without being shown.
        if (!m_ended) {
            ShowWindow(SW_SHOW);
            SetActiveWindow();
            result = RunModalLoop();
        }
        // The value recorded by EndDialog takes precedence over what the loop returned.
        if (m_ended)
            result = m_nModalResult;
    }
    // The owner comes back before the dialog goes, so it gets the activation.
    if (ownerWasEnabled && FromHandle(ownerHandle) == owner)
        owner->EnableWindow(TRUE);
    if (FromHandle(self) == this) {
        ShowWindow(SW_HIDE);
        DestroyWindow();
    } else if (!m_ended) {
        result = -1;            // destroyed from outside before it was ended
    }
    if (ownerHandle && FromHandle(ownerHandle) == owner)
        owner->SetActiveWindow();
    // The handle checks cover the window only. The object itself must outlive DoModal, since its
    // members are used up to this point.
    m_modal = false;
    return result;
}

BOOL CDialog::CreateIndirect(const DialogTemplate& dialogTemplate, CWnd* parent)
{
    m_template = dialogTemplate;
    m_hasTemplate = true;
    if (parent)
        m_pParentWnd = parent;
    // With m_modal clear, EndDialog hides the window instead of ending a loop, and the window
    // lives until it is destroyed separately.
    m_modal = false;
    m_ended = false;
    CWnd* owner = m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : GetMainWindow();
    if (!MakeWindow(owner && owner->m_hWnd ? owner : nullptr))
        return FALSE;
    HWND self = m_hWnd;
    const BOOL focusFirst = static_cast<BOOL>(SendMessage(WM_INITDIALOG));
    // FALSE here also covers a window that was made but destroyed by its own OnInitDialog.
    if (FromHandle(self) != this)
        return FALSE;
    if (m_template.style & WS_VISIBLE) {
        ShowWindow(SW_SHOW);
        SetActiveWindow();
    }
    if (focusFirst) {
        if (CWnd* first = GetNextDlgTabItem(nullptr))
            GotoDlgCtrl(first);
    }
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    m_ended = true;
    if (m_modal) {
        if (IsInModalLoop())
            EndModalLoop(result);
    } else if (m_hWnd) {
        ShowWindow(SW_HIDE);
    }
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (!control || !control->m_hWnd)
        return;
    control->SetFocus();
    if (auto* edit = dynamic_cast<CEdit*>(control))
        edit->SetSel(0, -1);
}

CWnd* CDialog::GetDefaultButton() const
{
    // A disabled default button is still returned; PreTranslateMessage then swallows Return
    // instead of falling back to IDOK.
    for (CWnd* w : Children())
        if (w->IsWindowVisible() && (w->SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON))
            return w;
    return nullptr;
}

BOOL CDialog::OnInitDialog() { return TRUE; }
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    CWnd* target = FromHandle(msg->hwnd);
    if (!m_hWnd || !target || (target != this && !IsChild(target)))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        // The control under the key is asked first: one that wants all keys skips the Return and
        // Tab handling here, and one that wants only tabs skips just the Tab part.
        const LRESULT code = target->SendMessage(WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (!(code & DLGC_WANTALLKEYS)) {
            if (msg->wParam == VK_RETURN) {
                // The focused push button, else the default one, else IDOK.
                CWnd* button = nullptr;
                if (target != this && (code & DLGC_BUTTON))
                    button = target;
                else
                    button = GetDefaultButton();
                if (button && !button->IsWindowEnabled())
                    return TRUE;
                const int id = button ? button->GetDlgCtrlID() : IDOK;
                // With no button this sends IDOK with a null window, which OnCommand reads as code
                // 0 and passes to OnOK if the table leaves it.
                SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
                return TRUE;
            }
            if (msg->wParam == VK_TAB && !(code & DLGC_WANTTAB)) {
                CWnd* focus = GetFocus();
                // GetKeyState is negative while Shift is held, which reverses the search. A focus
                // outside the dialog's children counts as none.
                CWnd* next = GetNextDlgTabItem(focus && IsChild(focus) ? focus : nullptr, GetKeyState(VK_SHIFT) < 0);
                GotoDlgCtrl(next);
                return TRUE;
            }
        }
    }
    return IsDialogMessage(this, msg);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = static_cast<UINT>(wParam & 0xFFFF);
    const int code = lParam ? static_cast<int>((wParam >> 16) & 0xFFFF) : 0;
    // The table comes first, so a handler bound to IDOK or IDCANCEL replaces OnOK or OnCancel
    // unless it answers FALSE.
    if (OnCommandMessage(wParam, lParam))
        return TRUE;
    // Other notifications from a control whose id happens to be IDOK or IDCANCEL must not end the
    // dialog.
    if (code != BN_CLICKED)
        return FALSE;
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

BOOL CDialog::OnEraseBkgnd(CDC* dc)
{
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(r, plat::look::Face);
    return TRUE;
}

void CDialog::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc) {
        CRect r;
        GetClientRect(&r);
        plat::look::RaisedEdge(dc, r, false);
        if (const int h = CaptionHeight()) {
            // The bar sits inside the two-pixel edge: with a caption height of 20 it runs from y 2
            // to 20, so controls can start at y 20.
            CRect bar(2, 2, r.right - 2, 2 + h - 2);
            dc->FillSolidRect(bar, plat::look::Highlight);
            CFont* old = dc->SelectObject(CFont::SystemFont());
            dc->SetBkMode(TRANSPARENT);
            dc->SetTextColor(plat::look::HighlightText);
            CRect text = bar;
            text.left += 4;
            dc->DrawText(GetWindowText(), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            dc->SelectObject(old);
        }
    }
    EndPaint(&ps);
}

LRESULT CDialog::OnNcHitTest(CPoint screenPoint)
{
    const LRESULT hit = CWnd::OnNcHitTest(screenPoint);
    if (hit != HTCLIENT || !CaptionHeight())
        return hit;
    CPoint p = screenPoint;
    ScreenToClient(&p);
    // The caption strip is part of the client area, so its rows, y 0 to 19, are reported as a
    // caption to make them drag the window.
    return p.y < CaptionHeight() ? HTCAPTION : hit;
}

// Closing takes the same route as Cancel, so a command handler or an overridden OnCancel can keep
// the dialog open.
void CDialog::OnClose() { SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

void CDialog::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Escape with the focus on the dialog itself (no control to take it).
    if (key == VK_ESCAPE && !m_ended) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

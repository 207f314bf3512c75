/*
 * Handles a dialog's navigation keys before they are dispatched. The message must belong to the
 * dialog or a window inside it, and the target is asked which keys it wants before anything is
 * acted on. Key-downs move the focus or send a command; the matching characters are only
 * swallowed.
 */
#include "platform/ui/DialogKeys.h"

#include "platform/ui/MessageLoop.h"
#include "platform/ui/Wnd.h"

BOOL IsDialogMessage(CWnd* dialog, MSG* msg)
{
    if (!dialog || !dialog->m_hWnd)
        return FALSE;
    CWnd* target = CWnd::FromHandle(msg->hwnd);
    if (!target || (target != dialog && !dialog->IsChild(target)))
        return FALSE;
    const UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_CHAR)
        return FALSE;
    const LRESULT code = target->SendMessage(WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (code & DLGC_WANTALLKEYS)
        return FALSE;
    const UINT key = static_cast<UINT>(msg->wParam);
    if (m == WM_CHAR) {
        // The characters of the keys handled below never reach the controls.
        return (key == '\t' && !(code & DLGC_WANTTAB)) || key == '\r' || key == 27 || key == 3;
    }
    switch (key) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB)
            return FALSE;
        // A held key reads as 0x8000 in a short, which is negative.
        const bool back = GetKeyState(VK_SHIFT) < 0;
        CWnd* focus = CWnd::GetFocus();
        // With the focus outside the dialog's children, the search gets null instead of a starting
        // control.
        CWnd* next = dialog->GetNextDlgTabItem(focus && dialog->IsChild(focus) ? focus : nullptr, back);
        if (next)
            next->SetFocus();
        return TRUE;
    }
    case VK_RETURN:
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        return TRUE;
    case VK_ESCAPE:
        if (CWnd::GetFocus() == dialog)
            return FALSE;
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        return TRUE;
    case VK_CANCEL:
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        return TRUE;
    default:
        return FALSE;
    }
}

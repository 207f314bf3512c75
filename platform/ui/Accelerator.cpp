/*
 * Matches a key or character message against the table's entries in order and sends the command of
 * the first match, so an earlier entry hides a later one with the same keys.
 */
#include "platform/ui/Accelerator.h"

#include "platform/ui/MessageLoop.h"

BOOL TranslateAccelerator(HWND hWnd, const CAcceleratorTable& table, MSG* msg)
{
    const bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    const bool chr = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!hWnd || (!key && !chr))
        return FALSE;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool alt = (msg->lParam & KF_ALTDOWN_BIT) != 0 || GetKeyState(VK_MENU) < 0;
    for (const ACCEL& a : table.Entries()) {
        if (a.fVirt & FVIRTKEY) {
            if (!key || a.key != msg->wParam)
                continue;
            // Modifiers must be equal, not merely present: an entry for Ctrl+S does not fire on
            // Ctrl+Shift+S.
            if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl ||
                ((a.fVirt & FALT) != 0) != alt)
                continue;
        } else {
            if (!chr || a.key != msg->wParam)
                continue;
            // For character entries only FALT counts; FSHIFT and FCONTROL are not looked at.
            if (((a.fVirt & FALT) != 0) != (msg->message == WM_SYSCHAR))
                continue;
        }
        SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return TRUE;
    }
    return FALSE;
}

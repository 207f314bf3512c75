#pragma once

#include "platform/ui/Messages.h"

class CWnd;

// The keyboard behaviour of a dialog, for messages to the dialog or one of its
// controls: Tab and Shift+Tab move the focus between the WS_TABSTOP controls,
// Return sends WM_COMMAND IDOK to the dialog, Escape and Ctrl+Break send
// IDCANCEL. A control whose WM_GETDLGCODE answers DLGC_WANTALLKEYS gets every
// key itself (DLGC_WANTTAB: Tab only). Escape while the dialog window itself
// has the focus is left alone, so it reaches the dialog's own key handler.
// Answers TRUE when the message was handled here.
BOOL IsDialogMessage(CWnd* dialog, MSG* msg);

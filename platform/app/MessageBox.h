#pragma once

#include "platform/app/ControlTypes.h"
#include "platform/ui/Messages.h"

class CWnd;

// The program's message box: a modal dialog on the program's own loop (timers,
// sockets and posted work keep running while it is open), centred on its owner
// (or the screen), with the text (Windows-1251, wrapped at words and at line
// breaks), the caption and the buttons of type: MB_OK, MB_OKCANCEL or MB_YESNO
// (MB_DEFBUTTON2 makes the second the default). Answers IDOK, IDCANCEL, IDYES
// or IDNO; Escape and closing answer IDCANCEL (IDNO for Yes/No, which has no
// Cancel). owner null: the main window, when there is one.
int MessageBox(HWND owner, const char* text, const char* caption = nullptr, UINT type = MB_OK);
// With the program's name as the caption.
int AfxMessageBox(const char* text, UINT type = MB_OK);

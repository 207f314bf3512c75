#pragma once

#include "platform/base/CString.h"

namespace plat {

// The desktop's clipboard, in Windows-1251 text. With no desktop (tests, a
// failed screen) the clipboard lives inside the program.
void SetClipboardText(const CString& text);
CString GetClipboardText();

} // namespace plat

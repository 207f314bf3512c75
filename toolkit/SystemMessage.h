#pragma once

#include "platform/base/CString.h"

#include <functional>

// The toolkit's system message box with an OK button, for missing resources.
// The program installs the real box; until then the text goes to the
// standard error.
void ShowSystemMessage(const CString& text);
void SetSystemMessageHandler(std::function<void(const CString&)> handler);

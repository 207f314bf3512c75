#pragma once

#include "platform/base/CString.h"

class CRegistry;

// The password saved for an account on this computer: the settings value
// "pass" followed by the player name, kept under the user's data
// protection. A value saved in clear by an older version still reads and
// is protected when the password is stored again.

void StorePassword(CRegistry& registry, const CString& name, const CString& password);
// Empty when none is saved (or it cannot be read back).
CString ReadPassword(CRegistry& registry, const CString& name);

#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/store/SettingsText.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class DataProtection;
class SettingsFile;
}

// The settings store of a program: named values of three kinds (32-bit
// integers, strings, byte blocks) under one key of the current user.
//
// A key such as "Software\Maker\Program" lives in its own folder under the
// user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), named from
// the key without its "Software" part: Maker/Program/settings.txt. Value
// names are flat: a "/" or "\" in a name is just a character. Names match
// without regard to the case of ASCII and Cyrillic letters.
//
// Every Set rewrites the file at once (see SettingsFile), so several running
// programs share the values and none loses another's. Reads never fail
// towards the caller: a missing value, one of another kind, or a store that
// could not be opened gives the caller's default.
class CRegistry {
public:
    CRegistry();
    virtual ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    // Opens the key, creating its folder when missing. 0 or an errno value;
    // on failure every read gives its default and every write does nothing.
    LONG Open(const char* subkey);
    // Whether the key has been stored before (its settings file is there),
    // without creating anything.
    static bool Exists(const char* subkey);

    // The Set functions return 0 or an errno value.
    LONG SetInt(const char* name, DWORD value);
    void GetInt(const char* name, DWORD* value, DWORD defaultValue);
    void GetInt(const char* name, int* value, int defaultValue);

    // A string ends at its first zero byte, as a C string.
    LONG SetString(const char* name, CString text);
    void GetString(const char* name, CString* text, const char* defaultText);

    // A secret (a saved password) kept under the user's data protection:
    // stored protected, read back in clear. A stored value that is not in
    // the protected form is from an older store and reads unchanged; it is
    // protected at its next store. When the protection cannot be had (see
    // DataProtection) nothing is stored (the value is emptied, 0 is not
    // returned) and protected values read as the default.
    LONG SetProtectedString(const char* name, CString text);
    void GetProtectedString(const char* name, CString* text, const char* defaultText);

    LONG SetBinary(const char* name, const BYTE* data, UINT size);
    // TRUE and the stored bytes, or FALSE and no bytes.
    BOOL GetBinary(const char* name, std::vector<BYTE>* data);

private:
    LONG Store(const char* name, plat::SettingsValue::Kind kind, DWORD number, std::string bytes);
    // The value of that name when it is of that kind.
    std::optional<plat::SettingsValue> Fetch(const char* name, plat::SettingsValue::Kind kind);

    std::unique_ptr<plat::SettingsFile> key; // null until opened
    std::unique_ptr<plat::DataProtection> m_protection; // key file beside the settings; null until opened
};

/*
 * Maps a registry-style key to a folder under the user's configuration directory and reads and
 * writes typed values there. FolderOfKey decides the path, Open creates the settings file object
 * and the protection object for it, and from then on setters go through Store and getters through
 * Fetch. Those two hold the checks for a store that is not open and for a value of another kind.
 * Protected strings are ordinary string values whose text is sealed before Store and unsealed
 * after Fetch.
 */
#include "platform/store/Registry.h"

#include "platform/base/CharCase.h"
#include "platform/base/CodePage.h"
#include "platform/store/DataProtection.h"
#include "platform/store/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string ConfigHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative path is ignored, because the folder would then depend on the current directory.
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    // Without a usable HOME the user database is asked; if that has no absolute path either, the
    // result is empty and Open fails.
    if (!home || home[0] != '/') {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        return std::string();
    return std::string(home) + "/.config";
}

bool IsSoftware(const std::string& part)
{
    static const char word[] = "SOFTWARE";
    // sizeof counts the closing zero, hence the minus one: the part must be exactly 8 characters
    // long.
    if (part.size() != sizeof word - 1)
        return false;
    for (std::size_t i = 0; i < part.size(); ++i)
        if (plat::ToUpperAscii(static_cast<unsigned char>(part[i])) != static_cast<unsigned char>(word[i]))
            return false;
    return true;
}

// "Software\Maker\Program" -> "<config home>/Maker/Program"; empty when
// the key names nothing. Each part becomes one folder name: UTF-8, with
// "/" replaced and "." / ".." made harmless.
std::string FolderOfKey(const char* subkey)
{
    const std::string home = ConfigHome();
    if (home.empty() || !subkey)
        return std::string();
    std::string folder = home;
    bool any = false;
    std::string part;
    const std::string key(subkey);
    // The loop runs one step past the end so that the last part is closed like one followed by a
    // backslash.
    for (std::size_t i = 0; i <= key.size(); ++i) {
        if (i < key.size() && key[i] != '\\') {
            part += key[i];
            continue;
        }
        // Empty parts, as from doubled backslashes, are skipped. "Software" is dropped only until
        // a first folder has been added, so "Maker\Software" keeps it.
        if (!part.empty() && !(!any && IsSoftware(part))) {
            std::string name = Cp1251ToUtf8(part);
            for (char& c : name)
                if (c == '/')
                    c = '_';
            // For example ".." becomes "_..", so a key cannot climb out of the configuration
            // folder.
            if (name == "." || name == "..")
                name = "_" + name;
            folder += '/';
            folder += name;
            any = true;
        }
        part.clear();
    }
    // "Software" alone adds no folder and gives an empty result rather than the configuration
    // folder itself.
    return any ? folder : std::string();
}

} // namespace

// Defined here because the header only declares SettingsFile and DataProtection, and unique_ptr
// needs the complete types to destroy them.
CRegistry::CRegistry() = default;
CRegistry::~CRegistry() = default;

bool CRegistry::Exists(const char* subkey)
{
    const std::string folder = FolderOfKey(subkey);
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    return !folder.empty() && std::filesystem::exists(folder + "/settings.txt", error);
}

LONG CRegistry::Open(const char* subkey)
{
    // Dropping the old objects first means a failed reopen leaves the store closed, not still
    // attached to the previous key.
    key.reset();
    m_protection.reset();
    const std::string folder = FolderOfKey(subkey);
    if (folder.empty()) {
        std::fprintf(stderr, "%s: no configuration folder for the settings '%s'; running on defaults\n",
                     program_invocation_short_name, subkey ? Cp1251ToUtf8(subkey).c_str() : "");
        return EINVAL;
    }
    auto file = std::make_unique<plat::SettingsFile>(folder, "Settings of " + Cp1251ToUtf8(subkey));
    const int rc = file->Open();
    if (rc != 0)
        return rc;
    // Both members are set only after the file opened, so a non-null key implies a non-null
    // m_protection; the protected string methods rely on this.
    key = std::move(file);
    m_protection = std::make_unique<plat::DataProtection>(folder + "/protect.key");
    return 0;
}

// Callers pass 0 or an empty string for the field their kind does not use. SettingsFile::Set
// compares all fields to detect an unchanged value, so these fillers must stay constant.
LONG CRegistry::Store(const char* name, plat::SettingsValue::Kind kind, DWORD number, std::string bytes)
{
    if (!key)
        return EBADF;
    plat::SettingsValue v;
    v.name = name ? name : "";
    v.kind = kind;
    v.number = number;
    v.bytes = std::move(bytes);
    return key->Set(std::move(v));
}

// A value of another kind is treated as missing, never converted.
std::optional<plat::SettingsValue> CRegistry::Fetch(const char* name, plat::SettingsValue::Kind kind)
{
    if (!key)
        return std::nullopt;
    std::optional<plat::SettingsValue> v = key->Get(name ? name : "");
    if (!v || v->kind != kind)
        return std::nullopt;
    return v;
}

LONG CRegistry::SetInt(const char* name, DWORD value)
{
    return Store(name, plat::SettingsValue::Kind::Int, value, std::string());
}

void CRegistry::GetInt(const char* name, DWORD* value, DWORD defaultValue)
{
    const auto v = Fetch(name, plat::SettingsValue::Kind::Int);
    *value = v ? v->number : defaultValue;
}

void CRegistry::GetInt(const char* name, int* value, int defaultValue)
{
    // The value passes through DWORD and back: a default of -1 travels as 4294967295 and returns
    // as -1.
    DWORD raw = 0;
    GetInt(name, &raw, static_cast<DWORD>(defaultValue));
    *value = static_cast<int>(raw);
}

LONG CRegistry::SetString(const char* name, CString text)
{
    return Store(name, plat::SettingsValue::Kind::String, 0, static_cast<const char*>(text));
}

void CRegistry::GetString(const char* name, CString* text, const char* defaultText)
{
    // The stored bytes, ending early at a zero byte that a hand-edited file
    // may hold.
    const auto v = Fetch(name, plat::SettingsValue::Kind::String);
    *text = CString(v ? v->bytes.c_str() : defaultText);
}

LONG CRegistry::SetProtectedString(const char* name, CString text)
{
    if (!key)
        return EBADF;
    std::optional<std::string> sealed;
    // An empty text needs no key and is stored as an empty string.
    if (!text.IsEmpty())
        sealed = m_protection->Protect(static_cast<const char*>(text));
    // Without the protection the secret is not kept at all, and an older
    // value under the name must not outlive the new one.
    const LONG rc = Store(name, plat::SettingsValue::Kind::String, 0, sealed ? *sealed : std::string());
    // A failed write returns its own error. A successful write gives 0 if the text was sealed or
    // empty, and EACCES if the value was emptied because Protect returned nothing.
    return rc != 0 || sealed || text.IsEmpty() ? rc : EACCES;
}

void CRegistry::GetProtectedString(const char* name, CString* text, const char* defaultText)
{
    const auto v = Fetch(name, plat::SettingsValue::Kind::String);
    if (!v) {
        *text = CString(defaultText);
        return;
    }
    const std::string stored(v->bytes.c_str()); // up to a zero byte, as GetString
    // An empty stored string also takes this path, so it reads as empty and not as the default.
    if (!plat::DataProtection::IsProtected(stored)) {
        *text = CString(stored.c_str());
        return;
    }
    // Fetch found a value, so the store is open and m_protection exists.
    const std::optional<std::string> secret = m_protection->Unprotect(stored);
    *text = CString(secret ? secret->c_str() : defaultText);
}

LONG CRegistry::SetBinary(const char* name, const BYTE* data, UINT size)
{
    std::string bytes;
    // With size 0 the data pointer is not touched and an empty block is stored.
    if (size > 0)
        bytes.assign(reinterpret_cast<const char*>(data), size);
    return Store(name, plat::SettingsValue::Kind::Binary, 0, std::move(bytes));
}

// The return value tells a stored empty block (TRUE) from a missing one (FALSE); the vector is
// empty in both cases.
BOOL CRegistry::GetBinary(const char* name, std::vector<BYTE>* data)
{
    const auto v = Fetch(name, plat::SettingsValue::Kind::Binary);
    if (v)
        data->assign(v->bytes.begin(), v->bytes.end());
    else
        data->clear();
    return v ? TRUE : FALSE;
}

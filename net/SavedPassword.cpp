/*
 * Saves and reads account passwords as protected registry strings, both directions building the
 * value name through one helper so that they agree on it.
 */
#include "net/SavedPassword.h"

#include "platform/store/Registry.h"

namespace {

CString ValueName(const CString& name)
{
    return CString("pass") + name;
}

} // namespace

void StorePassword(CRegistry& registry, const CString& name, const CString& password)
{
    registry.SetProtectedString(ValueName(name), password);
}

CString ReadPassword(CRegistry& registry, const CString& name)
{
    CString password;
    registry.GetProtectedString(ValueName(name), &password, "");
    return password;
}

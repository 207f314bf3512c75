/*
 * Settles which folder the server's files go into, by asking through callbacks or by taking over a
 * folder stored under an older key. Names are held in Windows-1251 but reach the file system as
 * UTF-8, so IsWritableFolder and Current convert between the two. An empty result from Ask or
 * TakeOldFolder means there is no folder to store.
 */
#include "server/window/FilesFolder.h"

#include "platform/base/CodePage.h"
#include "platform/store/Registry.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

std::string Entry()
{
    return std::string(CFilesFolder::SECTION) + "\\" + CFilesFolder::ENTRY;
}

} // namespace

bool CFilesFolder::IsWritableFolder(const CString& folder)
{
    const std::string path = Cp1251ToUtf8(folder.Str());
    std::error_code error;
    // Creating files in a folder takes both write and search permission. The error code overload
    // makes a failed lookup answer false instead of throwing.
    return !path.empty() && std::filesystem::is_directory(path, error) && access(path.c_str(), W_OK | X_OK) == 0;
}

CString CFilesFolder::Current()
{
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return CString(Utf8ToCp1251(here.string()));
}

CString CFilesFolder::Ask(const std::function<std::optional<CString>()>& picker,
                          const std::function<void(const CString&)>& complain, CString* note)
{
    CString line;
    if (!picker) {
        line.Format("No display to choose the server files folder on: the files stay in %s",
                    static_cast<const char*>(Current()));
        if (note)
            *note = line;
        return CString();
    }
    for (;;) {
        const std::optional<CString> chosen = picker();
        if (!chosen || chosen->IsEmpty()) {
            line.Format("No server files folder chosen: the files stay in %s", static_cast<const char*>(Current()));
            if (note)
                *note = line;
            return CString();
        }
        if (IsWritableFolder(*chosen)) {
            CString folder = *chosen;
            // The folder is not empty here, so the index is valid; "/srv/data" becomes
            // "/srv/data/" while "/" stays as it is.
            if (folder[folder.GetLength() - 1] != '/')
                folder += '/';
            return folder;
        }
        CString text;
        text.Format("The server cannot keep its files in %s: choose a folder it may write into.",
                    static_cast<const char*>(*chosen));
        if (complain)
            complain(text);
    }
}

// The caller has to store the result, because the old entry no longer holds it afterwards.
CString CFilesFolder::TakeOldFolder()
{
    if (!CRegistry::Exists(OLD_KEY))
        return CString();
    CRegistry old;
    if (old.Open(OLD_KEY) != 0)
        return CString();
    CString folder;
    old.GetString(Entry().c_str(), &folder, "");
    if (!folder.IsEmpty())
        old.SetString(Entry().c_str(), "");
    return folder;
}

/*
 * Turns the caller's folder text into a start folder, runs the modal chooser there and returns the
 * choice with a separator at its end. outPath is assigned only after IDOK with a non-empty path,
 * so a caller may pass the variable that holds its current setting.
 */
#include "game/BrowseForFolder.h"

#include "platform/app/FolderDialog.h"
#include "platform/app/FolderList.h"

#include <filesystem>
#include <system_error>

CString BrowseStartFolder(const char* startFolder)
{
    // With an error_code, current_path reports failure by returning an empty path instead of
    // throwing.
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    const CString typed = startFolder ? startFolder : "";
    if (typed.IsEmpty())
        return plat::FolderList::Shown(cwd);
    std::filesystem::path start = plat::FolderList::Resolve(cwd, typed);
    // A bare root such as "/" has an empty filename too; has_relative_path keeps it whole.
    if (start.filename().empty() && start.has_relative_path())
        start = start.parent_path(); // "MP3\GUITAR\" names the folder GUITAR
    return plat::FolderList::Shown(start);
}

CString WithTrailingSeparator(const CString& path)
{
    const int n = path.GetLength();
    if (n > 0 && (path[n - 1] == '/' || path[n - 1] == '\\'))
        return path;
    return path + "/";
}

BOOL BrowseForFolder(CWnd* owner, const char* title, const char* startFolder, CString& outPath)
{
    CFolderDialog chooser(title, BrowseStartFolder(startFolder), owner);
    if (chooser.DoModal() != IDOK)
        return FALSE;
    const CString chosen = chooser.GetFolderPath();
    if (chosen.IsEmpty())
        return FALSE;
    outPath = WithTrailingSeparator(chosen);
    return TRUE;
}

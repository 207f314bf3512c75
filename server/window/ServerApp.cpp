#include "server/window/ServerApp.h"

#include "platform/app/FolderDialog.h"
#include "server/window/ServerDlg.h"

#include <filesystem>
#include <system_error>

BOOL CServerApp::InitInstance()
{
    SetRegistryKey("Tolvane");
    CString folder = GetProfileString("server", "directory", "");
    if (folder.IsEmpty()) {
        CFolderDialog picker("Select server files folder", ".");
        // Cancelled: the server keeps its files in the start folder and asks
        // again next time.
        if (picker.DoModal() == IDOK && !picker.GetFolderPath().IsEmpty()) {
            folder = picker.GetFolderPath();
            folder += '/';
            WriteProfileString("server", "directory", folder);
        }
    }
    if (!folder.IsEmpty()) {
        // A folder that cannot be made current leaves the start folder.
        std::error_code error;
        std::filesystem::current_path(std::filesystem::path(folder.Str()), error);
    }

    CPoint origin(0, 0);
    CServerDlg dialog(&origin, nullptr);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

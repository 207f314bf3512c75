/*
 * Starts the server program: settles the files folder, makes it current, then runs the main dialog
 * until it closes. Trouble with the folder does not stop the start; it travels as a note into the
 * dialog's log. On the way out the dialog's save result is kept for the exit status.
 */
#include "server/window/ServerApp.h"

#include "platform/app/FolderDialog.h"
#include "platform/app/MessageBox.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Screen.h"
#include "server/window/FilesFolder.h"
#include "server/window/ServerAboutDlg.h"
#include "server/window/ServerDlg.h"
#include "toolkit/SystemMessage.h"

#include <filesystem>
#include <system_error>

CServerApp::CServerApp() : CWinApp("server")
{
    OnCommandId(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommandId(ID_FILE_NEW, [this] { OnFileNew(); });
}

void CServerApp::OnAppAbout()
{
    CServerAboutDlg about;
    about.DoModal();
}

CString CServerApp::FilesFolder(CString* note)
{
    CString folder = GetProfileString(CFilesFolder::SECTION, CFilesFolder::ENTRY, "");
    if (!folder.IsEmpty())
        return folder;
    // An earlier build of the server kept the folder under another program
    // name: it moves here once.
    folder = CFilesFolder::TakeOldFolder();
    if (!folder.IsEmpty()) {
        // Stored under the current entry, so the next start returns at the first test above.
        WriteProfileString(CFilesFolder::SECTION, CFilesFolder::ENTRY, folder);
        return folder;
    }
    std::function<std::optional<CString>()> picker;
    // Without a real screen the picker stays an empty function, which Ask receives as it is.
    if (!plat::Screen::Get().IsHeadless())
        picker = []() -> std::optional<CString> {
            CFolderDialog dialog("Select server files folder", ".");
            if (dialog.DoModal() != IDOK)
                return std::nullopt;
            return dialog.GetFolderPath();
        };
    folder = CFilesFolder::Ask(picker, [](const CString& text) { AfxMessageBox(text, MB_OK); }, note);
    // An empty answer is not stored, so the next start goes through the same search again.
    if (!folder.IsEmpty())
        WriteProfileString(CFilesFolder::SECTION, CFilesFolder::ENTRY, folder);
    return folder;
}

BOOL CServerApp::InitInstance()
{
    // Missing layouts and pictures are told in the system message box.
    SetSystemMessageHandler([](const CString& text) { AfxMessageBox(text, MB_OK); });
    SetRegistryKey("Tolvane");

    CString note;
    // The override bypasses FilesFolder, so the stored entry is neither read nor written.
    const CString folder = m_folderOverride.IsEmpty() ? FilesFolder(&note) : m_folderOverride;
    if (!folder.IsEmpty()) {
        std::error_code error;
        // This must come before the dialog runs, because its view opens the server on the relative
        // folder ".". The error_code form reports a failure without throwing.
        std::filesystem::current_path(std::filesystem::path(Cp1251ToUtf8(folder.Str())), error);
        if (error)
            note.Format("Cant use the server files folder %s (%s): the files stay in %s",
                        static_cast<const char*>(folder), error.message().c_str(),
                        static_cast<const char*>(CFilesFolder::Current()));
    }

    CPoint origin(0, 0);
    CServerDlg dialog(&origin, nullptr);
    dialog.SetStartNote(note);
    dialog.SetPort(m_port);
    // The screen is the window: the face's size, at the desktop's corner.
    const CRect window = dialog.GetWindowRectangle();
    // The window starts at 0, 0, so its right and bottom edges serve as width and height.
    if (dialog.HasTemplate())
        plat::Screen::Get().FitToWindow("server", window.right, window.bottom);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // The dialog is a local object; the pointer must not outlive it.
    m_pMainWnd = nullptr;
    m_saveFailed = dialog.SaveFailed();
    // The modal dialog has already run the whole session, so no main message loop is wanted.
    return FALSE;
}

int CServerApp::ExitInstance()
{
    // The base class ends first in either case; a failed save then replaces its code with 1.
    const int code = CWinApp::ExitInstance();
    return m_saveFailed ? 1 : code;
}

#pragma once

#include "platform/app/WinApp.h"

// Commands of the application's own; the server shows no menu and loads no
// accelerators, so none of them arrives.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_APP_ABOUT = 57664;

// The server program ("server"): finds the folder that holds its files
// (asking once and remembering the answer), makes it current and runs the
// main window; the program ends with that window, with status 1 when the
// rating file could not be written at the end.
class CServerApp : public CWinApp {
public:
    CServerApp();

    BOOL InitInstance() override;
    int ExitInstance() override;
    void OnAppAbout();

    // From the command line: a files folder that replaces the stored one
    // (nothing is asked or stored) and the port to listen on.
    void SetFolder(const char* folder) { m_folderOverride = folder ? folder : ""; }
    void SetPort(UINT port) { m_port = port; }

private:
    // The folder to make current, or empty for the current one; note gets
    // a line for the log when the folder could not be had.
    CString FilesFolder(CString* note);

    bool m_saveFailed = false;
    CString m_folderOverride;
    UINT m_port = 1301;
};

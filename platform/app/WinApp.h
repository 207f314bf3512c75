#pragma once

#include "platform/app/CmdTarget.h"
#include "platform/base/CString.h"
#include "platform/ui/Messages.h"

#include <memory>
#include <vector>

class CWnd;
class CDocTemplate;
class CRegistry;

// The application object: one per program, made before AfxWinMain runs it.
//
// AfxWinMain: InitInstance (FALSE ends the program at once, through
// ExitInstance), then Run, the message loop of the user-interface thread,
// until the quit message (posted when the main window is destroyed); Run
// answers ExitInstance, whose default is the quit message's exit code.
// Every message the loop takes passes PreTranslateMessage first; when the
// queue is empty, OnIdle runs until it answers FALSE.
class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    virtual int ExitInstance();
    // The default gives the message to its window and the window's ancestors
    // (accelerators of a frame, dialog keys of a dialog); TRUE consumes it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // count: calls since the last message; answer TRUE for more idle calls.
    virtual BOOL OnIdle(LONG count);

    // Document templates; the application owns them.
    void AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    CDocTemplate* GetDocTemplate(std::size_t index = 0) const;
    // A new document of the first template, in a new frame, which becomes the
    // main window when there is none.
    virtual void OnFileNew();

    CWnd* GetMainWnd() const { return m_pMainWnd; }

    // Settings: section/entry values under "Software\<maker>\<application>"
    // of the settings store (the entry stored as "section\entry").
    void SetRegistryKey(const char* maker);
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = "");
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    CString m_strRegistryKey;
    int m_nExitCode = 0;        // the quit message's code, once Run has ended

private:
    CRegistry* Profile();

    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRegistry> m_profile;
};

CWinApp* AfxGetApp();

// Runs the application: InitInstance, Run, ExitInstance. Answers the exit code.
int AfxWinMain(CWinApp& app);

/*
 * Keeps the current application object in g_app, runs its message loop and reads and writes its
 * settings. AfxWinMain calls InitInstance and then Run, which takes messages one at a time, offers
 * each to the pretranslation step and dispatches those left over. The filter set by the
 * constructor is what ties that step to the application's PreTranslateMessage. Settings calls
 * share one store object, which Profile opens on first use.
 */
#include "platform/app/WinApp.h"

#include "platform/app/DocTemplate.h"
#include "platform/store/Registry.h"
#include "platform/ui/CloseSignals.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Wnd.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

CWinApp::CWinApp(const char* appName) : m_strAppName(appName ? appName : "")
{
    g_app = this;
    // The filter looks g_app up at each call instead of capturing this, so it answers FALSE when
    // there is no application.
    plat::SetMessageFilter([](MSG* msg) { return g_app ? g_app->PreTranslateMessage(msg) : FALSE; });
}

CWinApp::~CWinApp()
{
    // An object that a later one has replaced must not clear the pointer and filter now serving
    // its successor.
    if (g_app == this) {
        g_app = nullptr;
        plat::SetMessageFilter(nullptr);
    }
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    CWnd* wnd = CWnd::FromHandle(msg->hwnd);
    if (!wnd)
        return FALSE;
    return CWnd::WalkPreTranslateTree(wnd->GetTopLevelParent()->m_hWnd, msg);
}

BOOL CWinApp::OnIdle(LONG) { return FALSE; }

int CWinApp::Run()
{
    if (m_pMainWnd && m_pMainWnd->m_hWnd && GetMainWindow() != m_pMainWnd)
        SetMainWindow(m_pMainWnd);
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        MSG msg;
        // PM_NOREMOVE leaves the message in the queue for GetMessage below. Once OnIdle answers
        // FALSE, the loop blocks in GetMessage instead of spinning.
        while (idle && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++))
                idle = false;
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            m_nExitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (!plat::PreTranslateAppMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // Painting and the loop's own wake-ups do not end an idle period.
        if (msg.message != WM_PAINT && msg.message != WM_NULL) {
            idle = true;
            idleCount = 0;
        }
    }
    return ExitInstance();
}

int CWinApp::ExitInstance() { return m_nExitCode; }

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate)
{
    if (docTemplate)
        m_templates.push_back(std::move(docTemplate));
}

CDocTemplate* CWinApp::GetDocTemplate(std::size_t index) const
{
    return index < m_templates.size() ? m_templates[index].get() : nullptr;
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* t = GetDocTemplate(0))
        t->OpenDocumentFile(nullptr);
}

void CWinApp::SetRegistryKey(const char* maker)
{
    m_strRegistryKey = maker ? maker : "";
    // The open store belongs to the old key; dropping it makes the next Profile call open the new
    // one.
    m_profile.reset();
}

CRegistry* CWinApp::Profile()
{
    // With maker "M" and application "A" the key is "Software\M\A"; without a maker it is
    // "Software\A".
    if (!m_profile) {
        CString key = "Software\\";
        if (!m_strRegistryKey.IsEmpty())
            key += m_strRegistryKey + "\\";
        key += m_strAppName.IsEmpty() ? CString("application") : m_strAppName;
        m_profile = std::make_unique<CRegistry>();
        m_profile->Open(key);
    }
    return m_profile.get();
}

namespace {
CString EntryName(const char* section, const char* entry)
{
    CString name = section ? section : "";
    name += "\\";
    name += entry ? entry : "";
    return name;
}
} // namespace

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    CString value;
    Profile()->GetString(EntryName(section, entry), &value, defaultValue ? defaultValue : "");
    return value;
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    return Profile()->SetString(EntryName(section, entry), value ? value : "") == 0;
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    int value = defaultValue;
    Profile()->GetInt(EntryName(section, entry), &value, defaultValue);
    // A negative value wraps: -1 comes back as 4294967295, and a cast to int restores it.
    return static_cast<UINT>(value);
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    return Profile()->SetInt(EntryName(section, entry), static_cast<DWORD>(value)) == 0;
}

int AfxWinMain(CWinApp& app)
{
    // A program stopped from outside ends as if its user had closed it.
    plat::InstallCloseSignals();
    if (!app.InitInstance()) {
        // InitInstance may have made its window before it failed.
        if (app.m_pMainWnd && app.m_pMainWnd->m_hWnd)
            app.m_pMainWnd->DestroyWindow();
        return app.ExitInstance();
    }
    return app.Run();
}

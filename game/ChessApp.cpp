#include "game/ChessApp.h"

#include "game/Chess.h"
#include "game/Display.h"
#include "game/GameTrace.h"
#include "game/MainFrame.h"
#include "platform/app/DocTemplate.h"
#include "platform/app/MessageBox.h"
#include "platform/app/ShellOpen.h"
#include "platform/media/SoundThread.h"
#include "platform/res/Resources.h"
#include "platform/loop/EventLoop.h"
#include "platform/loop/StopSignals.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Screen.h"
#include "toolkit/JpegImage.h"
#include "toolkit/SystemMessage.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The resource id of the document template: the main window's accelerators,
// icon and strings.
constexpr UINT IDR_MAINFRAME = 141;
constexpr UINT ID_FILE_NEW = 57600;

// The WAVE resource with a number; empty when the program has none.
std::span<const std::uint8_t> FindWave(UINT waveId)
{
    const auto bytes = plat::FindProgramResource("WAVE", "#" + std::to_string(waveId));
    return bytes ? *bytes : std::span<const std::uint8_t>();
}

// The system message box of missing pictures and layouts: the text alone,
// with an OK button.
void ShowSystemBox(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// Whether the system gives the program network sockets at all.
bool SocketsAvailable()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    ::close(probe);
    return true;
}

bool FileExists(const char* file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

} // namespace

CChessApp::CChessApp()
{
    // A new document of the template; the program has one, so once it runs
    // nothing more happens. The About box and the opening of document files
    // have no handler: no control asks for them and the program opens no
    // files given to it.
    OnCommandId(ID_FILE_NEW, [this] { OnFileNew(); });
}

CChessApp::~CChessApp()
{
    if (m_bStopWatched)
        plat::UnwatchStopSignals();
}

BOOL CChessApp::InitInstance()
{
    // The narrower blending of very old systems never applies here.
    g_bOldWindows = FALSE;
    m_registry.Open(CHESS_REGISTRY_KEY);
    m_pSoundThread = std::make_unique<plat::SoundThread>(FindWave);
    if (!m_pSoundThread->Start())
        m_pSoundThread.reset();

    plat::Screen::Get().Open("Tarsellon");
    SetSystemMessageHandler(ShowSystemBox);
    CJpegImage::SetMissingResourceHandler(ShowSystemBox);
    if (!SocketsAvailable()) {
        AfxMessageBox("Windows sockets initialization failed.");
        return FALSE;
    }
    // Stopped from outside, the program ends as OK_EXIT ends it: every loop
    // running unwinds on the quit message, and ExitInstance closes the window.
    plat::WatchStopSignals(plat::EventLoop::ForThisThread(), [this] { OnCloseSignal(); });
    m_bStopWatched = TRUE;

    AddDocTemplate(CSingleDocTemplate::Of<Chess, CMainFrame, Display>(IDR_MAINFRAME));
    // The program takes no command-line arguments: a new document always.
    OnFileNew();
    auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (!frame)
        return FALSE;
    frame->ShowWindow(SW_SHOW);
    // Painted at once, so that the window stands whole behind the splash
    // pictures, which handle no messages.
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    GameTrace("shown");
    frame->ShowSplash("splash2.jpg");
    frame->ShowSplash("splash1.jpg");
    GameTrace("ready");
    m_bStarted = TRUE;
    return TRUE;
}

void CChessApp::OnCloseSignal()
{
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->RequestEnd();
    PostQuitMessage(0);
}

int CChessApp::ExitInstance()
{
    // A program stopped from outside still closes its window here: the views
    // save their settings and the document its options.
    if (m_pMainWnd && m_pMainWnd->IsWindow())
        m_pMainWnd->DestroyWindow();
    // Ends after the sound being played.
    m_pSoundThread.reset();
    // Only the shortcut's http or https address is opened. The publisher's
    // launcher "fscommand\gavlo.exe" is a program of another system and is
    // never started.
    if (FileExists("play.url"))
        plat::ShellOpen("play.url", std::filesystem::current_path());
    const int code = CWinApp::ExitInstance();
    return m_bStarted ? code : 1;
}

void CChessApp::PlaySoundAsync(int waveId)
{
    if (m_pSoundThread)
        m_pSoundThread->PlaySoundAsync(static_cast<UINT>(waveId));
}

void CChessApp::ShowLastError()
{
    // The program's system message box (captioned "Error"); tests put their
    // own handler in its place.
    ShowSystemMessage(std::strerror(errno));
}

void CChessApp::Delay(int seconds)
{
    // Whole wall-clock seconds, slept in small steps; no message is handled,
    // so the program does not react meanwhile.
    const std::time_t start = std::time(nullptr);
    while (std::time(nullptr) - start <= seconds)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

CChessApp* GetChessApp()
{
    return dynamic_cast<CChessApp*>(AfxGetApp());
}

CRegistry& GetAppRegistry()
{
    if (CChessApp* app = GetChessApp())
        return app->m_registry;
    static CRegistry* fallback = [] {
        auto* registry = new CRegistry;
        registry->Open(CHESS_REGISTRY_KEY);
        return registry;
    }();
    return *fallback;
}

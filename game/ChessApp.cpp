#include "game/ChessApp.h"

#include "platform/media/SoundThread.h"
#include "toolkit/SystemMessage.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

CChessApp::CChessApp() = default;
CChessApp::~CChessApp() = default;

BOOL CChessApp::InitInstance()
{
    return FALSE;
}

int CChessApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}

void CChessApp::PlaySoundAsync(int waveId)
{
    if (m_pSoundThread)
        m_pSoundThread->PlaySoundAsync(static_cast<UINT>(waveId));
}

void CChessApp::ShowLastError()
{
    ShowSystemMessage(std::strerror(errno));
}

void CChessApp::Delay(int seconds)
{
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

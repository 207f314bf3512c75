#include "tests/chess/FrameTestSupport.h"

#include "game/ChessApp.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The application object outside a running program: no start-up has run.
class ChessAppTest : public WorkingFolderTest {};

TEST_F(ChessAppTest, ServicesWithoutTheirThreadDoNothing)
{
    CChessApp app;
    EXPECT_EQ(GetChessApp(), &app);
    EXPECT_EQ(&GetAppRegistry(), &app.m_registry);
    EXPECT_EQ(app.m_pSoundThread, nullptr);
    app.PlaySoundAsync(997);
    app.PlaySoundAsync(12345);
}

// The delay handles no message: what was posted before it is still waiting
// after it.
TEST_F(ChessAppTest, TheDelayHandlesNoMessages)
{
    CChessApp app;
    std::vector<LoggedMsg> log;
    TestWnd window(&log);
    ASSERT_TRUE(window.CreatePopup(CRect(0, 0, 10, 10)));
    window.PostMessage(WM_USER + 5);
    app.Delay(0);
    EXPECT_TRUE(Only(log, WM_USER + 5).empty());
    PumpPending();
    EXPECT_EQ(Only(log, WM_USER + 5).size(), 1u);
    window.DestroyWindow();
}

// At the end the shortcut "play.url" is opened with its web address alone;
// the launcher "fscommand\gavlo.exe" of the other system is never started.
TEST_F(ChessAppTest, TheEndOpensOnlyTheWebAddressOfPlayUrl)
{
    const fs::path bin = m_folder / "bin";
    const fs::path seen = m_folder / "seen";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen.string() << ".part'\nmv '"
                                    << seen.string() << ".part' '" << seen.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    std::ofstream("play.url") << "[InternetShortcut]\r\nURL=https://example.org/play\r\n";
    fs::create_directories("fscommand");
    std::ofstream("fscommand/gavlo.exe") << "#!/bin/sh\ntouch '" << (m_folder / "launched").string() << "'\n";
    fs::permissions("fscommand/gavlo.exe", fs::perms::owner_all);

    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
    int code = 0;
    {
        CChessApp app;
        code = app.ExitInstance();
    }
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_EQ(code, 1);     // no start-up ran
    // The launcher runs detached: wait for its report (bounded by the test's own timeout).
    while (!fs::exists(seen))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(seen);
    std::string url;
    std::getline(in, url);
    EXPECT_EQ(url, "https://example.org/play");
    EXPECT_FALSE(fs::exists(m_folder / "launched"));
}

} // namespace

#include "platform/app/UiPoster.h"
#include "platform/loop/EventLoop.h"
#include "platform/loop/StopSignals.h"

#include <csignal>

namespace {

// SIGTERM and SIGINT end the program as OK_EXIT does: nothing is asked, a
// dialog that stands open ends as cancelled, the loop ends with status 0 and
// the end closes the main window (whose views and document save their
// settings as they go). The application here never started, so it is the
// loop's status that is looked at.
class CloseSignalTest : public FrameFixture<RealDialogFrame> {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        Open();
        m_app = std::make_unique<CChessApp>();
        m_app->m_pMainWnd = m_frame;
        plat::WatchStopSignals(plat::EventLoop::ForThisThread(), [this] { m_app->OnCloseSignal(); });
    }
    void TearDown() override
    {
        plat::UnwatchStopSignals();
        m_app.reset();
        FrameFixture::TearDown();
    }
    std::unique_ptr<CChessApp> m_app;
};

TEST_F(CloseSignalTest, TheProgramEndsWithoutAsking)
{
    ASSERT_EQ(raise(SIGTERM), 0);
    m_app->Run();
    EXPECT_EQ(m_app->m_nExitCode, 0);
    EXPECT_FALSE(FrameAlive());
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "dialog exit"), 0);
}

TEST_F(CloseSignalTest, AnOpenDialogEndsAsCancelled)
{
    // The signal comes while the exit confirmation stands.
    plat::UiPoster()([] { raise(SIGINT); });
    m_frame->SendMessage(WM_COMMAND, ID_EXIT, 0);
    EXPECT_TRUE(FrameAlive());
    EXPECT_EQ(m_log, (CallLog{"InterruptSearch 2000", "dialog exit"}));
    m_app->Run();
    EXPECT_EQ(m_app->m_nExitCode, 0);
    EXPECT_FALSE(FrameAlive());
}

} // namespace

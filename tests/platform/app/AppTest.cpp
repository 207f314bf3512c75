/*
 * Runs a small application object through start, message loop, idle time and exit, and checks
 * frame accelerators and stored settings as well. The recording application is entered either
 * through AfxWinMain or by calling Run directly, and the tests compare the steps and idle counts
 * it noted with the expected ones. The accelerator tests queue key presses, pump them and read
 * what the frame's command handlers collected. The settings test writes with one application
 * object and reads with a second, so the values have to outlive the first.
 */
#include "platform/app/FrameWnd.h"
#include "platform/app/WinApp.h"
#include "tests/platform/store/TempConfigHome.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An application that records its life.
class LifeApp : public CWinApp {
public:
    explicit LifeApp(bool initOk) : CWinApp("lifetest"), m_initOk(initOk) {}
    BOOL InitInstance() override
    {
        // Noted before m_initOk is looked at, so a refused start leaves "init" in the log too.
        steps.push_back("init");
        if (!m_initOk)
            return FALSE;
        // Posted before the loop begins; the loop then ends with 3, which ExitInstance sees as
        // m_nExitCode.
        PostQuitMessage(3);
        return TRUE;
    }
    int ExitInstance() override
    {
        steps.push_back("exit " + std::to_string(m_nExitCode));
        // The added 10 shows that AfxWinMain returns this method's answer and not the bare quit
        // code: 3 becomes 13, and the 0 of a failed start becomes 10.
        return CWinApp::ExitInstance() + 10;
    }
    BOOL OnIdle(LONG count) override
    {
        idleCounts.push_back(count);
        return count < 2;           // three idle calls per idle period
    }
    std::vector<std::string> steps;
    std::vector<LONG> idleCounts;

private:
    bool m_initOk;
};

class AppTest : public UiTest {};

TEST_F(AppTest, RunEndsWithTheQuitCodeThroughExitInstance)
{
    LifeApp app(true);
    EXPECT_EQ(AfxWinMain(app), 13);
    EXPECT_EQ(app.steps, (std::vector<std::string>{"init", "exit 3"}));
    EXPECT_EQ(AfxGetApp(), &app);
}

TEST_F(AppTest, FailedInitEndsAtOnceThroughExitInstance)
{
    LifeApp app(false);
    EXPECT_EQ(AfxWinMain(app), 10);
    EXPECT_EQ(app.steps, (std::vector<std::string>{"init", "exit 0"}));
    EXPECT_TRUE(app.idleCounts.empty());
}

TEST_F(AppTest, IdleRunsWhenTheQueueIsEmptyUntilItAnswersFalse)
{
    LifeApp app(true);
    TestWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup(CRect(0, 0, 10, 10)));
    wnd.UpdateWindow();
    // Takes out what creating and painting the window queued, so the loop below starts with the
    // posted WM_USER.
    DrainQueue();
    // One idle period, then a message starts another; the quit ends the loop.
    int messages = 0;
    // The first WM_USER starts a timer of 1 ms. While the loop waits for it the queue is empty,
    // and the idle counts 0, 1 and 2 are recorded.
    wnd.On(WM_USER, [&](WPARAM, LPARAM, LRESULT*) {
        if (++messages == 1)
            wnd.SetTimer(5, 1);
        return true;
    });
    wnd.On(WM_TIMER, [&](WPARAM, LPARAM, LRESULT*) {
        // Stopped before the quit is posted, so a later tick cannot post a second one.
        wnd.KillTimer(5);
        PostQuitMessage(0);
        return true;
    });
    wnd.PostMessage(WM_USER);
    app.Run();
    // An assertion that ends the test, because the lines below index the first three entries. More
    // than three are fine, since a later message may begin another idle period.
    ASSERT_GE(app.idleCounts.size(), 3u);
    EXPECT_EQ(app.idleCounts[0], 0);
    EXPECT_EQ(app.idleCounts[1], 1);
    EXPECT_EQ(app.idleCounts[2], 2);
    wnd.DestroyWindow();
}

// Accelerators of the main frame become its commands while it has the keys.
class AccelFrame : public CFrameWnd {
public:
    AccelFrame()
    {
        SetAccelerators({{FVIRTKEY | FCONTROL, 'N', 200}, {FVIRTKEY, VK_F1, 201}});
        OnCommandRange(200, 201, [this](UINT id) { commands.push_back(id); });
    }
    void PostNcDestroy() override {}   // owned by the test
    std::vector<UINT> commands;
};

TEST_F(AppTest, FrameAcceleratorsBecomeCommands)
{
    LifeApp app(true);
    AccelFrame frame;
    ASSERT_TRUE(frame.LoadFrame(141, WS_VISIBLE, nullptr, nullptr, CRect(0, 0, 300, 200)));
    // Accelerators work for the frame that has the keys, so it is made active before keys are
    // injected.
    frame.SetActiveWindow();
    plat::InjectKeyPress('N', plat::ModControl);
    plat::InjectKeyPress('N');                     // plain N is no accelerator
    plat::InjectKeyPress(VK_F1);
    PumpPending();
    EXPECT_EQ(frame.commands, (std::vector<UINT>{200, 201}));
    frame.DestroyWindow();
}

TEST_F(AppTest, FrameLoadsTheAcceleratorTableOfItsResourceId)
{
    // Registered before LoadFrame and under the same id, 777. The frame sets no accelerators
    // itself, so a counted hint proves that the table was found by id.
    CFrameWnd::RegisterAcceleratorTable(777, {{FVIRTKEY | FCONTROL, 'H', 1032}});
    class Frame : public CFrameWnd {
    public:
        Frame() { OnCommandId(1032, [this] { ++hints; }); }
        void PostNcDestroy() override {}
        int hints = 0;
    } frame;
    ASSERT_TRUE(frame.LoadFrame(777, WS_VISIBLE, nullptr, nullptr, CRect(0, 0, 300, 200)));
    frame.SetActiveWindow();
    plat::InjectKeyPress('H', plat::ModControl);
    PumpPending();
    EXPECT_EQ(frame.hints, 1);
    frame.DestroyWindow();
}

class ProfileTest : public TempConfigHome {};

TEST_F(ProfileTest, SectionEntriesLiveUnderTheMakersKey)
{
    {
        // The inner block ends this object's life before the second one reads the settings.
        CWinApp app("server");
        app.SetRegistryKey("Tolvane");
        EXPECT_EQ(app.GetProfileString("server", "directory"), CString(""));
        EXPECT_EQ(app.GetProfileString("server", "directory", "none"), CString("none"));
        EXPECT_EQ(app.GetProfileInt("server", "port", 1301), 1301u);
        EXPECT_TRUE(app.WriteProfileString("server", "directory", "/srv/chess/"));
        EXPECT_TRUE(app.WriteProfileInt("server", "port", 1302));
        // The same entry name in another section must not replace the first value. The bytes are
        // not valid UTF-8, so they also check that such text comes back unchanged.
        EXPECT_TRUE(app.WriteProfileString("other", "directory", "\xef\xe0\xef\xea\xe0"));
    }
    CWinApp again("server");
    again.SetRegistryKey("Tolvane");
    EXPECT_EQ(again.GetProfileString("server", "directory"), CString("/srv/chess/"));
    EXPECT_EQ(again.GetProfileString("other", "directory"), CString("\xef\xe0\xef\xea\xe0"));
    EXPECT_EQ(again.GetProfileInt("server", "port", 0), 1302u);
    EXPECT_TRUE(std::filesystem::exists(Home() + "/Tolvane/server/settings.txt"));
}

} // namespace

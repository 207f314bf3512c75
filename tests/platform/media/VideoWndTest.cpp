// The video window: the fixture played at its frame rate to its end, with
// the modes reported to the parent.

#include "platform/media/VideoWnd.h"
#include "platform/ui/Screen.h"
#include "tests/platform/media/VideoTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

// Supplies a parent window that logs the mode reports of the video windows opened under it; the
// tests judge playback by that log.
class VideoWndTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.CreatePopup(CRect(100, 100, 300, 260)));
        // Installed before a video is opened, so that the first play report is caught too. The
        // sender's handle arrives in wParam and the mode in lParam.
        m_parent.On(MCIWNDM_NOTIFYMODE, [this](WPARAM w, LPARAM mode, LRESULT* r) {
            m_reports.push_back({reinterpret_cast<HWND>(w), mode});
            *r = 0;
            return true;
        });
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        UiTest::TearDown();
    }
    // Handles messages until the window reports the end (or, should it
    // never, a generous while).
    void RunUntilFinished()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        MSG msg;
        // Three things end the loop: a report of the end, the 30-second limit, or a quit message,
        // for which GetMessage returns 0.
        while (!Finished() && std::chrono::steady_clock::now() < giveUp && GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    bool Finished() const
    {
        // Any mode other than play counts as the end, so an unexpected mode stops the wait at once
        // and is left for the test's own checks to catch.
        for (const auto& r : m_reports)
            if (r.mode != MCI_MODE_PLAY)
                return true;
        return false;
    }
    struct Report {
        HWND window;
        LPARAM mode;
    };
    TestWnd m_parent;
    std::vector<Report> m_reports;
};

TEST_F(VideoWndTest, PlaysTheFixtureToItsEndAndSaysSo)
{
    CVideoWnd* video = CVideoWnd::Open(videotest::FixturePath().c_str(), &m_parent, 100);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetVideoSize(), CSize(videotest::FIXTURE_WIDTH, videotest::FIXTURE_HEIGHT));
    EXPECT_FALSE(video->IsWindowVisible()) << "made hidden; the owner places it first";
    // Kept aside because the object is gone after WM_CLOSE, when m_hWnd can no longer be read
    // through video.
    const HWND handle = video->m_hWnd;
    video->SetWindowPos(nullptr, 20, 30, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    video->ShowWindow(SW_SHOW);
    ASSERT_TRUE(video->Play());
    RunUntilFinished();

    ASSERT_EQ(m_reports.size(), 2u);
    EXPECT_EQ(m_reports[0].mode, MCI_MODE_PLAY);
    EXPECT_EQ(m_reports[1].mode, MCI_MODE_STOP);
    EXPECT_EQ(m_reports[1].window, handle);
    EXPECT_EQ(video->GetPicturesShown(), videotest::FIXTURE_PICTURES);
    EXPECT_FALSE(video->IsPlaying());
    // The last picture stays on the screen: the test pattern's bright bars.
    std::uint32_t brightest = 0;
    // Screen position is the parent's corner (100, 100) plus the child's offset (20, 30), so the
    // picture starts at (120, 130); adding 24 picks the middle of its 48 rows. The mask looks at
    // the lowest colour byte only.
    for (int x = 0; x < videotest::FIXTURE_WIDTH; ++x)
        brightest = std::max(brightest, plat::Screen::Get().Framebuffer().GetPixel(120 + x, 130 + 24) & 0xFF);
    EXPECT_GT(brightest, 150u);

    // WM_CLOSE ends the window and the object with it.
    video->SendMessage(WM_CLOSE);
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
}

TEST_F(VideoWndTest, ANonVideoMakesNoWindow)
{
    const char* root = std::getenv("CHESS_SOURCE_DIR");
    // This file exists but holds text, while the next name does not exist at all, so both ways of
    // failing are covered.
    const std::string text = std::string(root ? root : ".") + "/tests/platform/media/fixtures/README.md";
    EXPECT_EQ(CVideoWnd::Open(text.c_str(), &m_parent, 100), nullptr);
    EXPECT_EQ(CVideoWnd::Open("no such file.avi", &m_parent, 100), nullptr);
    // A refused file must not leave a half-made child window under the parent.
    EXPECT_TRUE(m_parent.Children().empty());
}

TEST_F(VideoWndTest, DestroyedWhilePlayingItStopsQuietly)
{
    CVideoWnd* video = CVideoWnd::Open(videotest::FixturePath().c_str(), &m_parent, 100);
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->Play());
    PumpPending();
    // From here on video must not be used. TearDown destroys this same parent again, so a second
    // DestroyWindow has to be harmless.
    m_parent.DestroyWindow(); // takes the video window with it
    DrainQueue();
    // A stop report here would mean that a window being destroyed still notified its parent.
    for (const auto& r : m_reports)
        EXPECT_EQ(r.mode, MCI_MODE_PLAY);
}

} // namespace

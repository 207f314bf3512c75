/*
 * Drives a blinking view through its frames by sending timer messages by hand, so that no test
 * waits for real time, and reads the result from one screen pixel. Frames come from a text
 * resource that gives a position and then picture names; small pictures in plain colours make it
 * visible which frame is shown. The tests cover creation, start and stop, an empty list, a missing
 * list and the shipped animation.
 */
#include "toolkit/BlinkView.h"

#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"
#include "toolkit/SystemMessage.h"

#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class BlinkView : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("BlinkView", [] {
            TestResources::AddSolid("bv_red", 12, 8, 0xFF0000);
            TestResources::AddSolid("bv_green", 12, 8, 0x00FF00);
            TestResources::AddSolid("bv_blue", 12, 8, 0x0000FF);
            // The first line holds the offset from the origin, the others one frame each. Green is
            // listed twice, so three pictures make four frames.
            TestResources::AddText("BV_ANIM", "animation 2 43\r\nbv_red\r\nbv_green\r\nbv_blue\r\nbv_green\r\n");
            TestResources::AddText("BV_EMPTY", "animation 2 43\r\n");
        });
    }

    // Shows the frame of the next tick and answers the colour on the screen.
    COLORREF Tick(CBlinkView* view)
    {
        view->SendMessage(WM_TIMER, CBlinkView::TIMER_ID);
        // This point lies inside the view at both its corners' reckoning: 13 is within 12 to 24
        // and 53 within 48 to 56.
        return ScreenPixel(13, 53);
    }
};

TEST_F(BlinkView, CreatedHiddenAtItsPlaceWithTheFirstFramesSize)
{
    CBlinkView* view = new CBlinkView();
    CPoint origin(10, 5);
    ASSERT_TRUE(view->Create("bv_anim", &origin, &m_parent));
    // The origin (10, 5) plus the list's (2, 43) gives (12, 48); the 12 by 8 picture puts the far
    // corner at (24, 56). The list is found although its name was registered in capitals.
    EXPECT_EQ(view->GetRectInParent(), CRect(12, 48, 24, 56));
    EXPECT_EQ(view->GetDlgCtrlID(), 105);
    EXPECT_EQ(view->GetWindowText(), "BlinkView");
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_EQ(view->GetFrameCount(), 4);
    PumpPending();
    EXPECT_EQ(ScreenPixel(13, 53), RGB(0, 0, 0));
}

TEST_F(BlinkView, FramesFollowInTurnAndStopKeepsTheCurrentOne)
{
    CBlinkView* view = new CBlinkView();
    CPoint origin(10, 5);
    ASSERT_TRUE(view->Create("bv_anim", &origin, &m_parent));
    view->Start();
    EXPECT_TRUE(view->IsWindowVisible());
    PumpPending();
    // Start shows the current frame at once, without waiting for a tick.
    EXPECT_TRUE(Near(ScreenPixel(13, 53), kRed));
    EXPECT_TRUE(Near(Tick(view), kGreen));
    EXPECT_TRUE(Near(Tick(view), kBlue));

    // Stopping hides the view but leaves it on frame 2, blue.
    view->Stop();
    EXPECT_FALSE(view->IsWindowVisible());
    PumpPending();
    EXPECT_EQ(ScreenPixel(13, 53), RGB(0, 0, 0));

    view->Start(); // resumes where it stopped
    PumpPending();
    EXPECT_TRUE(Near(ScreenPixel(13, 53), kBlue));
    EXPECT_TRUE(Near(Tick(view), kGreen));
    // The order is red, green, blue, green. The tick after frame 3 goes back to frame 0.
    EXPECT_TRUE(Near(Tick(view), kRed)); // and wraps round
    EXPECT_EQ(view->GetCurrentFrame(), 0);
}

TEST_F(BlinkView, ListWithoutFramesNeverShows)
{
    CBlinkView* view = new CBlinkView();
    CPoint origin(0, 0);
    ASSERT_TRUE(view->Create("bv_empty", &origin, &m_parent));
    // Without a first frame there is no size, so both corners fall on (2, 43).
    EXPECT_EQ(view->GetRectInParent(), CRect(2, 43, 2, 43));
    view->Start();
    EXPECT_FALSE(view->IsWindowVisible());
    // A tick with no frames must leave the index at 0; there is no count to wrap round by.
    view->SendMessage(WM_TIMER, CBlinkView::TIMER_ID);
    EXPECT_EQ(view->GetCurrentFrame(), 0);
}

TEST_F(BlinkView, MissingListIsReported)
{
    std::vector<CString> shown;
    SetSystemMessageHandler([&](const CString& text) { shown.push_back(text); });
    CBlinkView* view = new CBlinkView();
    CPoint origin(0, 0);
    // Create still succeeds when the list is missing. The failure is told through the message
    // handler, and the view has no frames.
    EXPECT_TRUE(view->Create("bv_none", &origin, &m_parent));
    // The handler refers to the local vector, so it is taken off before that goes out of scope.
    SetSystemMessageHandler(nullptr);
    EXPECT_EQ(shown, std::vector<CString>{"can't find resources: bv_none"});
    EXPECT_EQ(view->GetFrameCount(), 0);
}

TEST_F(BlinkView, ShippedAnimation)
{
    TestResources::AddSourceFile("TXT", "bv_shipped", "layouts/chess/anim.txt");
    for (const char* frame : {"anim002", "anim003", "anim004"})
        TestResources::AddSourceFile("JPEG", frame, std::string("ui/chess/") + frame + ".jpg");
    CJpegImage first;
    ASSERT_TRUE(first.LoadFromResource("anim002"));
    CBlinkView* view = new CBlinkView();
    CPoint origin(0, 0);
    ASSERT_TRUE(view->Create("bv_shipped", &origin, &m_parent));
    EXPECT_EQ(view->GetFrameCount(), 4);
    // The size is taken from the picture itself, so the check does not depend on the artwork's
    // dimensions.
    EXPECT_EQ(view->GetRectInParent(), CRect(CPoint(2, 43), first.GetSize()));
}

} // namespace

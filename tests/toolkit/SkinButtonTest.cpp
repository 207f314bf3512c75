/*
 * Checks skin buttons from the layout line that creates them to the picture they show. The fixture
 * registers small single-colour pictures, so one screen pixel is enough to tell which picture was
 * drawn. It also records the names of pictures that could not be found. The tests cover line
 * parsing, failed creation, the order in which pressed, checked and marked states win, and the
 * glow that fades by timer.
 */
#include "toolkit/SkinButton.h"

#include "platform/ui/Input.h"
#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kPressed = RGB(255, 0, 0);  // NAME
constexpr COLORREF kResting = RGB(0, 0, 255);  // NAME_
constexpr COLORREF kMarked = RGB(0, 255, 0);   // NAMED

// Supplies the pictures and collects reports of missing ones, starting with an empty list for each
// test.
class SkinButtonTest : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("SkinButton", [] {
            // NAME gives the width, NAME_ the height.
            TestResources::AddSolid("sb_b", 30, 12, 0xFF0000);
            // Smaller than sb_b in width but deciding the height: the button becomes 30 by 10, not
            // 30 by 12 or 20 by 10.
            TestResources::AddSolid("sb_b_", 20, 10, 0x0000FF);
            TestResources::AddSolid("sb_bD", 30, 10, 0x00FF00);
            // Has neither a NAME_ nor a NAMED companion, for the tests of failed creation.
            TestResources::AddSolid("sb_lone", 30, 10, 0xFF0000);
        });
    }
    void SetUp() override
    {
        ViewTest::SetUp();
        // The handler is set for the whole process and refers to this fixture, so TearDown has to
        // remove it before the fixture is destroyed.
        CJpegImage::SetMissingResourceHandler([this](const CString& name) { m_missing.push_back(name.Str()); });
    }
    void TearDown() override
    {
        CJpegImage::SetMissingResourceHandler(nullptr);
        ViewTest::TearDown();
    }
    std::vector<std::string> m_missing;
};

TEST_F(SkinButtonTest, LinesGiveKindStateIdAndRectangle)
{
    struct Case {
        const char* line;
        bool ex;
        const char* kind;
        // In both states -1 means that the button does not have the state at all, while 0 means
        // that it has it and it is off. Only the Ex form gives a marked state.
        int check, marked, id;
        CRect rect;
    } const cases[] = {
        {"radio sb_b 2003 10 20", false, "radio", 0, -1, 2003, CRect(15, 27, 45, 37)},
        {"sb_b 2000 0 0", false, "", -1, -1, 2000, CRect(5, 7, 35, 17)},
        {"check\tsb_b\t2001  1 2", false, "check", 0, -1, 2001, CRect(6, 9, 36, 19)},
        {"left sb_b 2002 0 0", false, "left", -1, -1, 2002, CRect(5, 7, 35, 17)},
        // A navigation word after a kind word wins the kind; two states stay.
        {"radio type sb_b 2004 0 0", false, "type", 0, -1, 2004, CRect(5, 7, 35, 17)},
        {"radio sb_b 2005 0 0", true, "radio", 0, 0, 2005, CRect(5, 7, 35, 17)},
    };
    for (const Case& c : cases) {
        CSkinButton b;
        // Added to the position in the line: "10 20" becomes (15,27), and with a size of 30 by 10
        // the rectangle ends at (45,37).
        CPoint origin(5, 7);
        ASSERT_TRUE(c.ex ? b.CreateJpegButtonEx(c.line, &m_parent, &origin)
                         : b.CreateJpegButton(c.line, &m_parent, &origin))
            << c.line;
        EXPECT_EQ(b.m_kind, c.kind) << c.line;
        EXPECT_EQ(b.m_checkState, c.check) << c.line;
        EXPECT_EQ(b.m_marked, c.marked) << c.line;
        EXPECT_EQ(b.m_id, c.id) << c.line;
        EXPECT_EQ(b.GetDlgCtrlID(), c.id) << c.line;
        EXPECT_EQ(b.m_name, "sb_b") << c.line;
        EXPECT_EQ(b.GetWindowText(), "sb_b") << c.line;
        EXPECT_EQ(b.GetRectInParent(), c.rect) << c.line;
    }
    EXPECT_TRUE(m_missing.empty());
}

// Creation has to fail without leaving a window behind when a picture it needs is absent.
TEST_F(SkinButtonTest, MissingPictureGivesNoWindow)
{
    CSkinButton plain;
    EXPECT_FALSE(plain.CreateJpegButton("sb_lone 2000 0 0", &m_parent, nullptr));
    EXPECT_FALSE(plain.IsWindow());
    CSkinButton marked; // NAMED missing
    EXPECT_FALSE(marked.CreateJpegButtonEx("sb_lone 2000 0 0", &m_parent, nullptr));
    CSkinButton bitmap;
    EXPECT_FALSE(bitmap.CreateBitmapButton("check sb 300 0 0", &m_parent, nullptr));
    // The line is parsed before the picture is looked up, so the kind is set even though creation
    // failed.
    EXPECT_EQ(bitmap.m_kind, "check");
    // The first entry comes from the plain button and the other two from the marked one, which
    // goes on to look for NAMED after NAME_ is missing. The bitmap button reports nothing here.
    EXPECT_EQ(m_missing, (std::vector<std::string>{"sb_lone_", "sb_lone_", "sb_loneD"}));
}

TEST_F(SkinButtonTest, PicturesFollowPressedCheckedAndMarked)
{
    CSkinButton push;
    ASSERT_TRUE(push.CreateJpegButton("sb_b 2000 0 0", &m_parent, nullptr));
    CSkinButton two;
    // Placed at x 40, clear of the first button, which ends at 30, so both can be checked by pixel
    // at the same time.
    ASSERT_TRUE(two.CreateJpegButtonEx("check sb_b 2001 40 0", &m_parent, nullptr));
    PumpPending();
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kResting));
    EXPECT_TRUE(Near(ScreenPixel(45, 5), kResting));

    // A push button shows NAME while held down.
    plat::InjectMouseButton(1, true, 5, 5);
    PumpPending();
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kPressed));
    plat::InjectMouseButton(1, false, 5, 5);
    PumpPending();
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kResting));

    // The steps build on each other, since a mark stays until it is cleared. While it is set, it
    // hides the checked state: checked or not, the button shows green. Clearing it brings back the
    // picture for the current check state.
    struct Step {
        int check;
        int mark;               // 1 SetMarked, 0 ClearMarked, -1 leave
        COLORREF shown;
    } const steps[] = {
        {1, -1, kPressed}, {1, 1, kMarked}, {0, -1, kMarked}, {1, -1, kMarked}, {1, 0, kPressed}, {0, -1, kResting},
    };
    for (const Step& s : steps) {
        if (s.mark == 1)
            two.SetMarked();        // also unchecks
        else if (s.mark == 0)
            two.ClearMarked();
        // Has to come after SetMarked, which would otherwise reset the check state this step wants
        // to test.
        two.m_checkState = s.check;
        two.RedrawWindow();
        EXPECT_TRUE(Near(ScreenPixel(45, 5), s.shown)) << s.check << " " << s.mark;
    }
    // A push button has no check state to reset, so the call reports false.
    EXPECT_FALSE(push.ResetRadio());
}

TEST_F(SkinButtonTest, GlowLightsOnHoverAndFadesToRest)
{
    CSkinButton b;
    ASSERT_TRUE(b.CreateJpegButton("sb_b 2000 0 0", &m_parent, nullptr));
    b.m_glowEnabled = TRUE;
    PumpPending();
    b.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(b.GetGlowLevel(), 255);
    // The button captures the mouse on hover, because otherwise it would not receive the move that
    // leaves its area.
    EXPECT_EQ(CWnd::GetCapture(), &b);
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kPressed));

    // x 50 lies outside the 30 pixel width. Leaving releases the capture and starts the fade.
    b.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 5)); // leaves
    EXPECT_NE(CWnd::GetCapture(), &b);
    EXPECT_TRUE(b.IsGlowTimerRunning());
    int ticks = 0;
    // The limit of 100 ends the loop if the timer should never stop.
    while (b.IsGlowTimerRunning() && ticks < 100) {
        const int before = b.GetGlowLevel();
        // Ticks are sent by hand, so the fade does not depend on real time.
        b.SendMessage(WM_TIMER, CSkinButton::GLOW_TIMER);
        ++ticks;
        EXPECT_LT(b.GetGlowLevel(), before);
    }
    // Falling from 255 to 0 in 28 to 49 ticks means an average drop of about 5 to 9 levels per
    // tick.
    EXPECT_GE(ticks, 28);
    EXPECT_LE(ticks, 49);
    EXPECT_EQ(b.GetGlowLevel(), 0);
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kResting));

    // A release at level 0 starts a fade that ends at once instead of
    // wrapping round to a bright level.
    b.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(b.IsGlowTimerRunning());
    b.SendMessage(WM_TIMER, CSkinButton::GLOW_TIMER);
    EXPECT_EQ(b.GetGlowLevel(), 0);
    EXPECT_FALSE(b.IsGlowTimerRunning());
}

} // namespace

/*
 * Checks the progress bar, the picture-based text and the scroll bar by pixel colour, rectangle
 * and message. Each control is created under the fixture's parent window from single-colour
 * pictures or a strip of coloured cells, so a pixel shows which part was drawn. Expected numbers
 * follow from the picture sizes: the bar is 40 pixels wide, a text cell 8 and the scroll thumb 10
 * by 20. For dragging, a second window logs the scroll messages that the bar sends.
 */
#include "toolkit/SkinProgress.h"
#include "toolkit/SkinScrollBar.h"
#include "toolkit/SkinText.h"

#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

#include <memory>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Registers the pictures the control tests share; names ending in an underscore are the full
// version of a progress bar.
class SkinControls : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("SkinControls", [] {
            TestResources::AddSolid("sc_bar", 40, 10, 0x0000FF);
            TestResources::AddSolid("sc_bar_", 40, 10, 0xFF0000);
            // Has no full version, which a progress bar has to tolerate.
            TestResources::AddSolid("sc_lone", 40, 10, 0x0000FF);
            // Three 8-pixel cells: the blank (grey), A (red), B (green).
            TestResources::AddPicture("sc_strip", 24, 5, false, [](int x, int) {
                return x < 8 ? 0x808080u : x < 16 ? 0xFF0000u : 0x00FF00u;
            });
            TestResources::AddSolid("sc_thumb", 10, 20, 0xFF0000);
            TestResources::AddSolid("sc_face", 300, 200, 0x808080);
        });
    }
};

TEST_F(SkinControls, ProgressShowsFullPictureOverItsShare)
{
    auto bar = std::make_unique<CSkinProgress>();
    // The line gives name, id and position only; the size of 40 by 10 comes from the picture.
    ASSERT_TRUE(bar->CreateFromLine(&m_parent, "sc_bar 2005 10 20"));
    EXPECT_EQ(bar->GetRectInParent(), CRect(10, 20, 50, 30));
    EXPECT_EQ(bar->GetDlgCtrlID(), 2005);
    EXPECT_EQ(bar->GetWindowText(), "sc_bar");
    EXPECT_EQ(bar->GetClassStyle() & CS_OWNDC, CS_OWNDC);

    struct Case {
        // The share is pos * 40 / range, rounded down: 1 of 3 gives 13. It is limited to 0 and 40,
        // and a range of zero or less shows nothing as full. The last case would overflow 32 bits
        // if multiplied before dividing.
        int pos, range, full;   // full: the columns shown full
    };
    const Case cases[] = {
        {0, 10, 0}, {10, 10, 40}, {5, 10, 20}, {1, 3, 13}, {15, 10, 40}, {-5, 10, 0}, {3, 0, 0}, {3, -2, 0},
        {2000000000, 2000000000, 40},
    };
    for (const Case& c : cases) {
        bar->SetPos(c.pos, c.range); // redraws at once
        if (c.full > 0) {
            // Looks at the last full column here and the first empty one below, so an error of a
            // single pixel is noticed. Either check is left out when that column does not exist.
            EXPECT_TRUE(Near(ScreenPixel(10 + c.full - 1, 25), kRed)) << c.pos << "/" << c.range;
        }
        if (c.full < 40) {
            EXPECT_TRUE(Near(ScreenPixel(10 + c.full, 25), kBlue)) << c.pos << "/" << c.range;
        }
    }
}

// The empty picture is required because it gives the control its size; the full one is optional.
TEST_F(SkinControls, ProgressNeedsItsEmptyPicture)
{
    CSkinProgress missing;
    EXPECT_FALSE(missing.CreateFromLine(&m_parent, "sc_nothing 2005 10 20"));
    EXPECT_FALSE(missing.IsWindow());
    CSkinProgress lone; // no full picture: the full share stays unpainted
    ASSERT_TRUE(lone.CreateFromLine(&m_parent, "sc_lone 2006 10 40"));
    lone.SetPos(10, 10);
    // Black is what lies in the full share when nothing is painted there, so the empty picture
    // must not fill in for the missing one.
    EXPECT_EQ(ScreenPixel(20, 45), RGB(0, 0, 0));
}

TEST_F(SkinControls, TextIsRightAlignedWithBlankCellsOnTheLeft)
{
    CSkinText text;
    // The characters "AB" name the cells after the blank one, so A is the second cell of the strip
    // and B the third. The bottom of 99 is ignored in favour of the cell height: 20 + 5 = 25.
    ASSERT_TRUE(text.CreateFromLine(&m_parent, "T 10 20 30 99 sc_strip AB 8 5"));
    EXPECT_EQ(text.GetRectInParent(), CRect(10, 20, 30, 25)); // one cell high
    EXPECT_EQ(text.GetDlgCtrlID(), 100);
    EXPECT_EQ(text.GetName(), "T");

    // B goes to columns 11-19, A to 3-11, blank cells to the rest.
    text.SetText("AB");
    // Column 1 lies left of both letters and must be covered by a blank cell, not left as it was.
    EXPECT_TRUE(Near(ScreenPixel(10 + 1, 22), kGrey));
    EXPECT_TRUE(Near(ScreenPixel(10 + 6, 22), kRed));
    EXPECT_TRUE(Near(ScreenPixel(10 + 16, 22), kGreen));

    text.SetText("zA"); // a character not in the set is a blank cell
    EXPECT_TRUE(Near(ScreenPixel(10 + 6, 22), kGrey));
    EXPECT_TRUE(Near(ScreenPixel(10 + 16, 22), kRed));

    text.SetText(""); // kept as it was
    EXPECT_EQ(text.GetText(), "zA");
}

TEST_F(SkinControls, ScrollBarStartsAtTheTopCentred)
{
    CJpegImage face;
    ASSERT_TRUE(face.LoadFromResource("sc_face"));
    CSkinScrollBar bar;
    // The bar is 20 wide and the thumb 10, so centring leaves 5 on either side. A null target is
    // accepted.
    ASSERT_TRUE(bar.Create(&face, CRect(50, 10, 70, 110), "sc_thumb", &m_parent, nullptr));
    EXPECT_EQ(bar.m_min, 0);
    EXPECT_EQ(bar.m_max, 10);
    EXPECT_EQ(bar.m_pos, 0);
    EXPECT_EQ(bar.GetThumbRect(), CRect(5, 0, 15, 20));
    EXPECT_EQ(bar.GetDlgCtrlID(), 100);
    EXPECT_FLOAT_EQ(bar.GetPosRatio(), 0.0f);
    PumpPending();
    EXPECT_TRUE(Near(ScreenPixel(60, 15), kRed));    // thumb
    EXPECT_TRUE(Near(ScreenPixel(52, 15), kGrey));   // face beside it
    EXPECT_TRUE(Near(ScreenPixel(60, 50), kGrey));   // face below it
}

TEST_F(SkinControls, DraggingTheThumbReportsUnclampedPositions)
{
    std::vector<LoggedMsg> log;
    TestWnd target(&log);
    ASSERT_TRUE(target.CreateChild(&m_parent, CRect(200, 0, 210, 10), 7));
    CJpegImage face;
    ASSERT_TRUE(face.LoadFromResource("sc_face"));
    CSkinScrollBar bar;
    ASSERT_TRUE(bar.Create(&face, CRect(50, 10, 70, 110), "sc_thumb", &m_parent, &target));
    // Set after Create, which puts the range at 0 to 10.
    bar.m_max = 9;

    // Presses inside the thumb, which starts the drag.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    struct Step {
        int y;
        int pos;        // reported
        int thumbTop;
    };
    // The thumb can travel 100 - 20 = 80 pixels. The position comes from the pointer alone,
    // whatever the offset at which the thumb was grabbed. The thumb is then placed from the
    // rounded position: 4 * 80 / 9 gives 35, not 40. Only the thumb is held within the bar, while
    // 200 * 9 / 80 is reported as 22.
    const Step steps[] = {
        {40, 4, 35},    // 40 * 9 / 80
        {200, 22, 80},  // past the bottom: the thumb stops there
        {-30, -3, 0},   // above the bar: negative, the thumb at the top
        {80, 9, 80},
    };
    for (const Step& s : steps) {
        log.clear();
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, s.y));
        const std::vector<LoggedMsg> scrolls = Only(log, WM_VSCROLL);
        ASSERT_EQ(scrolls.size(), 1u) << s.y;
        EXPECT_EQ(scrolls[0].wParam & 0xFFFF, static_cast<WPARAM>(SB_THUMBTRACK));
        // The position travels in the upper 16 bits, so it has to be read as a signed 16-bit value
        // for -3 to come out right.
        EXPECT_EQ(static_cast<std::int16_t>(scrolls[0].wParam >> 16), s.pos) << s.y;
        EXPECT_EQ(scrolls[0].lParam, reinterpret_cast<LPARAM>(bar.m_hWnd));
        EXPECT_EQ(bar.m_pos, s.pos);
        EXPECT_EQ(bar.GetThumbRect().top, s.thumbTop) << s.y;
    }
    EXPECT_FLOAT_EQ(bar.GetPosRatio(), 1.0f);

    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 80));
    // Emptied after the release, so that only messages sent by the later moves are counted.
    log.clear();
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
    EXPECT_TRUE(Only(log, WM_VSCROLL).empty());

    // A press beside the thumb starts no drag.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1, 30));
    EXPECT_TRUE(Only(log, WM_VSCROLL).empty());
}

// With a bar 20 high and a thumb of 20 there is no travel to divide by. The position then stays at
// the minimum and the ratio at 0, wherever the pointer is dragged.
TEST_F(SkinControls, ScrollBarNoTallerThanItsThumb)
{
    std::vector<LoggedMsg> log;
    TestWnd target(&log);
    ASSERT_TRUE(target.CreateChild(&m_parent, CRect(200, 0, 210, 10), 7));
    CSkinScrollBar bar;
    ASSERT_TRUE(bar.Create(nullptr, CRect(50, 10, 70, 30), "sc_thumb", &m_parent, &target));
    // A minimum other than 0 shows that the position falls back to the minimum and not simply to
    // zero.
    bar.m_min = 2;
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, 15));
    EXPECT_EQ(bar.m_pos, 2);
    EXPECT_FLOAT_EQ(bar.GetPosRatio(), 0.0f);
    bar.SendMessage(WM_LBUTTONUP, 0, 0);
}

} // namespace

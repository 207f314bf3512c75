/*
 * Runs a modal message box that fades out and checks its timing, opacity and screen pixels from
 * inside its own timer. The derived box counts a tick, lets the base class handle it, then hands
 * itself to a hook, so a test sees the state that the tick left behind. DoModal does not return
 * until the box has ended, so the mid-fade checks sit in the hook and the totals are checked
 * afterwards.
 */
#include "toolkit/FadeMessageDlg.h"
#include "toolkit/SkinStatic.h"

#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Counts the ticks of the box's own timer.
class CountedFade : public CFadeMessageDlg {
public:
    CountedFade(const char* text, CPoint at) : CFadeMessageDlg(text, &at, nullptr) {}
    void OnTimer(UINT_PTR id) override
    {
        ++m_ticks;
        CFadeMessageDlg::OnTimer(id);
        if (m_onTick)
            m_onTick(*this);
    }
    std::function<void(CountedFade&)> m_onTick;
    int m_ticks = 0;
};

class FadeMessageDlgTest : public UiTest {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("FadeMessage", [] {
            TestResources::AddSourceFile("TXT", "message", "layouts/chess/message.txt");
            TestResources::AddSourceFile("JPEG", "message", "ui/chess/message.jpg");
        });
    }
    void SetUp() override
    {
        UiTest::SetUp();
        plat::Screen::Get().Framebuffer().Fill(0xFFFFFF); // what lies behind the box
    }
};

// Face "message" (400 x 60) at (208, 265).
constexpr int kX = 208 + 3;
constexpr int kY = 265 + 50;

TEST_F(FadeMessageDlgTest, StandsStillThenFadesAndEndsOnTheThirtyFifthTick)
{
    CJpegImage face;
    ASSERT_TRUE(face.LoadFromResource("message"));
    // The same spot of the face as kX, kY on the screen: row 50, column 3, at 3 bytes per pixel
    // with blue first.
    const std::uint8_t* px = face.GetPixels() + 50 * face.GetPitch() + 3 * 3;
    const COLORREF facePixel = RGB(px[2], px[1], px[0]);

    std::vector<int> alphas;
    CountedFade box("Check!", CPoint(0, 0));
    box.m_onTick = [&](CountedFade& d) {
        alphas.push_back(d.GetAlpha());
        if (d.m_ticks == 10) { // still: the face itself
            EXPECT_TRUE(Near(ScreenPixel(kX, kY), facePixel, 10));
        }
        if (d.m_ticks == 34) { // the last frame: 15/255 of the face over white
            // A face value of 100, for example, gives (1500 + 61200) / 255 = 245.
            const auto mix = [](int f) { return (f * 15 + 255 * 240) / 255; };
            EXPECT_TRUE(Near(ScreenPixel(kX, kY),
                             RGB(mix(GetRValue(facePixel)), mix(GetGValue(facePixel)), mix(GetBValue(facePixel))), 4));
        }
    };
    EXPECT_EQ(box.DoModal(), 1);
    EXPECT_EQ(box.m_ticks, 35);
    ASSERT_EQ(alphas.size(), 35u);
    EXPECT_EQ(alphas[9], 255);
    // Tick 11 takes the first 10 off, so tick 34 leaves 255 - 24 * 10 = 15.
    EXPECT_EQ(alphas[10], 245);
    EXPECT_EQ(alphas[33], 15);
    ASSERT_EQ(box.GetStatics().size(), 1u);
    EXPECT_EQ(box.GetStatics()[0]->GetText(), "Check!");
}

TEST_F(FadeMessageDlgTest, RepaintDuringTheFadeAdvancesItOneStep)
{
    int before = 0, after = 0;
    CountedFade box("x", CPoint(0, 0));
    box.m_onTick = [&](CountedFade& d) {
        if (d.m_ticks != 11)
            return;
        before = d.GetAlpha();
        d.Invalidate();
        d.UpdateWindow();
        after = d.GetAlpha();
        // A result other than the 1 of a finished fade shows that this call ended the box.
        d.EndDialog(7);
    };
    EXPECT_EQ(box.DoModal(), 7);
    EXPECT_EQ(before, 245);
    EXPECT_EQ(after, 235);
}

} // namespace

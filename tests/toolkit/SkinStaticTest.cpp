#include "toolkit/SkinStatic.h"

#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

#include <algorithm>
#include <utility>

namespace {

class SkinStaticTest : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("SkinStatic", [] {
            // Grey whose level follows x, so that the part drawn can be told.
            TestResources::AddPicture("ss_face", 300, 200, false, [](int x, int) {
                const std::uint32_t v = 60 + static_cast<std::uint32_t>(x) / 2;
                return v << 16 | v << 8 | v;
            });
        });
    }
    // Bounding box of the screen pixels near colour inside area.
    static CRect Box(const CRect& area, COLORREF colour)
    {
        CRect box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (Near(ScreenPixel(x, y), colour, 12)) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }
    static std::pair<double, double> Centroid(const CRect& area, COLORREF colour)
    {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (Near(ScreenPixel(x, y), colour, 12)) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        return n ? std::pair{sx / n, sy / n} : std::pair{0.0, 0.0};
    }
};

TEST_F(SkinStaticTest, CaptionIsCentredOverItsFacePartWithShadow)
{
    CJpegImage face;
    ASSERT_TRUE(face.LoadFromResource("ss_face"));
    CSkinStatic caption(&face);
    CPoint origin(10, 10);
    const CRect rect(100, 50, 220, 80);
    ASSERT_TRUE(caption.Create("msg", &m_parent, rect, &origin, 100, RGB(45, 255, 0)));
    EXPECT_EQ(caption.GetRectInParent(), CRect(110, 60, 230, 90));
    EXPECT_EQ(caption.GetDlgCtrlID(), 100);
    EXPECT_EQ(caption.GetName(), "msg");
    caption.SetText("Check");
    PumpPending();

    // The ground is the face at the kept rectangle, not at the window's place.
    EXPECT_TRUE(Near(ScreenPixel(110, 89), RGB(110, 110, 110), 8));
    EXPECT_TRUE(Near(ScreenPixel(229, 89), RGB(169, 169, 169), 8));

    const CRect area(110, 60, 230, 90);
    const CRect text = Box(area, RGB(45, 255, 0));
    ASSERT_FALSE(text.IsRectEmpty());
    // The shadow is the caption one pixel right and down, partly under it:
    // what shows of it lies below and to the right of the caption.
    const auto [tx, ty] = Centroid(area, RGB(45, 255, 0));
    const auto [sx, sy] = Centroid(area, RGB(0, 0, 0));
    EXPECT_GT(sx, tx + 0.2);
    EXPECT_LT(sx, tx + 5);
    EXPECT_GT(sy, ty + 0.2);
    EXPECT_LT(sy, ty + 5);
    EXPECT_GE(text.top, 60 + 5);
    EXPECT_LE(std::abs((text.left + text.right) / 2 - 170), 2);

    // A caption set later shows only after a repaint.
    caption.SetText("");
    PumpPending();
    EXPECT_FALSE(Box(area, RGB(45, 255, 0)).IsRectEmpty());
    caption.Invalidate();
    PumpPending();
    EXPECT_TRUE(Box(area, RGB(45, 255, 0)).IsRectEmpty());
}

} // namespace

#include "platform/gfx/CDC.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t RED = 0x00FF0000;
constexpr std::uint32_t BLUE = 0x000000FF;

// A 40x30 framebuffer with a window whose client starts at (10, 5) and
// whose visible area is (10, 5)-(30, 25) less a covering popup at (20, 5)-(30, 15).
struct WindowFixture : ::testing::Test {
    plat::Surface screen{40, 30};
    CRgn visible;
    WindowFixture()
    {
        visible.CreateRectRgn(10, 5, 30, 25);
        CRgn popup;
        popup.CreateRectRgn(20, 5, 30, 15);
        visible.CombineRgn(&visible, &popup, RGN_DIFF);
    }
};

} // namespace

TEST_F(WindowFixture, FillGoesThroughOriginAndClip)
{
    CDC dc(screen, CPoint(10, 5), visible);
    dc.FillSolidRect(CRect(-5, -5, 100, 100), RGB(255, 0, 0));
    EXPECT_EQ(screen.GetPixel(10, 5), RED);
    EXPECT_EQ(screen.GetPixel(19, 14), RED);
    EXPECT_EQ(screen.GetPixel(20, 14), 0u);  // under the popup
    EXPECT_EQ(screen.GetPixel(25, 20), RED);
    EXPECT_EQ(screen.GetPixel(9, 10), 0u);   // left of the window
    EXPECT_EQ(screen.GetPixel(29, 25), 0u);  // below it
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 20, 20));
}

TEST_F(WindowFixture, SelectedClipRegionNarrowsAndResets)
{
    CDC dc(screen, CPoint(10, 5), visible);
    CRgn small;
    small.CreateRectRgn(0, 0, 2, 2); // context coordinates
    dc.SelectClipRgn(&small);
    dc.FillSolidRect(CRect(0, 0, 20, 20), RGB(0, 0, 255));
    EXPECT_EQ(screen.GetPixel(11, 6), BLUE);
    EXPECT_EQ(screen.GetPixel(12, 6), 0u);
    dc.SelectClipRgn(nullptr);
    dc.FillSolidRect(CRect(5, 15, 6, 16), RGB(0, 0, 255));
    EXPECT_EQ(screen.GetPixel(15, 20), BLUE);

    // IntersectClipRect narrows the window's own area.
    dc.IntersectClipRect(CRect(15, 15, 40, 40));
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(15, 15, 20, 20));
    dc.FillSolidRect(CRect(0, 0, 40, 40), RGB(255, 0, 0));
    EXPECT_EQ(screen.GetPixel(25, 20), RED);
    EXPECT_EQ(screen.GetPixel(24, 20), 0u);
    EXPECT_EQ(screen.GetPixel(30, 20), 0u); // outside the window
}

TEST_F(WindowFixture, BitBltFromMemoryContext)
{
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(4, 4));
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    EXPECT_EQ(mem.SelectObject(&bmp), nullptr);
    mem.FillSolidRect(CRect(0, 0, 4, 4), RGB(0, 0, 255));
    mem.SetPixel(3, 3, RGB(255, 0, 0));
    CDC dc(screen, CPoint(10, 5), visible);
    // The source rectangle runs one pixel past the bitmap on the left and top.
    EXPECT_TRUE(dc.BitBlt(0, 0, 5, 5, &mem, -1, -1, SRCCOPY));
    EXPECT_EQ(screen.GetPixel(10, 5), 0u); // no source there
    EXPECT_EQ(screen.GetPixel(11, 6), BLUE);
    EXPECT_EQ(screen.GetPixel(14, 9), RED);
    EXPECT_EQ(screen.GetPixel(15, 10), 0u);

    // The bitmap outlives its deletion while selected.
    bmp.DeleteObject();
    mem.FillSolidRect(CRect(0, 0, 1, 1), RGB(1, 2, 3));
    EXPECT_EQ(mem.GetPixel(0, 0), RGB(1, 2, 3));
}

TEST(Dc, MemoryContextWithoutBitmapDrawsNothing)
{
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    mem.FillSolidRect(CRect(0, 0, 5, 5), RGB(1, 1, 1));
    EXPECT_EQ(mem.GetSafeHdc(), nullptr);
    EXPECT_FALSE(mem.BitBlt(0, 0, 1, 1, &mem, 0, 0, SRCCOPY));
}

TEST(Dc, RasterOperations)
{
    struct Case {
        DWORD rop;
        std::uint32_t expected;
    };
    const std::uint32_t src = 0x00F0A050;
    const std::uint32_t dst = 0x000F0FF0;
    const Case cases[] = {
        {SRCCOPY, src},           {SRCPAINT, src | dst}, {SRCAND, src & dst},     {SRCINVERT, src ^ dst},
        {NOTSRCCOPY, ~src & 0xFFFFFF}, {DSTINVERT, dst ^ 0xFFFFFF}, {BLACKNESS, 0}, {WHITENESS, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        plat::Surface s(1, 1);
        plat::Surface d(1, 1);
        s.SetPixel(0, 0, src);
        d.SetPixel(0, 0, dst);
        CDC sdc(s, CPoint(), s.Bounds());
        CDC ddc(d, CPoint(), d.Bounds());
        EXPECT_TRUE(ddc.BitBlt(0, 0, 1, 1, &sdc, 0, 0, c.rop));
        EXPECT_EQ(d.GetPixel(0, 0), c.expected) << std::hex << c.rop;
    }
}

TEST(Dc, FocusRectInvertsEveryOtherPixelAndUndoes)
{
    plat::Surface s(8, 6);
    CDC dc(s, CPoint(), s.Bounds());
    const CRect r(1, 1, 7, 5);
    dc.DrawFocusRect(&r);
    EXPECT_EQ(s.GetPixel(1, 1), 0x00FFFFFFu);
    EXPECT_EQ(s.GetPixel(2, 1), 0u);
    EXPECT_EQ(s.GetPixel(3, 3), 0u); // inside untouched
    dc.DrawFocusRect(&r);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(s.GetPixel(x, y), 0u);
}

// A context reused for another window keeps no clip of the one before, even
// when the same region is selected again.
TEST_F(WindowFixture, ReattachedContextRecomputesTheSelectedClip)
{
    CDC dc(screen, CPoint(10, 5), visible);
    CRgn band;
    band.CreateRectRgn(0, 0, 40, 2);
    dc.SelectClipRgn(&band);
    dc.SelectClipRgn(nullptr);
    CRgn other;
    other.CreateRectRgn(0, 20, 40, 30);
    dc.Attach(screen, CPoint(0, 20), other);
    dc.SelectClipRgn(&band);
    dc.FillSolidRect(CRect(0, 0, 40, 10), RGB(255, 0, 0));
    EXPECT_EQ(screen.GetPixel(0, 20), RED);
    EXPECT_EQ(screen.GetPixel(39, 21), RED);
    EXPECT_EQ(screen.GetPixel(0, 22), 0u);
    EXPECT_EQ(screen.GetPixel(12, 5), 0u); // nothing where the first window was
}

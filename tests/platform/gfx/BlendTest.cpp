/*
 * Checks that pixels drawn through a device context come out with the right value and in the right
 * place, for alpha blending, stretched copies and device-independent bitmaps. Each test sets up a
 * source with known pixels, draws it into a plain Surface through a CDC, and reads the Surface
 * back directly. Surface pixels are written 0x00RRGGBB, while RGB() colours passed to a context
 * have red in the low byte, so the two kinds of constant cannot be interchanged.
 */
#include "platform/gfx/CDC.h"
#include "platform/gfx/PngWriter.h"
#include "tests/common/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::uint32_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 255; }

// A memory context over a 32-bit bitmap filled with one premultiplied pixel.
struct Sprite {
    // Declared before dc, so it is destroyed after the context that has it selected.
    CBitmap bitmap;
    CDC dc;
    Sprite(int w, int h, std::uint32_t premultiplied)
    {
        bitmap.CreateBitmap(w, h);
        // Filling the surface directly stores the pixel as given, alpha byte included, with no
        // COLORREF conversion on the way.
        bitmap.GetSurface()->Fill(premultiplied);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
    }
};

BLENDFUNCTION PerPixel(BYTE constant)
{
    BLENDFUNCTION b;
    b.SourceConstantAlpha = constant;
    b.AlphaFormat = AC_SRC_ALPHA;
    return b;
}

} // namespace

TEST(AlphaBlend, PremultipliedWithConstantAlpha)
{
    struct Case {
        std::uint32_t source; // 0xAARRGGBB premultiplied
        BYTE constant;
        BYTE format;
        std::uint32_t expected; // over white
    };
    // Each result is source + white * (255 - alpha) / 255. For 0x80400000 red is 0x40 + 127 = 0xBF
    // and the other channels are 127 = 0x7F. A constant of 128 scales opaque black to alpha 128,
    // which also leaves 127 of the white.
    const Case cases[] = {
        {0xFF102030, 255, AC_SRC_ALPHA, 0x102030},
        {0x00000000, 255, AC_SRC_ALPHA, 0xFFFFFF},
        {0x80400000, 255, AC_SRC_ALPHA, 0xBF7F7F}, // half-transparent dark red
        {0xFF000000, 128, AC_SRC_ALPHA, 0x7F7F7F}, // opaque black at half strength
        {0x00000000, 128, 0, 0x7F7F7F},            // constant alpha alone ignores the pixel's
    };
    for (const Case& c : cases) {
        Sprite sprite(2, 2, c.source);
        plat::Surface screen(2, 2);
        screen.Fill(0x00FFFFFF);
        CDC dc(screen, CPoint(), screen.Bounds());
        BLENDFUNCTION b;
        b.SourceConstantAlpha = c.constant;
        b.AlphaFormat = c.format;
        ASSERT_TRUE(dc.AlphaBlend(0, 0, 2, 2, &sprite.dc, 0, 0, 2, 2, b));
        // Only the three colour channels are compared, and a difference of 1 is allowed for
        // rounding.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>(Channel(screen.GetPixel(1, 1), shift)),
                        static_cast<int>(Channel(c.expected, shift)), 1)
                << std::hex << c.source << " " << int(c.constant);
    }
}

TEST(AlphaBlend, SourceRectangleMustLieInTheSource)
{
    Sprite sprite(4, 4, 0xFF000000);
    plat::Surface screen(8, 8);
    CDC dc(screen, CPoint(), screen.Bounds());
    // Columns 1 to 4 are asked of a bitmap whose last column is 3, so the whole call is refused;
    // an exact fit is accepted.
    EXPECT_FALSE(dc.AlphaBlend(0, 0, 4, 4, &sprite.dc, 1, 0, 4, 4, PerPixel(255)));
    EXPECT_FALSE(dc.AlphaBlend(0, 0, 4, 4, &sprite.dc, -1, 0, 4, 4, PerPixel(255)));
    EXPECT_TRUE(dc.AlphaBlend(0, 0, 4, 4, &sprite.dc, 0, 0, 4, 4, PerPixel(255)));
}

// A board-like outline selected as the clip: blending touches only the pixels
// inside it, through the window's origin; clearing the clip restores the
// whole window.
TEST(AlphaBlend, HonoursAPolygonClipRegion)
{
    plat::Surface screen(120, 90);
    screen.Fill(0x00FFFFFF);
    CRgn visible;
    // The visible region is in screen coordinates, while the outline below is in the context's
    // own, offset by (10, 10).
    visible.CreateRectRgn(10, 10, 110, 80);
    CDC dc(screen, CPoint(10, 10), visible);
    const CPoint outline[] = {{30, 5}, {70, 5}, {95, 65}, {5, 65}, {30, 5}};
    CRgn board;
    ASSERT_TRUE(board.CreatePolygonRgn(outline, 5, ALTERNATE));
    dc.SelectClipRgn(&board);
    Sprite shadow(64, 96, 0x80000000); // black at alpha 128
    // The 64x96 source is stretched to 100x70, so the clip has to hold for scaled drawing too.
    // Alpha 128 black over white leaves 127 in each channel.
    ASSERT_TRUE(dc.AlphaBlend(0, 0, 100, 70, &shadow.dc, 0, 0, 64, 96, PerPixel(255)));
    int touched = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            // Taking off the origin turns the screen pixel into context coordinates for the board
            // region; the visible region is asked with the screen position itself.
            const bool inside = board.PtInRegion(x - 10, y - 10) && visible.PtInRegion(x, y);
            const std::uint32_t p = screen.GetPixel(x, y);
            if (inside) {
                ++touched;
                EXPECT_NEAR(static_cast<int>(Channel(p, 8)), 127, 1) << x << "," << y;
            } else {
                ASSERT_EQ(p, 0x00FFFFFFu) << x << "," << y;
            }
        }
    // The trapezoid is 40 wide at the top, 90 at the bottom and 60 high, about 3900 pixels. The
    // bound keeps the loop from passing because hardly any pixel counted as inside.
    EXPECT_GT(touched, 3000);
    plat::SavePng(screen, TestOutputPath("alpha_blend_polygon_clip.png"));

    // The pixel (0, 0) lies outside the outline but inside the window, so it can be painted only
    // once the selected clip is gone.
    dc.SelectClipRgn(nullptr);
    dc.FillSolidRect(CRect(0, 0, 1, 1), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(1, 2, 3));
}

TEST(StretchBlt, StretchedRowsLandWhereExpected)
{
    // A 2x4 source: rows red, green, blue, white.
    CBitmap bmp;
    bmp.CreateBitmap(2, 4);
    const std::uint32_t rows[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    for (int y = 0; y < 4; ++y)
        bmp.GetSurface()->FillRect(CRect(0, y, 2, y + 1), rows[y]);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    mem.SelectObject(&bmp);
    for (int mode : {COLORONCOLOR, HALFTONE}) {
        plat::Surface screen(6, 12);
        CDC dc(screen, CPoint(), screen.Bounds());
        dc.SetStretchBltMode(mode);
        ASSERT_TRUE(dc.StretchBlt(0, 0, 6, 12, &mem, 0, 0, 2, 4, SRCCOPY));
        // Twelve rows from four make three rows for each source row, hence y / 3. Both modes must
        // give the same hard edges when enlarging.
        for (int y = 0; y < 12; ++y)
            EXPECT_EQ(screen.GetPixel(5, y), rows[y / 3]) << "mode " << mode << " row " << y;
        // Shrinking 4 rows onto 2: nearest picks rows 0 and 2, halftone averages pairs.
        plat::Surface half(2, 2);
        CDC hdc(half, CPoint(), half.Bounds());
        hdc.SetStretchBltMode(mode);
        hdc.StretchBlt(0, 0, 2, 2, &mem, 0, 0, 2, 4, SRCCOPY);
        if (mode == COLORONCOLOR) {
            // The expected colours are those of source rows 1 and 3, the lower row of each pair.
            EXPECT_EQ(half.GetPixel(0, 0), 0x00FF00u);
            EXPECT_EQ(half.GetPixel(0, 1), 0xFFFFFFu);
        } else {
            // Red and green average to 127.5 in two channels, rounded up to 0x80. Blue and white
            // give 0x80, 0x80 and a full 0xFF.
            EXPECT_EQ(half.GetPixel(0, 0), 0x808000u);
            EXPECT_EQ(half.GetPixel(0, 1), 0x8080FFu);
        }
    }
}

TEST(StretchDIBits, SourceRowsCountFromTheBottomForBothOrdersAndDepths)
{
    // A 3x4 picture whose row r (from the top) has blue = 10 * r.
    const int w = 3;
    const int h = 4;
    for (int bits : {24, 32}) {
        const int bpp = bits / 8;
        // Bitmap rows are padded to a multiple of four bytes: three 24-bit pixels take 9 bytes and
        // become 12, while three 32-bit pixels fill 12 exactly.
        const int stride = (w * bpp + 3) / 4 * 4;
        std::vector<std::uint8_t> topDown(stride * h, 0);
        std::vector<std::uint8_t> bottomUp(stride * h, 0);
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < w; ++x) {
                topDown[r * stride + bpp * x] = static_cast<std::uint8_t>(10 * r);
                // Same picture with the rows stored last to first, so picture row 0 lands in
                // stored row 3.
                bottomUp[(h - 1 - r) * stride + bpp * x] = static_cast<std::uint8_t>(10 * r);
            }
        for (bool down : {true, false}) {
            BITMAPINFO info;
            info.bmiHeader.biWidth = w;
            // A negative height marks the rows as stored from the top down.
            info.bmiHeader.biHeight = down ? -h : h;
            info.bmiHeader.biBitCount = static_cast<WORD>(bits);
            plat::Surface screen(6, 4);
            CDC dc(screen, CPoint(), screen.Bounds());
            const void* pixels = down ? topDown.data() : bottomUp.data();
            // Source rows 1 and 2 from the top: ySrc = H - bottom = 4 - 3 = 1.
            EXPECT_EQ(dc.StretchDIBits(0, 0, 3, 2, 0, 1, 3, 2, pixels, &info, DIB_RGB_COLORS, SRCCOPY), 2);
            EXPECT_EQ(screen.GetPixel(0, 0), 10u) << bits << down;
            EXPECT_EQ(screen.GetPixel(2, 1), 20u) << bits << down;
            // Only two rows were drawn, so the third keeps the surface's initial zero.
            EXPECT_EQ(screen.GetPixel(0, 2), 0u) << bits << down;
            // Stretched twice as wide and tall: each source pixel covers 2x2.
            dc.StretchDIBits(0, 0, 6, 4, 0, 1, 3, 2, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
            EXPECT_EQ(screen.GetPixel(5, 1), 10u) << bits << down;
            // Screen row 2 maps to the second of the two chosen rows (2 / 2 = 1), which is picture
            // row 2 with blue 20.
            EXPECT_EQ(screen.GetPixel(5, 2), 20u) << bits << down;
            EXPECT_EQ(screen.GetPixel(0, 3), 20u) << bits << down;
        }
    }
}

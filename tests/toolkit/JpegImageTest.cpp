/*
 * Registers small made-up pictures and masks as resources once, then loads, combines, scales,
 * composites, inverts and draws them and compares single pixels with values worked out by hand.
 * The expected numbers below depend on the sizes and colours chosen in the setup, so both must
 * change together. Pixels are read as raw bytes in memory order: blue, green, red in three-channel
 * pictures, and red, green, blue, alpha in pictures built with a mask. Decoded colours may differ
 * slightly from those asked for, so most checks on loaded pictures allow a tolerance, while most
 * on filled pictures are exact.
 */
#include "toolkit/JpegImage.h"

#include "platform/gfx/CDC.h"
#include "platform/gfx/JpegEncoder.h"
#include "platform/gfx/PngWriter.h"
#include "platform/res/Resources.h"
#include "tests/common/TestOutput.h"
#include "tests/toolkit/TestResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using Pictures = TestResources;

struct JpegImage : ::testing::Test {
    static void SetUpTestSuite()
    {
        // gtest calls this setup again for each round of a repeated run in one process; the flag
        // keeps the pictures from being registered a second time.
        static bool done = false;
        if (done)
            return;
        done = true;
        // The ramp peaks at 8 * 20 + 6 * 5 = 190, so no value wraps past a byte.
        Pictures::AddPicture("grey", 9, 7, true, [](int x, int y) { return static_cast<std::uint32_t>(x * 20 + y * 5); });
        // 101 pixels of three bytes make 303 bytes, an odd row length that forces padding at the
        // row end.
        Pictures::AddPicture("odd", 101, 3, false, [](int, int) { return 0x00808080u; });
        Pictures::AddPicture("colour", 16, 12, false, [](int, int) { return 0x00C86432u; }); // r 200 g 100 b 50
        Pictures::AddPicture("white", 16, 12, true, [](int, int) { return 255u; });
        // The edge lies at column 8, a border between the 8 by 8 blocks of JPEG, so coding one
        // half does not blur into the other and exact 0 and 255 can be expected.
        Pictures::AddPicture("halfmask", 16, 12, true, [](int x, int) { return x < 8 ? 0u : 255u; });
        Pictures::AddPicture("smallmask", 4, 3, true, [](int, int) { return 255u; });
        Pictures::AddPicture("bigmask", 40, 30, true, [](int, int) { return 255u; });
        Pictures::AddPicture("bars", 100, 50, false, [](int, int y) { return y < 10 ? 0x00FF0000u : 0x000000FFu; });
    }

    // Rows are padded, so the row start comes from the pitch and not from width times channels.
    // The result has as many entries as the picture has channels, three or four, and an expected
    // vector must match that. There is no range check on x and y.
    static std::vector<int> Px(const CJpegImage& img, int x, int y)
    {
        const std::uint8_t* p = img.GetPixels() + y * img.GetPitch() + x * img.GetChannels();
        return std::vector<int>(p, p + img.GetChannels());
    }
    // The colour value stored for a given alpha: 200 at alpha 128 is 100.39, stored as 100.
    static int Premultiplied(int channel, int alpha)
    {
        return static_cast<int>(std::lround(channel * alpha / 255.0));
    }
    // Pixels with different channel counts never match, so a check with four expected values also
    // proves that the picture has an alpha channel. The tolerance applies to each channel alone,
    // not to their sum.
    static bool Near(const std::vector<int>& a, const std::vector<int>& b, int tolerance = 2)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i] - b[i]) > tolerance)
                return false;
        return true;
    }
};

} // namespace

TEST_F(JpegImage, GreyLoadsAsThreeEqualChannels)
{
    CJpegImage img;
    // Registered as "grey": the lookup of picture names ignores case.
    ASSERT_TRUE(img.LoadFromResource("GREY"));
    EXPECT_EQ(img.GetChannels(), 3);
    EXPECT_EQ(img.GetSize(), CSize(9, 7));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            const auto p = Px(img, x, y);
            EXPECT_EQ(p[0], p[1]);
            EXPECT_EQ(p[1], p[2]);
        }
    // The last pixel of the last row is right only if the padded rows are stepped through
    // correctly.
    EXPECT_NEAR(Px(img, 8, 6)[0], 8 * 20 + 6 * 5, 3);
}

TEST_F(JpegImage, RowPitchesOfOddWidths)
{
    CJpegImage img;
    ASSERT_TRUE(img.LoadFromResource("odd"));
    // Both pitches are the row bytes rounded up to a multiple of eight: 303 gives 304, and 404
    // gives 408 below. Rounding to four would leave 404 as it is.
    EXPECT_EQ(img.GetPitch(), 304);
    CJpegImage alpha;
    ASSERT_TRUE(alpha.LoadWithAlpha("odd", "odd", 255));
    EXPECT_EQ(alpha.GetPitch(), 408);
    EXPECT_EQ(alpha.GetChannels(), 4);
}

TEST_F(JpegImage, AlphaFromMask)
{
    CJpegImage img;
    ASSERT_TRUE(img.LoadWithAlpha("colour", "halfmask", 255));
    EXPECT_EQ(Px(img, 2, 2), (std::vector<int>{0, 0, 0, 0})); // black mask: nothing left
    EXPECT_TRUE(Near(Px(img, 12, 2), {200, 100, 50, 255}));   // channels reordered to R, G, B, A

    CJpegImage half;
    // A full mask value of 255 scaled by the overall alpha of 128 leaves an alpha of 128.
    ASSERT_TRUE(half.LoadWithAlpha("colour", "white", 128));
    EXPECT_TRUE(Near(Px(half, 5, 5), {100, 50, 25, 128}));    // premultiplied

    // Exactly: each colour channel times alpha / 255, rounded to the nearest,
    // against the colour picture as it decodes (blue, green, red).
    CJpegImage plain;
    ASSERT_TRUE(plain.LoadFromResource("colour"));
    const std::vector<int> bgr = Px(plain, 12, 2);
    EXPECT_EQ(Px(img, 12, 2)[3], 255);
    // At alpha 255 the multiplication changes nothing, so just the order of the channels differs
    // from the decoded picture.
    EXPECT_EQ(Px(img, 12, 2), (std::vector<int>{bgr[2], bgr[1], bgr[0], 255}));
    const std::vector<int> bgr5 = Px(plain, 5, 5);
    EXPECT_EQ(Px(half, 5, 5),
              (std::vector<int>{Premultiplied(bgr5[2], 128), Premultiplied(bgr5[1], 128), Premultiplied(bgr5[0], 128),
                                128}));

    struct Case {
        BOOL invert;
        int alpha;
    };
    // A picture made from a mask alone is black, and the mask lives in its alpha. Inverting turns
    // the white mask from alpha 255 into 0.
    for (const Case c : {Case{TRUE, 0}, Case{FALSE, 255}}) {
        CJpegImage mask;
        ASSERT_TRUE(mask.LoadMask("white", 255, nullptr, c.invert));
        EXPECT_EQ(Px(mask, 3, 3), (std::vector<int>{0, 0, 0, c.alpha}));
    }
    CJpegImage shadow;
    // Inverted, the black half becomes the opaque one: (255 - 0) * 110 / 255 = 110, while the
    // white half comes to 0.
    ASSERT_TRUE(shadow.LoadMask("halfmask", 110, nullptr, TRUE));
    EXPECT_EQ(Px(shadow, 1, 1), (std::vector<int>{0, 0, 0, 110}));
    EXPECT_EQ(Px(shadow, 12, 1), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(JpegImage, MaskOfAnotherSizeCoversOnlyTheOverlap)
{
    CJpegImage small;
    // The result keeps the size of the colour picture. Column 4 and row 3 are the first ones past
    // the 4 by 3 mask, and there colour and alpha are both 0.
    ASSERT_TRUE(small.LoadWithAlpha("colour", "smallmask", 255));
    EXPECT_EQ(small.GetSize(), CSize(16, 12));
    EXPECT_TRUE(Near(Px(small, 3, 2), {200, 100, 50, 255}));
    EXPECT_EQ(Px(small, 4, 2), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Px(small, 0, 3), (std::vector<int>{0, 0, 0, 0}));

    CJpegImage big;
    ASSERT_TRUE(big.LoadWithAlpha("colour", "bigmask", 255));
    EXPECT_EQ(big.GetSize(), CSize(16, 12));
    EXPECT_TRUE(Near(Px(big, 15, 11), {200, 100, 50, 255}));

    // CombineAlpha from a region partly outside the colour picture.
    CJpegImage colour;
    CJpegImage mask;
    ASSERT_TRUE(colour.LoadFromResource("colour"));
    ASSERT_TRUE(mask.LoadFromResource("smallmask"));
    CJpegImage part;
    // Here the result takes the size of the mask, and (14, 10) is where it starts in the 16 by 12
    // colour picture. Result pixel (1, 1) is colour pixel (15, 11), the last one there is; (2, 1)
    // would be column 16 and stays 0.
    ASSERT_TRUE(part.CombineAlpha(&colour, &mask, 14, 10));
    EXPECT_EQ(part.GetSize(), CSize(4, 3));
    EXPECT_TRUE(Near(Px(part, 1, 1), {200, 100, 50, 255}));
    EXPECT_EQ(Px(part, 2, 1)[0], 0);
}

TEST_F(JpegImage, FourComponentPicturesAreRefused)
{
    // The resource entry points into these bytes, so both are static and stay valid for the rest
    // of the run.
    static const std::vector<std::uint8_t> file = [] {
        std::vector<std::uint8_t> rgba(8 * 8 * 4, 200);
        std::vector<std::uint8_t> out;
        plat::EncodeJpeg(rgba.data(), 8, 8, 32, 4, 90, out);
        return out;
    }();
    ASSERT_FALSE(file.empty());
    static const plat::EmbeddedResource entry{"JPEG", "FOURCOMP", file.data(), file.size()};
    // The static initialiser registers the entry once, however often the test runs; the comma
    // expression gives it the value true.
    static const bool registered = (plat::RegisterEmbeddedResources(&entry, 1), true);
    EXPECT_TRUE(registered);
    CJpegImage img;
    // A good picture is loaded first, so that the refusal has something to clear.
    ASSERT_TRUE(img.LoadFromResource("colour"));
    EXPECT_FALSE(img.LoadFromResource("fourcomp"));
    EXPECT_TRUE(img.IsEmpty());
}

TEST_F(JpegImage, FailedReloadLeavesAnEmptyPicture)
{
    CString shown;
    CJpegImage::SetMissingResourceHandler([&](const CString& name) { shown = name; });
    CJpegImage img;
    ASSERT_TRUE(img.LoadFromResource("colour"));
    EXPECT_FALSE(img.LoadFromResource("no_such_picture"));
    EXPECT_EQ(shown, "no_such_picture");
    // An empty picture has the size -1 by -1, not 0 by 0.
    EXPECT_EQ(img.GetWidth(), -1);
    EXPECT_EQ(img.GetHeight(), -1);
    EXPECT_FALSE(img.Load("/nonexistent/splash1.jpg", nullptr, FALSE));
    EXPECT_FALSE(img.LoadWithAlpha("colour", "no_such_mask", 255));
    EXPECT_TRUE(img.IsEmpty());
    // The handler refers to the local variable above, so it has to be replaced before the test
    // returns.
    CJpegImage::SetMissingResourceHandler([](const CString&) {});

    CJpegImage copy;
    // A size of -1 stands for the size of the source, which an empty source cannot supply.
    EXPECT_FALSE(copy.CopyScaled(&img, -1, -1, IPL_INTER_LINEAR));
    EXPECT_FALSE(copy.CopyScaled(nullptr, 5, 5, IPL_INTER_LINEAR));
    // Building from an empty picture fails and, like every failed build,
    // leaves no trace of the picture held before.
    CJpegImage mask;
    ASSERT_TRUE(mask.LoadFromResource("smallmask"));
    // The empty picture serves once as the colour source and once as the mask. Each build runs on
    // a picture that already holds pixels, so a result that kept them would show.
    const std::function<BOOL(CJpegImage&)> builds[] = {
        [&](CJpegImage& p) { return p.CopyScaled(&img, 5, 5, IPL_INTER_LINEAR); },
        [&](CJpegImage& p) { return p.CombineAlpha(&img, &mask, 0, 0); },
        [&](CJpegImage& p) { return p.CombineAlpha(&mask, &img, 0, 0); },
    };
    for (const auto& build : builds) {
        CJpegImage held;
        ASSERT_TRUE(held.CreateFilled(8, 8, RGB(1, 2, 3)));
        EXPECT_FALSE(build(held));
        EXPECT_TRUE(held.IsEmpty());
    }
    plat::Surface s(4, 4);
    CDC dc(s, CPoint(), s.Bounds());
    EXPECT_FALSE(img.DrawWhole(&dc, SRCCOPY));
    EXPECT_FALSE(img.AlphaDrawFull(&dc, CRect(0, 0, 4, 4), 255));
}

TEST_F(JpegImage, CopyScaled)
{
    CJpegImage src;
    ASSERT_TRUE(src.CreateFilled(100, 100, RGB(10, 20, 30)));
    CJpegImage same;
    ASSERT_TRUE(same.CopyScaled(&src, -1, -1, IPL_INTER_LINEAR));
    ASSERT_EQ(same.GetSize(), src.GetSize());
    // Whole rows are compared, padding bytes included.
    EXPECT_EQ(0, std::memcmp(same.GetPixels(), src.GetPixels(), static_cast<std::size_t>(src.GetPitch()) * 100));
    // 50 by 200 shrinks one direction while it stretches the other. In a picture of one colour
    // each interpolation must return exactly that colour, and the last pixel shows that the far
    // edges are filled too.
    for (int interpolation : {IPL_INTER_NN, IPL_INTER_LINEAR, IPL_INTER_SUPER}) {
        CJpegImage mixed;
        ASSERT_TRUE(mixed.CopyScaled(&src, 50, 200, interpolation));
        EXPECT_EQ(mixed.GetSize(), CSize(50, 200));
        EXPECT_EQ(Px(mixed, 49, 199), (std::vector<int>{30, 20, 10})); // blue first
        CJpegImage smaller;
        ASSERT_TRUE(smaller.CopyScaled(&src, 7, 3, interpolation));
        EXPECT_EQ(Px(smaller, 6, 2), (std::vector<int>{30, 20, 10}));
    }
    // A picture scaled or masked onto itself.
    CJpegImage self;
    self.CreateFilled(10, 10, RGB(10, 20, 30));
    // Source and target are one object, so the old pixels must not be given up before the result
    // has been computed from them.
    ASSERT_TRUE(self.CopyScaled(&self, 4, 5, IPL_INTER_LINEAR));
    EXPECT_EQ(self.GetSize(), CSize(4, 5));
    EXPECT_EQ(Px(self, 3, 4), (std::vector<int>{30, 20, 10}));
    CJpegImage mask;
    ASSERT_TRUE(mask.LoadFromResource("smallmask"));
    // The size goes from 4 by 5 to that of the mask, and the channels turn from 30, 20, 10 to 10,
    // 20, 30 with an alpha behind them.
    ASSERT_TRUE(self.CombineAlpha(&self, &mask, 0, 0));
    EXPECT_EQ(self.GetSize(), CSize(4, 3));
    EXPECT_TRUE(Near(Px(self, 1, 1), {10, 20, 30, 255}));

    // Area averaging of a two-colour stripe pattern gives the mean.
    CJpegImage bars;
    ASSERT_TRUE(bars.LoadFromResource("bars")); // rows 0-9 red, 10-49 blue
    CJpegImage one;
    // Ten of the fifty rows are red: 255 * 10 / 50 = 51 in the red slot and 255 * 40 / 50 = 204 in
    // the blue one.
    ASSERT_TRUE(one.CopyScaled(&bars, 1, 1, IPL_INTER_SUPER));
    EXPECT_TRUE(Near(Px(one, 0, 0), {204, 0, 51}, 3));
}

TEST_F(JpegImage, CompositeOntoThreeChannels)
{
    CJpegImage red;
    red.CreateFilled(20, 20, RGB(255, 0, 0));
    struct Case {
        int alpha;
        std::vector<int> inside;
    };
    // At alpha 128 red contributes 128 and the green below it keeps 255 - 128 = 127.
    for (const Case& c : {Case{255, {0, 0, 255}}, Case{0, {0, 255, 0}}, Case{128, {0, 127, 128}}}) {
        CJpegImage target;
        target.CreateFilled(30, 30, RGB(0, 255, 0));
        // Made anew for each case, because CompositeOnto can change the rectangle it is given.
        // Right and bottom are exclusive: columns 4 and 15 are the nearest ones left untouched.
        CRect r(5, 5, 15, 15);
        EXPECT_EQ(red.CompositeOnto(&target, r, c.alpha), 1);
        EXPECT_TRUE(Near(Px(target, 10, 10), c.inside, 1)) << c.alpha;
        EXPECT_EQ(Px(target, 4, 10), (std::vector<int>{0, 255, 0}));
        EXPECT_EQ(Px(target, 15, 10), (std::vector<int>{0, 255, 0}));
    }
}

TEST_F(JpegImage, CompositeAtNegativeOriginTakesTheRightSourcePixels)
{
    // A picture whose pixel (x, y) carries x in blue and y in green.
    CJpegImage src;
    src.CreateFilled(40, 30, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = src.GetPixels() + y * src.GetPitch() + x * 3;
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
        }
    CJpegImage target;
    target.CreateFilled(50, 50, RGB(255, 255, 255));
    CRect r(-10, -5, 30, 25); // the source's own size: no scaling
    src.CompositeOnto(&target, r, 255);
    // The rectangle comes back clipped to the target. Ten columns and five rows were cut off, so
    // target pixel (0, 0) shows source pixel (10, 5), and (29, 24) shows (39, 29).
    EXPECT_EQ(r, CRect(0, 0, 30, 25));
    EXPECT_EQ(Px(target, 0, 0), (std::vector<int>{10, 5, 0}));
    EXPECT_EQ(Px(target, 29, 24), (std::vector<int>{39, 29, 0}));
    EXPECT_EQ(Px(target, 30, 0), (std::vector<int>{255, 255, 255}));

    // Reaching past the right and bottom edges writes nothing beyond them.
    CJpegImage small;
    small.CreateFilled(8, 8, RGB(255, 255, 255));
    CRect beyond(4, 4, 44, 34);
    src.CompositeOnto(&small, beyond, 255);
    // The source begins at (4, 4), so target pixel (7, 7) is source pixel (3, 3).
    EXPECT_EQ(Px(small, 7, 7), (std::vector<int>{3, 3, 0}));
    EXPECT_EQ(Px(small, 3, 3), (std::vector<int>{255, 255, 255}));
}

TEST_F(JpegImage, FourChannelCompositeIsPremultipliedOverAndByPosition)
{
    CJpegImage sprite;
    ASSERT_TRUE(sprite.LoadWithAlpha("colour", "halfmask", 255));
    CJpegImage target;
    target.CreateFilled(16, 12, RGB(0, 0, 0));
    CRect r(0, 0, 16, 12);
    sprite.CompositeOnto(&target, r, 77);                          // alpha argument unused
    EXPECT_TRUE(Near(Px(target, 12, 3), {200, 100, 50}));           // red landed in the blue slot
    EXPECT_EQ(Px(target, 3, 3), (std::vector<int>{0, 0, 0}));

    // Four-channel pixels are composited slot by slot, without regard to what the slots mean.
    // Swapping red and blue first puts the sprite in the order of a three-channel target.
    sprite.SwapRedBlue();
    CJpegImage fixed;
    fixed.CreateFilled(16, 12, RGB(0, 0, 0));
    sprite.CompositeOnto(&fixed, r, 255);
    EXPECT_TRUE(Near(Px(fixed, 12, 3), {50, 100, 200}));            // blue, green, red
}

TEST_F(JpegImage, InvertHonoursRegionAndChannel)
{
    CJpegImage img;
    img.CreateFilled(4, 4, RGB(0, 0, 0));
    // Channel 2 counted from one, which is green, in the 2 by 2 region starting at (1, 1).
    img.SetRoi(2, 1, 1, 2, 2);
    img.Invert();
    EXPECT_EQ(Px(img, 1, 1), (std::vector<int>{0, 255, 0}));
    EXPECT_EQ(Px(img, 0, 0), (std::vector<int>{0, 0, 0}));
    img.ResetRoi();
    img.Invert();
    EXPECT_EQ(Px(img, 0, 0), (std::vector<int>{255, 255, 255}));
    // This pixel was inside the region: its green went to 255 and now back to 0, while the other
    // two channels are inverted for the first time.
    EXPECT_EQ(Px(img, 2, 2), (std::vector<int>{255, 0, 255}));
}

TEST_F(JpegImage, DrawPartShowsTheTopRows)
{
    CJpegImage bars;
    ASSERT_TRUE(bars.LoadFromResource("bars")); // rows 0-9 red, the rest blue
    plat::Surface s(40, 30);
    CDC dc(s, CPoint(), s.Bounds());
    // The target rectangle comes first, then the part of the picture.
    EXPECT_TRUE(bars.Draw(&dc, CRect(0, 0, 20, 10), CRect(0, 0, 20, 10), SRCCOPY));
    EXPECT_NEAR(static_cast<int>((s.GetPixel(5, 0) >> 16) & 255), 255, 2);
    EXPECT_NEAR(static_cast<int>((s.GetPixel(5, 9) >> 16) & 255), 255, 2);
    EXPECT_EQ(s.GetPixel(5, 10), 0u);
    // Stretched: rows 10-19 of the picture onto 20 rows.
    EXPECT_TRUE(bars.Draw(&dc, CRect(20, 0, 40, 20), CRect(0, 5, 10, 15), SRCCOPY));
    // Each picture row covers two target rows, starting with picture row 5: target row 9 shows row
    // 5 + 9 / 2 = 9, target row 10 shows row 10.
    EXPECT_GT((s.GetPixel(25, 9) >> 16) & 255, 200u); // picture row 9: red
    EXPECT_GT(s.GetPixel(25, 10) & 255, 200u);        // picture row 10: blue
    plat::SavePng(s, TestOutputPath("jpeg_draw_part.png"));
}

TEST_F(JpegImage, AlphaDrawBlendsAndOldSystemsDrawOneNarrower)
{
    CJpegImage half;
    ASSERT_TRUE(half.LoadWithAlpha("colour", "white", 128));
    plat::Surface s(50, 20);
    s.Fill(0x00FFFFFF);
    CDC dc(s, CPoint(), s.Bounds());
    EXPECT_EQ(half.AlphaDraw(&dc, CRect(0, 0, 16, 12), CRect(0, 0, 16, 12), 255), 1);
    // 200 * 128/255 + 255 * 127/255, and so on.
    EXPECT_NEAR(static_cast<int>((s.GetPixel(3, 3) >> 16) & 255), 100 + 127, 3);
    EXPECT_NEAR(static_cast<int>(s.GetPixel(3, 3) & 255), 25 + 127, 3);

    CJpegImage solid;
    solid.CreateFilled(40, 4, RGB(0, 0, 0));
    s.Fill(0x00FFFFFF);
    // The switch is global, so it is turned back right after the call; left on, it would change
    // drawing in later tests.
    g_bOldWindows = TRUE;
    solid.AlphaDraw(&dc, CRect(0, 14, 40, 18), CRect(0, 0, 40, 4), 255);
    g_bOldWindows = FALSE;
    // Of the 40 columns asked for, 0 to 38 are drawn and column 39 keeps the white background.
    EXPECT_EQ(s.GetPixel(38, 15) & 0xFFFFFF, 0u);
    EXPECT_EQ(s.GetPixel(39, 15) & 0xFFFFFF, 0xFFFFFFu);

    // DrawScaled: the picture scaled to the rectangle and blended 1:1.
    s.Fill(0);
    // The 16 by 12 picture doubles to 32 by 24. Over black the background adds nothing, so the
    // premultiplied red of 100 shows as it is.
    EXPECT_EQ(half.DrawScaled(&dc, CRect(10, 0, 42, 24), 255, IPL_INTER_LINEAR), 1);
    EXPECT_NEAR(static_cast<int>((s.GetPixel(40, 18) >> 16) & 255), 100, 3);
}

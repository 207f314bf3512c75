/*
 * Checks text output by drawing into an in-memory surface through a device context and reading the
 * pixels back. The expected positions come from the context's own GetTextExtent and
 * GetTextMetrics, so drawing is compared with measuring and not with stored pictures. Surface
 * pixels hold red in the high byte of the 24 bits, the reverse of a COLORREF built by RGB, which
 * matters when a colour set on the context is looked for on the surface.
 */
#include "platform/gfx/CDC.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/PngWriter.h"
#include "tests/common/TestOutput.h"

#include <gtest/gtest.h>

namespace {

// "Шахматы: Ёё" in Windows-1251.
const char* const CHESS = "\xD8\xE0\xF5\xEC\xE0\xF2\xFB: \xA8\xB8";

// Pixels of the area that are not the background.
int Inked(const plat::Surface& s, const CRect& area, std::uint32_t background)
{
    // The area is cut to the surface first, so a rectangle reaching past an edge counts just its
    // visible part. The mask drops the top byte of the pixel, so background has to be given as a
    // plain 24-bit value.
    int n = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, s.Height()); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, s.Width()); ++x)
            n += (s.GetPixel(x, y) & 0xFFFFFF) != background;
    return n;
}

} // namespace

TEST(Text, FaceNamesMapToInstalledSubstitutes)
{
    struct Case {
        const char* face;
        const char* file;
    };
    for (const Case& c : {Case{"Times New Roman", "LiberationSerif-Regular"}, Case{"MS Sans Serif", "LiberationSans-Regular"},
                          Case{"System", "LiberationSans-Regular"}, Case{"Courier New", "LiberationMono-Regular"}})
        EXPECT_NE(plat::FontFace::ResolveFile(c.face, FW_NORMAL, false).find(c.file), std::string::npos) << c.face;
    EXPECT_NE(plat::FontFace::ResolveFile("Times New Roman", FW_BOLD, false).find("LiberationSerif-Bold"),
              std::string::npos);
}

TEST(Text, CyrillicFromWindows1251RendersWithExtentsAndMetrics)
{
    plat::Surface s(320, 80);
    s.Fill(0x00FFFFFF);
    CDC dc(s, CPoint(), s.Bounds());
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(126, "Times New Roman")); // 12.6 points: 17 pixels per em
    CFont* old = dc.SelectObject(&font);
    // The context starts with the shared system font selected. It is kept here so that the second
    // half of the test can select it again.
    EXPECT_EQ(old, CFont::SystemFont());
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_GE(tm.tmHeight, 17);
    EXPECT_LE(tm.tmHeight, 22);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);

    const CSize extent = dc.GetTextExtent(CHESS);
    EXPECT_EQ(extent.cy, tm.tmHeight);
    EXPECT_GT(extent.cx, 60);
    // Every character counts: the Cyrillic letters are not dropped.
    EXPECT_GT(extent.cx, dc.GetTextExtent(":  ").cx * 3);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 160));
    ASSERT_TRUE(dc.TextOut(10, 10, CHESS));
    const CRect box(10, 10, 10 + extent.cx, 10 + extent.cy);
    EXPECT_GT(Inked(s, box, 0xFFFFFF), 80);
    // Two columns of slack let the last glyph lean a little past its advance width.
    EXPECT_EQ(Inked(s, CRect(box.right + 2, 0, 320, 80), 0xFFFFFF), 0);
    EXPECT_EQ(Inked(s, CRect(0, box.bottom, 320, 80), 0xFFFFFF), 0);
    // An exact match needs a pixel fully covered by a glyph, as one blended with white would
    // differ. RGB(0, 0, 160) reads back as 0x0000A0.
    bool sawInk = false;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            sawInk |= (s.GetPixel(x, y) & 0xFFFFFF) == 0x0000A0;
    EXPECT_TRUE(sawInk);

    // Opaque background, centred alignment, the system font.
    dc.SelectObject(old);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 255, 0));
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(160, 45, "Qd1-h5");
    const CSize small = dc.GetTextExtent("Qd1-h5");
    // Centring starts the box half a width left of 160. A width of 40 would put its first column
    // at 140, filled yellow, while column 138 is still white.
    EXPECT_EQ(s.GetPixel(160 - small.cx / 2, 45), 0x00FFFF00u);
    EXPECT_EQ(s.GetPixel(160 - small.cx / 2 - 2, 45), 0x00FFFFFFu);
    plat::SavePng(s, TestOutputPath("text_cyrillic.png"));
}

TEST(Text, DrawTextClipsAlignsAndStripsPrefixes)
{
    plat::Surface s(200, 60);
    s.Fill(0);
    CDC dc(s, CPoint(), s.Bounds());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    CRect r(10, 10, 40, 30);
    const int h = dc.DrawText("a very long line that cannot fit", -1, &r, DT_SINGLELINE);
    // The return value is the height of the text, one line here, and h serves as the line height
    // below.
    EXPECT_EQ(h, dc.GetTextExtent("a").cy);
    EXPECT_GT(Inked(s, r, 0), 0);
    EXPECT_EQ(Inked(s, CRect(40, 0, 200, 60), 0), 0); // clipped at the rectangle

    CRect calc(0, 0, 0, 0);
    dc.DrawText("one\r\ntwo", -1, &calc, DT_CALCRECT);
    // CR LF makes one line break; counting the two characters separately would give 3 * h.
    EXPECT_EQ(calc.Height(), 2 * h);
    EXPECT_EQ(calc.Width(), std::max(dc.GetTextExtent("one").cx, dc.GetTextExtent("two").cx));

    CRect amp(0, 0, 0, 0);
    dc.DrawText("A&&B", -1, &amp, DT_CALCRECT);
    // A doubled ampersand stands for one literal ampersand unless DT_NOPREFIX turns prefix
    // handling off.
    EXPECT_EQ(amp.Width(), dc.GetTextExtent("A&B").cx);
    CRect raw(0, 0, 0, 0);
    dc.DrawText("A&&B", -1, &raw, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(raw.Width(), dc.GetTextExtent("A&&B").cx);

    s.Fill(0);
    CRect right(100, 35, 190, 55);
    dc.DrawText("end", -1, &right, DT_RIGHT | DT_SINGLELINE);
    // The text must end at column 190, so its ink lies within one text width of that edge.
    EXPECT_GT(Inked(s, CRect(190 - dc.GetTextExtent("end").cx, 35, 190, 55), 0), 0);
    EXPECT_EQ(Inked(s, CRect(100, 35, 190 - dc.GetTextExtent("end").cx - 1, 55), 0), 0);
}

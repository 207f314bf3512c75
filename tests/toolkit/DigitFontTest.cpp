#include "toolkit/DigitFont.h"

#include "platform/gfx/CDC.h"
#include "platform/gfx/Surface.h"
#include "tests/toolkit/TestResources.h"
#include "toolkit/SystemMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kStripWidth = 194;
constexpr int kStripHeight = 9;

// The shipped glyph table with its first line naming other pictures.
std::string ShippedTableWith(const char* firstLine)
{
    const std::vector<std::uint8_t> bytes = TestResources::ReadSourceFile("layouts/chess/digits.txt");
    std::string text(bytes.begin(), bytes.end());
    return firstLine + text.substr(text.find('\n') - 1);
}

// One drawn glyph as found on the surface: first column, width, and the strip
// column it came from (the strip's red channel is its column number).
struct GlyphRun {
    int start;
    int width;
    int source;
    bool operator==(const GlyphRun& o) const
    {
        return start == o.start && width == o.width && std::abs(source - o.source) <= 4;
    }
};

std::ostream& operator<<(std::ostream& os, const GlyphRun& r)
{
    return os << "{" << r.start << "," << r.width << "," << r.source << "}";
}

class DigitFont : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("DigitFont", [] {
            // Opaque strip: red = column, blue 200 marks drawn pixels.
            TestResources::AddPicture("df_strip", kStripWidth, kStripHeight, false,
                                      [](int x, int) { return static_cast<std::uint32_t>(x << 16) | 200u; });
            TestResources::AddPicture("df_mask", kStripWidth, kStripHeight, true, [](int, int) { return 255u; });
            TestResources::AddText("DF_FONT", ShippedTableWith("df_strip df_mask"));
        });
    }

    static std::vector<GlyphRun> Runs(CDigitFont& font, const CString& text, int x = 0)
    {
        plat::Surface s(120, 20);
        s.Fill(0);
        CDC dc(s, CPoint(), s.Bounds());
        font.DrawText(x, 2, text, &dc);
        std::vector<GlyphRun> runs;
        const int row = 6;
        EXPECT_EQ(s.GetPixel(3, 1) & 0xFF, 0u) << "drawn above its top";
        for (int c = 0; c < s.Width(); ++c) {
            const bool drawn = (s.GetPixel(c, row) & 0xFF) > 100;
            const bool before = c > 0 && (s.GetPixel(c - 1, row) & 0xFF) > 100;
            if (drawn && !before)
                runs.push_back({c, 0, static_cast<int>((s.GetPixel(c, row) >> 16) & 0xFF)});
            if (drawn)
                ++runs.back().width;
        }
        return runs;
    }
};

struct TextCase {
    const char* text;
    std::vector<GlyphRun> runs;
};

TEST_F(DigitFont, GlyphsAndAdvances)
{
    CDigitFont font;
    ASSERT_TRUE(font.Load("df_font"));
    EXPECT_EQ(font.GetGlyphCount(), 22);
    EXPECT_EQ(font.GetHeight(), kStripHeight);

    const TextCase cases[] = {
        // Zero time on a clock: six 8-pixel digits and two 6-pixel colons,
        // each followed by one free column, cover columns 0 to 66.
        {"00:00:00",
         {{0, 8, 155}, {9, 8, 155}, {18, 6, 171}, {25, 8, 155}, {34, 8, 155}, {43, 6, 171}, {50, 8, 155}, {59, 8, 155}}},
        {"e2", {{0, 8, 40}, {9, 8, 84}}},     // lower case drawn as the capitals
        {"E2", {{0, 8, 40}, {9, 8, 84}}},
        {"0 0", {{0, 8, 155}, {15, 8, 155}}}, // a blank leaves 6 pixels
        {"0?0", {{0, 8, 155}, {15, 8, 155}}}, // so does any character without a glyph
        {"*", {{0, 7, 186}}},                 // the last glyph ends before the strip's last column
        {"\xE0", {}},                         // Cyrillic: no glyph
        {"", {}},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(Runs(font, c.text), c.runs) << c.text;
}

TEST_F(DigitFont, MissingFontIsReportedAndDrawsNothing)
{
    std::vector<CString> shown;
    SetSystemMessageHandler([&](const CString& text) { shown.push_back(text); });
    CDigitFont font;
    EXPECT_FALSE(font.Load("df_none"));
    SetSystemMessageHandler(nullptr);
    EXPECT_EQ(shown, std::vector<CString>{"can't find resources: df_none"});
    EXPECT_EQ(font.GetGlyphCount(), 0);
    EXPECT_TRUE(Runs(font, "00").empty());
}

TEST_F(DigitFont, MalformedTablesKeepTheSoundGlyphs)
{
    struct Case {
        const char* table;
        int glyphs;
    };
    const Case cases[] = {
        {"A 0\r\nB 10\r\n", 2},             // a final line break adds nothing
        {"A 0\r\nB 10\r\nC 5\r\nD 20", 2},  // columns must increase
        {"A 0\r\nB 0\r\nC 20", 1},
        {"A 0\r\nB 500\r\nC 600", 1},       // past the strip
        {"A 0\r\nB 193", 2},                // the last column is free: a glyph of width 0
        {"A 0\r\nB 194", 1},
        {"A -3\r\nB 10", 0},
        {"A", 1},                           // no number: column 0
        {"", 0},
    };
    for (const Case& c : cases) {
        CDigitFont font;
        font.LoadFromText(std::string("df_strip df_mask\r\n") + c.table);
        EXPECT_EQ(font.GetGlyphCount(), c.glyphs) << c.table;
        Runs(font, "ABCD"); // draws inside the strip whatever the table said
    }
}

TEST_F(DigitFont, ShippedFontAndPictures)
{
    const std::vector<std::uint8_t> bytes = TestResources::ReadSourceFile("layouts/chess/digits.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).substr(0, 16), "digits digits_\r\n");
    TestResources::AddSourceFile("JPEG", "df_real", "ui/chess/digits.jpg");
    TestResources::AddSourceFile("JPEG", "df_real_", "ui/chess/digits_.jpg");
    CDigitFont font;
    ASSERT_TRUE(font.LoadFromText(ShippedTableWith("df_real df_real_")));
    EXPECT_EQ(font.GetGlyphCount(), 22);
    EXPECT_GT(font.GetHeight(), 0);
}

} // namespace

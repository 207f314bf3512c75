/*
 * Pins down the edge rules of the basic value types: string slicing and searching, Windows-1251
 * letter case, conversion to and from UTF-8, rectangle arithmetic and colour packing. The tests
 * are independent of one another and share no state.
 */
#include "platform/base/CString.h"
#include "platform/base/CodePage.h"
#include "platform/base/Color.h"
#include "platform/base/Rect.h"

#include <gtest/gtest.h>

TEST(CString, SlicesClampOutOfRangeCounts)
{
    CString s("abcdef");
    EXPECT_EQ(s.Left(3), "abc");
    EXPECT_EQ(s.Left(99), "abcdef");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Right(2), "ef");
    EXPECT_EQ(s.Right(99), "abcdef");
    EXPECT_EQ(s.Mid(2), "cdef");
    EXPECT_EQ(s.Mid(2, 2), "cd");
    EXPECT_EQ(s.Mid(5, 9), "f");
    EXPECT_EQ(s.Mid(9), "");
    EXPECT_EQ(s.Find('c'), 2);
    EXPECT_EQ(s.Find("de"), 3);
    EXPECT_EQ(s.Find('z'), -1);
    // The search starts at index 1 and so passes over the only 'a', at index 0.
    EXPECT_EQ(s.Find('a', 1), -1);
    EXPECT_EQ(CString("a=b=c").ReverseFind('='), 3);
}

TEST(CString, CaseCoversCyrillic)
{
    // "\xE0\xE1\xB8" is a-be-yo in lower case; upper is C0 C1 A8.
    CString s("ab\xE0\xE1\xB8z");
    // The letter yo breaks the usual pattern: E0 becomes C0, a step of 0x20, but B8 becomes A8, a
    // step of 0x10, so one fixed offset for every letter would fail here.
    s.MakeUpper();
    EXPECT_EQ(s, "AB\xC0\xC1\xA8Z");
    s.MakeLower();
    EXPECT_EQ(s, "ab\xE0\xE1\xB8z");
    EXPECT_EQ(CString("\xC8\xE2\xE0\xED").CompareNoCase("\xE8\xC2\xC0\xCD"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("abd").CompareNoCase("AB"), 0);
}

TEST(CString, FormatTrimReplace)
{
    CString s;
    s.Format("%s %d%%", "move", 42);
    EXPECT_EQ(s, "move 42%");
    CString big;
    // The long zero-padded number shows that the result is not cut to a short buffer.
    big.Format("%0300d", 7);
    EXPECT_EQ(big.GetLength(), 300);
    CString t("  x y \r\n");
    EXPECT_EQ(t.Trim(), "x y");
    CString r("a-b-c");
    // The replacement contains the searched text, so the scan has to go on behind what it
    // inserted; otherwise it would keep finding its own dashes.
    EXPECT_EQ(r.Replace("-", "--"), 2);
    EXPECT_EQ(r, "a--b--c");
}

TEST(CodePage, RoundTripsEveryMappedByte)
{
    std::string all;
    // 0x98 is left out because Windows-1251 assigns it no character, and zero is left out by
    // starting at 1.
    for (int c = 1; c < 256; ++c)
        if (c != 0x98) all += static_cast<char>(c);
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
    EXPECT_EQ(Cp1251ToUtf8("\xD8\xE0\xF5"), "\xD0\xA8\xD0\xB0\xD1\x85"); // "Шах"
    // Characters outside the code page and broken sequences are dropped.
    EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD" "b\xC3" "c\xFF"), "abc");
    EXPECT_EQ(Utf8ToCp1251("\xE2\x82\xAC"), "\x88"); // euro sign
}

TEST(Rect, PlatformRules)
{
    CRect a(0, 0, 10, 10), b(5, 5, 20, 20), r;
    EXPECT_TRUE(r.IntersectRect(a, b));
    EXPECT_EQ(r, CRect(5, 5, 10, 10));
    EXPECT_FALSE(r.IntersectRect(a, CRect(10, 0, 20, 10))); // touching edges do not overlap
    EXPECT_TRUE(r.IsRectNull());
    EXPECT_TRUE(r.UnionRect(a, CRect()));
    EXPECT_EQ(r, a);
    EXPECT_TRUE(r.UnionRect(a, b));
    EXPECT_EQ(r, CRect(0, 0, 20, 20));
    EXPECT_TRUE(a.PtInRect({0, 0}));
    EXPECT_FALSE(a.PtInRect({10, 5}));
    // No width is enough to make a rectangle empty, even with a height of 6.
    EXPECT_TRUE(CRect(3, 3, 3, 9).IsRectEmpty());
}

TEST(Color, ChannelOrder)
{
    COLORREF c = RGB(1, 2, 3);
    // Red sits in the lowest byte: 1 + (2 << 8) + (3 << 16) = 0x030201.
    EXPECT_EQ(c, 0x030201u);
    EXPECT_EQ(GetRValue(c), 1);
    EXPECT_EQ(GetGValue(c), 2);
    EXPECT_EQ(GetBValue(c), 3);
}

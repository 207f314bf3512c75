/*
 * Checks how a layout text turns into entries. Each test fills a FrameLayout of its own, by Load
 * from a named resource or by Parse from a string, and then looks at the entries, the refused
 * lines or the answer of CheckViews. Parsing and checking are separate steps: Parse also accepts a
 * text with views missing or doubled, and CheckViews reports that afterwards with a non-empty
 * string.
 */
#include "game/FrameLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins the entries' keywords in layout order with one blank between them, so a whole parse
// compares as one string; a layout without entries gives "".
std::string Kinds(const FrameLayout& layout)
{
    std::string out;
    for (const FrameLayoutEntry& e : layout.GetEntries())
        out += std::string(out.empty() ? "" : " ") + FrameElementKeyword(e.m_element);
    return out;
}

TEST(FrameLayout, TheShippedLayoutNamesEachViewOnceAndNineteenButtons)
{
    FrameLayout layout;
    ASSERT_TRUE(layout.Load("BUTTONS"));
    EXPECT_TRUE(layout.GetRefused().empty());
    EXPECT_EQ(layout.CheckViews(), "");
    EXPECT_EQ(layout.Count(FrameElement::Face), 1);
    EXPECT_EQ(layout.Count(FrameElement::Button), 19);
    const FrameLayoutEntry& first = layout.GetEntries()[0];
    EXPECT_EQ(first.m_element, FrameElement::Face);
    EXPECT_EQ(first.m_text, "FACE2D");
    // A button's text is kept as written, with the blanks that align its columns, so realigning
    // the shipped layout breaks this comparison.
    EXPECT_EQ(layout.GetEntries()[1].m_text, "NEW_GAME        2010   687    85");
    for (const FrameLayoutEntry& e : layout.GetEntries())
        if (e.m_element == FrameElement::Info) {
            // For info the four numbers go into the rectangle and only the font is left as text;
            // display below keeps its numbers in the text.
            EXPECT_EQ(e.m_rect, CRect(48, 244, 122, 264));
            EXPECT_EQ(e.m_text, "digits");
        } else if (e.m_element == FrameElement::Display) {
            EXPECT_EQ(e.m_text, "148 35 1 board");
        }
}

// The layout is read word by word: what counts is whether a word is a
// keyword, not where a line begins.
TEST(FrameLayout, KeywordsAreFoundWordByWord)
{
    // In "//jbut" the slashes belong to the word, so no keyword is found; with a blank after them
    // jbut stands alone and counts. Upper or mixed case does not match. An info entry ends after
    // its font, so a log on the same line is still found.
    struct Case {
        const char* text;
        const char* kinds;
    } cases[] = {
        {"//jbut SERVER 2058 44 401\r\n", ""},
        {"// jbut SERVER 2058 44 401\r\n", "jbut"},
        {"JBUT A 2000 1 1\r\nJbut B 2001 1 1\r\n", ""},
        {"jbut A 2000 1 1\nblink anim\n", "jbut blink"},
        {"face FACE2D\r\nxx yy display 1 2 1 board\r\n", "face display"},
        {"info 1 2 3 4 digits log 1 2 3 4 digits\r\n", "info log"},
        {"  \t\r\n", ""},
        {"display", "display"},
    };
    for (const Case& c : cases) {
        FrameLayout layout;
        layout.Parse(c.text);
        EXPECT_EQ(Kinds(layout), c.kinds) << c.text;
    }
}

TEST(FrameLayout, TheRestOfALineIsTakenAfterOneSeparator)
{
    FrameLayout layout;
    layout.Parse("jbut\t  NEW_GAME 2010 687 85\r\nclock 46 114 114 131 46 154 114 171 digits");
    ASSERT_EQ(layout.GetEntries().size(), 2u);
    // The tab is the one separator taken away; the two blanks after it stay. The second entry
    // shows that the end of the text closes a line as "\r\n" does.
    EXPECT_EQ(layout.GetEntries()[0].m_text, "  NEW_GAME 2010 687 85");
    EXPECT_EQ(layout.GetEntries()[1].m_text, "46 114 114 131 46 154 114 171 digits");
}

TEST(FrameLayout, OverlongLinesAndFontsAreRefused)
{
    FrameLayout layout;
    const std::string longLine = "jbut NAME 2000 1 1 " + std::string(300, 'x') + "\r\n";
    layout.Parse(longLine + "info 1 2 3 4 " + std::string(20, 'f') + "\r\ninfo 1 2 3 4 " + std::string(19, 'f') +
                 "\r\njbut " + std::string(254, 'y') + "\r\n");
    // The first jbut has 314 characters after its keyword and is refused, the last has 254 and is
    // kept. A font name of 20 characters is refused, one of 19 is kept.
    EXPECT_EQ(Kinds(layout), "info jbut");
    EXPECT_EQ(layout.GetRefused().size(), 2u);
}

TEST(FrameLayout, EachViewMustAppearExactlyOnce)
{
    const std::string views = "display 1 1 1 board\r\nclock 1\r\nlog 1\r\nfigs 1\r\nblink anim\r\ninfo 1 2 3 4 d\r\n";
    // The third case still has six views, but clock stands twice and log is absent, so counting
    // the total alone would pass it. The first case has neither face nor buttons and is accepted
    // all the same.
    struct Case {
        std::string text;
        bool accepted;
    } cases[] = {
        {views, true},
        {views + "clock 2\r\n", false},
        {"display 1 1 1 board\r\nclock 1\r\nclock 2\r\nfigs 1\r\nblink anim\r\ninfo 1 2 3 4 d\r\n", false},
        {"display 1 1 1 board\r\nclock 1\r\nlog 1\r\nfigs 1\r\nblink anim\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        FrameLayout layout;
        layout.Parse(c.text);
        EXPECT_EQ(layout.CheckViews().IsEmpty(), c.accepted) << c.text << ": " << layout.CheckViews().GetString();
    }
}

TEST(FrameLayout, AMissingLayoutIsReported)
{
    FrameLayout layout;
    EXPECT_FALSE(layout.Load("NO_SUCH_LAYOUT"));
    EXPECT_TRUE(layout.GetEntries().empty());
}

} // namespace

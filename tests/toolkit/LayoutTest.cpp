/*
 * Checks how layout texts are read, from single words and numbers up to complete shipped files.
 * CLayoutReader takes words, numbers and line rests off a text; CLayout turns a text into one face
 * and a list of elements in text order. Image and static lines are split into fields, while other
 * elements keep their text unsplit in m_rest. A scroll block is such raw text too and needs a
 * second pass through ParseScrollBlock. The system message handler is shared by the whole process,
 * so the test that sets it also resets it.
 */
#include "toolkit/Layout.h"

#include "tests/toolkit/TestResources.h"
#include "toolkit/LayoutReader.h"
#include "toolkit/SystemMessage.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct IntCase {
    const char* word;
    int value;
};

TEST(LayoutReader, NumbersReadAsTheTextYieldsThem)
{
    // A sign and the digits up to the first other character count; no digits give 0. Leading zeros
    // do not mean octal, and values too large for an int stop at its limits instead of wrapping.
    const IntCase cases[] = {
        {"2008", 2008}, {"-5", -5},   {"+7", 7},       {"12px", 12},         {"abc", 0},
        {"", 0},        {"-", 0},     {"0042", 42},    {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},      {"-2147483648", INT_MIN},
    };
    for (const IntCase& c : cases)
        EXPECT_EQ(CLayoutReader::ParseInt(c.word), c.value) << c.word;
}

TEST(LayoutReader, ColoursAreKeptToByteRange)
{
    CLayoutReader in("108 255 0  300 -4 17");
    EXPECT_EQ(in.ReadColour(), RGB(108, 255, 0));
    // Each part is limited on its own: 300 becomes 255, -4 becomes 0 and 17 stays. The two blanks
    // before 300 count as one gap.
    EXPECT_EQ(in.ReadColour(), RGB(255, 0, 17));
    EXPECT_EQ(in.ReadColour(), RGB(0, 0, 0)); // past the end
}

TEST(LayoutReader, LinesAreCutAtTheirCarriageReturnAndAtTheLimit)
{
    // Longer than the limit by 500 characters, which must be dropped and not turn up as a line of
    // their own.
    const std::string longLine(LAYOUT_LINE_MAX + 500, 'x');
    const std::string text = "one two\rhidden\r\n" + longLine + "\r\nlast";
    CLayoutReader in(text);
    EXPECT_EQ(in.ReadWord(), "one");
    in.SkipSeparator();
    // The line ends for the reader at the carriage return, but the next read starts after the line
    // feed, so "hidden" is lost.
    EXPECT_EQ(in.ReadRestOfLine(), "two");
    EXPECT_EQ(in.ReadRestOfLine().GetLength(), LAYOUT_LINE_MAX);
    EXPECT_EQ(in.ReadRestOfLine(), "last");
    EXPECT_TRUE(in.AtEnd());
    // Reading past the end is allowed and gives empty texts and zeros, so a caller may ask for
    // missing words without checking first.
    EXPECT_EQ(in.ReadRestOfLine(), "");
    EXPECT_EQ(in.ReadWord(), "");
    EXPECT_EQ(in.ReadInt(), 0);
}

TEST(Layout, FaceLine)
{
    // Tabs separate words just as blanks do, and the line after the face line has no influence on
    // the face.
    const LayoutFace face = CLayout::ParseFace("face\tNEWGAME\t80\t95\r\njbut X 2000 1 2\r\n");
    EXPECT_EQ(face.m_word, "face");
    EXPECT_EQ(face.m_name, "NEWGAME");
    EXPECT_EQ(face.m_x, 80);
    EXPECT_EQ(face.m_y, 95);
}

// One layout text and the elements it must give, as "keyword|rest|name|x,y".
struct ParseCase {
    // Becomes part of the gtest name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* what;
    std::string text;
    std::vector<std::string> elements;
};

// The switch has no default, so a compiler can warn when a new keyword is not handled here. The
// brace belongs to the scroll keyword itself.
const char* KeywordName(LayoutKeyword k)
{
    switch (k) {
    case LayoutKeyword::Scroll: return "scroll{";
    case LayoutKeyword::But: return "but";
    case LayoutKeyword::Jbut: return "jbut";
    case LayoutKeyword::Jbutd: return "jbutd";
    case LayoutKeyword::Text: return "text";
    case LayoutKeyword::Edit: return "edit";
    case LayoutKeyword::Image: return "image";
    case LayoutKeyword::View: return "view";
    case LayoutKeyword::Listbox: return "listbox";
    case LayoutKeyword::Progress: return "progress";
    case LayoutKeyword::Static: return "static";
    }
    return "?";
}

// Gives an element as one line of text, so that a failed comparison prints readably. Name and
// position are added just for the keywords that fill them; their rest is empty, which shows as two
// bars in a row, as in "image||P|1,2".
std::string Describe(const LayoutElement& e)
{
    std::string s = std::string(KeywordName(e.m_keyword)) + "|" + e.m_rest.Str();
    if (e.m_keyword == LayoutKeyword::Image)
        s += "|" + e.m_name.Str() + "|" + std::to_string(e.m_point.x) + "," + std::to_string(e.m_point.y);
    if (e.m_keyword == LayoutKeyword::Static)
        s += "|" + e.m_name.Str() + "|" + std::to_string(e.m_rect.left) + "," + std::to_string(e.m_rect.top) + "," +
             std::to_string(e.m_rect.right) + "," + std::to_string(e.m_rect.bottom) + "|" +
             std::to_string(e.m_colour);
    return s;
}

class LayoutParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LayoutParse, Elements)
{
    std::vector<std::string> got;
    for (const LayoutElement& e : CLayout::ParseElements(GetParam().text))
        got.push_back(Describe(e));
    // Comparing the complete lists also catches surplus elements and a wrong order.
    EXPECT_EQ(got, GetParam().elements);
}

// The face line yields no element, so it can stand before each case except the empty text.
const std::string kFace = "face F 0 0\r\n";

// One separator after the keyword is dropped and the rest of the line is kept as written, further
// blanks and tabs included. Words that are not exactly a keyword give no element. An image takes
// its three words across line ends: "image P 5", then "7 jbut X 1 2 3" gives P at 5,7, and reading
// goes on at jbut. A lone "view" leaves the next line alone. A scroll block runs to its closing
// brace or, without one, to the end of the text, and keywords inside it give no elements of their
// own.
INSTANTIATE_TEST_SUITE_P(
    Lines, LayoutParse,
    ::testing::Values(
        ParseCase{"TwoBlanksAfterTheKeyword", kFace + "jbut  radio ERE 2008 609 157\r\n",
                  {"jbut| radio ERE 2008 609 157"}},
        ParseCase{"TabsBetweenWords", kFace + "jbut\tWHITE\t2001\t408\t158\r\n", {"jbut|WHITE\t2001\t408\t158"}},
        ParseCase{"CommentedOutLine", kFace + "//jbut A 2000 1 2\r\njbut B 2001 3 4\r\n", {"jbut|B 2001 3 4"}},
        ParseCase{"KeywordsKeepTheirCase", kFace + "Jbut A 2000 1 2\r\nIMAGE P 1 2\r\njbutd C 2002 5 6\r\n",
                  {"jbutd|C 2002 5 6"}},
        ParseCase{"LastImageLineGivesOneView", kFace + "image SAVE_MSG 417 318\r\n", {"image||SAVE_MSG|417,318"}},
        ParseCase{"LastLineWithoutLineEnd", kFace + "edit EDIT1 0 2001 375 108 671 129 1 2 3 4 5 6",
                  {"edit|EDIT1 0 2001 375 108 671 129 1 2 3 4 5 6"}},
        ParseCase{"StaticWithColour", kFace + "static msg 35 3 342 30 45 255 0\r\n",
                  {"static||msg|35,3,342,30|" + std::to_string(RGB(45, 255, 0))}},
        ParseCase{"ViewAloneOnItsLineKeepsTheNextLine", kFace + "view\r\nimage P 1 2\r\n",
                  {"view|", "image||P|1,2"}},
        ParseCase{"ViewRest", kFace + "view chatfield 10 20 300 200\r\n", {"view|chatfield 10 20 300 200"}},
        ParseCase{"BlankLinesAndLineFeedsAlone", kFace + "\r\n\r\n  \r\nprogress BAR 2005 1 2\nlistbox 1 2 3 4\n",
                  {"progress|BAR 2005 1 2", "listbox|1 2 3 4"}},
        ParseCase{"ShortImageLineTakesWordsOfTheNext", kFace + "image P 5\r\n7 jbut X 1 2 3\r\n",
                  {"image||P|5,7", "jbut|X 1 2 3"}},
        ParseCase{"ScrollBlockThenMore",
                  kFace + "scroll{\r\njbut left L 2000 1 2\r\nscrollsize 2\r\na 1\r\nb 2\r\n}\r\nimage P 3 4\r\n",
                  {"scroll{|jbut left L 2000 1 2\r\nscrollsize 2\r\na 1\r\nb 2\r\n", "image||P|3,4"}},
        ParseCase{"ScrollBlockWithoutEnd", kFace + "scroll{\r\nimage 300 1 2\r\njbut X 1 2 3\r\n",
                  {"scroll{|image 300 1 2\r\njbut X 1 2 3\r\n"}},
        ParseCase{"TextAndButAtTopLevel",
                  kFace + "text SCORE 10 20 90 36 DIGITS 0123456789 8 16\r\nbut OK 2000 1 2 3 4\r\n",
                  {"text|SCORE 10 20 90 36 DIGITS 0123456789 8 16", "but|OK 2000 1 2 3 4"}},
        ParseCase{"FaceOnly", kFace, {}},
        ParseCase{"Nothing", "", {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.what); });

TEST(Layout, LoadFindsTheResourceWithoutRegardToCase)
{
    TestResources::AddText("LT_PAGE", "face FSEARCH 10 20\r\njbut A 2000 1 2\r\nimage P 3 4\r\n");
    CLayout layout;
    ASSERT_TRUE(layout.Load("lt_page"));
    EXPECT_TRUE(layout.IsLoaded());
    EXPECT_EQ(layout.GetFace().m_name, "FSEARCH");
    EXPECT_EQ(layout.GetFace().m_y, 20);
    // The face is held apart and does not count as an element.
    ASSERT_EQ(layout.GetElements().size(), 2u);
    EXPECT_EQ(layout.GetElements()[1].m_name, "P");

    // Loading into a layout that already holds one: a failed load must also remove the old face
    // and elements, or a caller would go on with the wrong page.
    EXPECT_FALSE(layout.Load("lt_missing"));
    EXPECT_FALSE(layout.IsLoaded());
    EXPECT_TRUE(layout.GetElements().empty());
    EXPECT_TRUE(layout.GetFace().m_name.IsEmpty());
}

TEST(Layout, MissingLayoutIsReportedByName)
{
    std::vector<CString> shown;
    SetSystemMessageHandler([&](const CString& text) { shown.push_back(text); });
    CLayout::ReportMissing("avidlg");
    // The handler refers to the local list, so it must be gone before the test returns.
    SetSystemMessageHandler(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Cant find resourse avidlg,type TXT");
}

// The shipped dialog layouts: each has a face and elements, and the lines the
// dialogs look for by name and id are there.
TEST(Layout, ShippedLayoutsParse)
{
    const char* files[] = {"aipresets", "chatdlg",   "dnt_agree",  "exit",       "gameposition", "highlight",
                           "load",      "loadboard", "message",    "net_agree",  "net_error",    "net_ip",
                           "net_new",   "new_game",  "players_list", "preferences", "promoteb",   "promotew",
                           "registerdlg", "save",    "saveboard",  "search1",    "search2",      "search3",
                           "search4",   "secondary1", "secondary2", "secondary3", "send_message", "servlist",
                           "skins",     "soundfx",   "visualfx"};
    for (const char* f : files) {
        const std::vector<std::uint8_t> bytes = TestResources::ReadSourceFile(std::string("layouts/chess/") + f + ".txt");
        CLayout layout;
        // The length is passed along because the bytes of the vector have no closing zero. The
        // vector outlives the call, so the view stays valid while it is read.
        layout.Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        EXPECT_FALSE(layout.GetFace().m_name.IsEmpty()) << f;
        EXPECT_FALSE(layout.GetElements().empty()) << f;
    }

    auto has = [](const char* file, LayoutKeyword keyword, const char* start) {
        const std::vector<std::uint8_t> bytes = TestResources::ReadSourceFile(std::string("layouts/chess/") + file);
        for (const LayoutElement& e : CLayout::ParseElements(
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
            // A static element has its name in m_name and an empty rest; for other keywords the
            // search looks at the raw rest of the line. A match must be at the very start.
            const CString& text = keyword == LayoutKeyword::Static ? e.m_name : e.m_rest;
            if (e.m_keyword == keyword && text.Find(start) == 0)
                return true;
        }
        return false;
    };
    // The blank at the end makes the whole id count: an id such as 20001 would not match.
    EXPECT_TRUE(has("exit.txt", LayoutKeyword::Jbut, "OK_EXIT 2000 "));
    EXPECT_TRUE(has("exit.txt", LayoutKeyword::Jbut, "CANCEL_EXIT 2001 "));
    EXPECT_TRUE(has("message.txt", LayoutKeyword::Static, "msg"));
    EXPECT_TRUE(has("new_game.txt", LayoutKeyword::Jbut, "WHITE 2001 "));
    EXPECT_TRUE(has("saveboard.txt", LayoutKeyword::Image, ""));
}

} // namespace

namespace {

TEST(Layout, ScrollBlock)
{
    // Text as a scroll element keeps it in m_rest, without the opening keyword and the closing
    // brace. Buttons stand before and after the item list, to show that reading goes on once the
    // announced number of items is taken.
    const std::string block = "jbut left L 2000 1 2\r\n"
                              "but right 2001 3 4\r\n"
                              "stray image 300 10 20\r\n"
                              "scrollsize 3\r\n"
                              "a 1\r\n"
                              "a  two words\r\n"
                              "b 1\r\n"
                              "jbut type T 2002 5 6\r\n";
    const ScrollBlock b = CLayout::ParseScrollBlock(block);
    ASSERT_EQ(b.m_buttons.size(), 3u);
    EXPECT_EQ(b.m_buttons[0].m_keyword, LayoutKeyword::Jbut);
    EXPECT_EQ(b.m_buttons[0].m_rest, "left L 2000 1 2");
    EXPECT_EQ(b.m_buttons[1].m_keyword, LayoutKeyword::But);
    EXPECT_EQ(b.m_buttons[1].m_rest, "right 2001 3 4");
    EXPECT_EQ(b.m_buttons[2].m_rest, "type T 2002 5 6");
    // The unknown word "stray" is passed over alone, so the image behind it on the same line still
    // counts.
    ASSERT_EQ(b.m_images.size(), 1u);
    EXPECT_EQ(b.m_images[0].m_id, 300u);
    EXPECT_EQ(b.m_images[0].m_point, CPoint(10, 20));
    EXPECT_EQ(b.m_count, 3);
    // Item lines are kept whole, with the two blanks in the second one. Two items beginning with
    // the same word both stay, in their order.
    EXPECT_EQ(b.m_items, (std::vector<CString>{"a 1", "a  two words", "b 1"}));
}

TEST(Layout, ScrollBlockAnnouncingMoreItemsThanItHolds)
{
    const ScrollBlock b = CLayout::ParseScrollBlock("scrollsize 5\r\nx 1\r\ny 2\r\n");
    // m_count is the announced number, not the number found, so a loop over the items has to stop
    // at m_items.size().
    EXPECT_EQ(b.m_count, 5);
    EXPECT_EQ(b.m_items, (std::vector<CString>{"x 1", "y 2"}));
}

} // namespace

namespace {

// Texts of arbitrary bytes, biased towards the layout's own words and
// separators, read without fault (the sanitizer builds check the reads).
TEST(Layout, ArbitraryTextsReadSafely)
{
    // The minus sign and the oversized number can land behind "scrollsize " and so give negative
    // and overflowing counts.
    const char* pieces[] = {"scroll{", "}", "but ", "jbut ", "jbutd ", "text ", "edit ", "image ", "view",
                            "listbox ", "progress ", "static ", "scrollsize ", "-", "99999999999", "7 ",
                            "\r", "\n", "\r\n", "\t", " ", "\xFF", "x"};
    // A fixed seed gives the same texts in each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps without undefined behaviour. The shift drops the lowest bits,
        // which repeat after very few steps in a generator of this kind.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // From 0 to 39 pieces, so empty texts occur as well.
        const int n = static_cast<int>(next() % 40);
        for (int i = 0; i < n; ++i) {
            if (next() % 4 == 0)
                text += static_cast<char>(next() & 0xFF);
            else
                text += pieces[next() % (sizeof pieces / sizeof pieces[0])];
        }
        CLayout layout;
        layout.Parse(text);
        for (const LayoutElement& e : layout.GetElements())
            if (e.m_keyword == LayoutKeyword::Scroll) {
                const ScrollBlock b = CLayout::ParseScrollBlock(e.m_rest.Str());
                // The announced count may be negative, and then no item may be read, hence the
                // lower bound of 0.
                EXPECT_LE(static_cast<int>(b.m_items.size()), std::max(b.m_count, 0));
            }
        // An element uses up at least its keyword, so there can never be more elements than
        // characters; more would mean that the parser adds elements without moving on.
        EXPECT_LE(layout.GetElements().size(), text.size());
    }
}

} // namespace

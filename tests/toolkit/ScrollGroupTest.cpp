/*
 * Checks how a scroll group moves through its items and keeps its two pictures in step with the
 * position. Block builds the layout text, and LoadBlock turns it into buttons and views under a
 * parent window. The pictures differ in width, so Shown can tell which ones are on display without
 * reading pixels. Later tests reach the group through a CSkinDialog, which passes button clicks on
 * to it and brings its position back when the dialog is opened again.
 */
#include "toolkit/ImgView.h"
#include "toolkit/ScrollGroup.h"
#include "toolkit/SkinDialog.h"

#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

#include "platform/app/WinApp.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Navigation buttons: right 2001, left 2002, type 2003.
std::string Block(const std::vector<const char*>& items, int announced = -1)
{
    // The first three buttons carry the words that give them a role; 2004 has none and serves as
    // the button the group must not react to. The two images become the views, at (0,20) and
    // (50,20).
    std::string b = "jbut right sg_btn 2001 0 0\r\njbut left sg_btn 2002 20 0\r\n"
                    "jbut type sg_btn 2003 40 0\r\njbut sg_btn 2004 60 0\r\n"
                    "image 300 0 20\r\nimage 400 50 20\r\n";
    // A negative value announces the true number of items; any other value lets a test announce a
    // count that does not match.
    b += "scrollsize " + std::to_string(announced < 0 ? static_cast<int>(items.size()) : announced) + "\r\n";
    for (const char* item : items)
        b += std::string(item) + "\r\n";
    return b;
}

class ScrollGroupTest : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("ScrollGroup", [] {
            TestResources::AddSolid("sg_btn", 10, 10, 0xFF0000);
            TestResources::AddSolid("sg_btn_", 10, 10, 0x0000FF);
            TestResources::AddSolid("sg_face", 200, 100, 0x808080);
            // The pictures tell themselves apart by their width.
            for (int i = 0; i < 4; ++i) {
                // An image's id plus the position names the picture to show. At position 2 the
                // views show #302 and #402, which are 12 and 22 wide. Pictures exist for positions
                // 0 to 3 only, so a block here should have no more than four items.
                TestResources::AddSolid(("#" + std::to_string(300 + i)).c_str(), 10 + i, 10, 0x00FF00);
                TestResources::AddSolid(("#" + std::to_string(400 + i)).c_str(), 20 + i, 10, 0x00FF00);
            }
            // Wraps the same block in a complete dialog layout, with one button after it that
            // belongs to the dialog and not to the group.
            TestResources::AddText("sg_dialog", "face sg_face 0 0\r\nscroll{\r\n" +
                                                    Block({"a 1", "a 2", "b 1", "b 2"}) +
                                                    "}\r\njbut sg_end 2010 100 50\r\n");
            TestResources::AddSolid("sg_end", 10, 10, 0xFF0000);
            TestResources::AddSolid("sg_end_", 10, 10, 0x0000FF);
        });
    }
    // Widths of the two views' pictures.
    static std::vector<int> Shown(const CScrollGroup& g)
    {
        std::vector<int> w;
        for (CImgView* v : g.GetViews())
            w.push_back(v->GetImage().GetWidth());
        return w;
    }
};

// The first word of an item is its key. Right and left change to another key and keep the place
// within it: from 3 ("b 2"), left leads to 1 ("a 2"). Type moves among the items of one key, so
// from 1 ("a 2") it wraps to 0 ("a 1").
TEST_F(ScrollGroupTest, ButtonsMoveByKeyAndWrap)
{
    struct Case {
        std::vector<const char*> items;
        int from;
        UINT button;
        int to;
    } const cases[] = {
        {{"a 1", "a 2", "b 1", "b 2"}, 0, 2001, 2},
        {{"a 1", "a 2", "b 1", "b 2"}, 2, 2001, 0},
        {{"a 1", "a 2", "b 1", "b 2"}, 3, 2002, 1},
        {{"a 1", "a 2", "b 1", "b 2"}, 0, 2003, 1},
        {{"a 1", "a 2", "b 1", "b 2"}, 1, 2003, 0},
        {{"k 1", "k 2", "k 3"}, 1, 2001, 1},   // one key: right and left stay,
        {{"k 1", "k 2", "k 3"}, 1, 2002, 1},
        {{"k 1", "k 2", "k 3"}, 2, 2003, 0},   // type cycles
        {{"only"}, 0, 2001, 0},
        {{"only"}, 0, 2003, 0},
        {{}, 0, 2001, 0},                      // nothing to move through
    };
    for (const Case& c : cases) {
        CScrollGroup g;
        CPoint origin(0, 0);
        g.LoadBlock(Block(c.items).c_str(), &m_parent, &origin);
        ASSERT_EQ(g.GetItems().size(), c.items.size());
        g.SetPosition(c.from);
        // The result tells whether the id is a navigation button, not whether the position
        // changed, so it is true for a single item and even for an empty list.
        EXPECT_TRUE(g.OnArrowButton(c.button));
        EXPECT_EQ(g.GetPosition(), c.to) << c.items.size() << " " << c.from << " " << c.button;
        // Without items there is no position to derive a picture from, so the widths are not
        // checked.
        if (!c.items.empty()) {
            EXPECT_EQ(Shown(g), (std::vector<int>{10 + c.to, 20 + c.to}));
        }
        EXPECT_FALSE(g.OnArrowButton(2004)); // a button of the block without a role
        EXPECT_FALSE(g.OnArrowButton(0));
    }
}

TEST_F(ScrollGroupTest, PositionIsClampedAndPicturesFollow)
{
    CScrollGroup g;
    CPoint origin(5, 5);
    g.LoadBlock(Block({"a", "b", "c", "d"}).c_str(), &m_parent, &origin);
    ASSERT_EQ(g.GetViews().size(), 2u);
    // The block's origin is added to the image's own place: (50,20) plus (5,5).
    EXPECT_EQ(g.GetViews()[1]->GetRectInParent().TopLeft(), CPoint(55, 25));
    EXPECT_EQ(g.GetViews()[0]->GetDlgCtrlID(), 300);
    g.SetPosition(2);
    EXPECT_EQ(Shown(g), (std::vector<int>{12, 22}));
    // Positions outside the list move to its nearest end; only the buttons wrap round.
    g.SetPosition(9);
    EXPECT_EQ(g.GetPosition(), 3);
    g.SetPosition(-2);
    EXPECT_EQ(g.GetPosition(), 0);

    // An announced count larger than the lines given moves only over those.
    CScrollGroup shortGroup;
    shortGroup.LoadBlock(Block({"a", "b"}, 5).c_str(), &m_parent, &origin);
    EXPECT_EQ(shortGroup.GetCount(), 5);
    // The count says 5, but position 4 is cut to 1, the last line present. From there the right
    // button wraps to 0.
    shortGroup.SetPosition(4);
    EXPECT_EQ(shortGroup.GetPosition(), 1);
    EXPECT_TRUE(shortGroup.OnArrowButton(2001));
    EXPECT_EQ(shortGroup.GetPosition(), 0);
}

TEST_F(ScrollGroupTest, DialogHandsUnclaimedPushButtonsToItsGroups)
{
    CPoint at(0, 0);
    CSkinDialog dialog("sg_dialog", &at, nullptr, TRUE, 1);
    ASSERT_TRUE(dialog.CreateModeless());
    ASSERT_EQ(dialog.GetScrollGroups().size(), 1u);
    CScrollGroup& g = *dialog.GetScrollGroups()[0];
    EXPECT_EQ(g.GetItems().size(), 4u);
    ASSERT_EQ(dialog.GetButtons().size(), 1u); // sg_end; the group owns its own
    // A click of the group's button moves it; the same id from code does not.
    CWnd* right = dialog.GetDlgItem(2001);
    ASSERT_NE(right, nullptr);
    // Without a window handle in lParam the command does not come from a control, so the group has
    // to leave it alone although the id matches.
    dialog.SendMessage(WM_COMMAND, 2001, 0);
    EXPECT_EQ(g.GetPosition(), 0);
    // With the button's handle and a zero high word this is an ordinary click notification. Right
    // then moves from "a 1" at 0 to "b 1" at 2.
    dialog.SendMessage(WM_COMMAND, 2001, reinterpret_cast<LPARAM>(right->m_hWnd));
    EXPECT_EQ(g.GetPosition(), 2);
    EXPECT_TRUE(dialog.IsWindowVisible()); // the dialog stays open
    dialog.DestroyWindow();
}

} // namespace

namespace {

TEST_F(ScrollGroupTest, PositionSurvivesReopeningTheDialog)
{
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/toolkit-scroller-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, since changing the variable may invalidate the pointer that getenv
    // returned. Afterwards the pointer serves only to tell whether the variable was set.
    const std::string kept = old ? old : "";
    setenv("XDG_CONFIG_HOME", folder, 1);
    {
        // The application object lives in this inner block so that it is gone before the
        // environment is restored and its folder deleted.
        CWinApp app("toolkit-tests");
        CPoint at(0, 0);
        for (int round = 0; round < 2; ++round) {
            // Each round builds a new dialog, so in the second round the 3 can only come from the
            // stored profile.
            CSkinDialog dialog("sg_dialog", &at, nullptr, TRUE, 1);
            ASSERT_TRUE(dialog.CreateModeless());
            CScrollGroup& g = *dialog.GetScrollGroups()[0];
            if (round == 0) {
                EXPECT_EQ(g.GetPosition(), 0);
                g.SetPosition(3);
            } else {
                EXPECT_EQ(g.GetPosition(), 3);
                // The dialog's name is the section, and the entry is numbered for its first group.
                // The default of -1 keeps a missing entry apart from a stored 0.
                EXPECT_EQ(app.GetProfileInt("sg_dialog", "scroller0", -1), 3u);
            }
            dialog.DestroyWindow();
        }
    }
    // A variable that was not set before is removed again, because an empty value is not the same
    // as none.
    if (old)
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::filesystem::remove_all(folder, ec);
}

} // namespace

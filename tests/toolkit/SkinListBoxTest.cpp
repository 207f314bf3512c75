/*
 * Checks CSkinListBox and the scroll bar and in-place editor it works with, on a list created
 * directly and on one built by a dialog layout. Rows carry a trailing marker character that
 * selects the text colour and is not drawn, so texts here usually end in two spaces or in a zero.
 * Colours are verified by searching the screen pixels of a row. Editing, scrolling and selection
 * act on each other, and several tests change one while another is in progress.
 */
#include "toolkit/SkinDialog.h"
#include "toolkit/SkinEdit.h"
#include "toolkit/SkinListBox.h"
#include "toolkit/SkinScrollBar.h"

#include "platform/ui/Input.h"
#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

#include <vector>

namespace {

// These four colours repeat the numbers in kLine and must change together with them.
constexpr COLORREF kBack = RGB(0, 0, 40);
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kFlagged = RGB(255, 0, 0);
constexpr COLORREF kSelected = RGB(0, 120, 0);
// left top right bottom, background, text, flagged, selection, thumb, bar.
constexpr const char* kLine = "10 10 210 170 0 0 40 255 255 255 255 0 0 0 120 0 sl_thumb 215 10 230 170";

class SkinListBoxTest : public ViewTest {
protected:
    static void SetUpTestSuite()
    {
        TestResources::AddOnce("SkinListBox", [] {
            TestResources::AddSolid("sl_thumb", 10, 20, 0xFFFF00);
            TestResources::AddSolid("sl_face", 260, 190, 0x808080);
            TestResources::AddText("sl_dialog", std::string("face sl_face 0 0\r\nlistbox ") + kLine + "\r\n");
        });
    }
    // The face is loaded before the list is created, since the list is given a pointer to it.
    void SetUp() override
    {
        ViewTest::SetUp();
        ASSERT_TRUE(m_face.LoadFromResource("sl_face"));
        ASSERT_TRUE(m_list.CreateFromLine(kLine, &m_parent, &m_face));
        PumpPending();
    }
    // The list is a child of the base fixture's popup, so it goes before the base destroys that
    // popup.
    void TearDown() override
    {
        m_list.DestroyWindow();
        ViewTest::TearDown();
    }
    std::vector<CString> Rows() const
    {
        std::vector<CString> rows;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CString t;
            m_list.GetText(i, t);
            rows.push_back(t);
        }
        return rows;
    }
    // Whether some pixel of row (on screen) is near colour.
    bool RowShows(int row, COLORREF colour)
    {
        CRect r;
        m_list.GetItemRect(row, &r);
        r.OffsetRect(10, 10);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Near(ScreenPixel(x, y), colour, 20))
                    return true;
        return false;
    }
    // Sends what the scroll bar would send, with the position in the high word. SendMessage
    // returns after the list has handled it, so results can be checked without pumping.
    void Scroll(int pos)
    {
        m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(5, pos), reinterpret_cast<LPARAM>(m_list.GetScrollBar()->m_hWnd));
    }
    // Declared before the list so that it outlives it.
    CJpegImage m_face;
    CSkinListBox m_list;
};

TEST_F(SkinListBoxTest, FreshListShowsPlaceholderRows)
{
    EXPECT_EQ(m_list.GetDlgCtrlID(), 100);
    EXPECT_EQ(m_list.GetRectInParent(), CRect(10, 10, 210, 170));
    EXPECT_EQ(m_list.GetBackgroundColour(), kBack);
    EXPECT_EQ(m_list.GetTextColour(), kText);
    EXPECT_EQ(m_list.GetFlaggedColour(), kFlagged);
    EXPECT_EQ(m_list.GetSelectionColour(), kSelected);
    // The editor spans the list's width of 210 - 10 = 200 and takes its text and background
    // colours; the two %i are left for the top and bottom of the row.
    EXPECT_EQ(m_list.GetEditTemplate(), "edit 0 4000 0 %i 200 %i 255 255 255 0 0 40");
    ASSERT_NE(m_list.GetScrollBar(), nullptr);
    EXPECT_EQ(m_list.GetScrollBar()->GetRectInParent(), CRect(215, 10, 230, 170));
    // The range ends at the last row index, 9 for ten rows.
    EXPECT_EQ(m_list.GetScrollBar()->m_max, 9);
    ASSERT_EQ(m_list.GetCount(), 10);
    EXPECT_EQ(Rows()[0], "String0  ");
    EXPECT_EQ(Rows()[9], "String9  ");
    EXPECT_TRUE(RowShows(0, kText));
}

TEST_F(SkinListBoxTest, RowsEndingInZeroDrawFlagged)
{
    m_list.ResetContent();
    // The final 0 is the marker: "abc" shows in the flagged colour and the ordinary text colour
    // does not appear.
    m_list.AddString("abc 0");
    m_list.AddString("abc  ");
    m_list.AddString("W");      // one character: drawn whole
    m_list.AddString("00");     // nothing left to show
    // Selects an unflagged row, which must keep its text colour on the selection background.
    m_list.SetCurSel(1);
    m_list.RedrawWindow();
    EXPECT_TRUE(RowShows(0, kFlagged));
    EXPECT_FALSE(RowShows(0, kText));
    EXPECT_TRUE(RowShows(1, kText));
    EXPECT_TRUE(RowShows(1, kSelected));
    EXPECT_FALSE(RowShows(1, kFlagged));
    EXPECT_TRUE(RowShows(2, kText));
    EXPECT_FALSE(RowShows(3, kFlagged));
    EXPECT_FALSE(RowShows(0, kSelected));
}

// Each case begins an edit on one row, may select another, then types and presses a key. A row
// that changes holds "new  ", because the commit adds the two trailing spaces.
TEST_F(SkinListBoxTest, EditorCommitsCancelsAndKeepsItsRow)
{
    struct Case {
        int begin;          // selected when the edit begins (-1 none)
        int selectMeanwhile;
        UINT key;           // Enter commits, the cancel key drops
        int changedRow;     // -1: nothing changes
    } const cases[] = {
        {2, 2, VK_RETURN, 2},
        {2, 2, VK_CANCEL, -1},
        {1, 3, VK_RETURN, 1},   // the row the edit began on, not the new selection
        {-1, -1, VK_RETURN, 0}, // no selection: row 0
    };
    for (const Case& c : cases) {
        m_list.ResetContent();
        for (int i = 0; i < 5; ++i)
            m_list.AddString("row  ");
        m_list.SetCurSel(c.begin);
        m_list.BeginEdit();
        ASSERT_TRUE(m_list.IsEditing());
        EXPECT_EQ(m_list.GetEditor()->GetDlgCtrlID(), 4000);
        // The editor opens empty and does not offer the row's old text.
        EXPECT_EQ(m_list.GetEditor()->GetWindowText(), "");
        EXPECT_EQ(CWnd::GetFocus(), m_list.GetEditor());
        // Moves the selection while the editor is open; in the third case the edit began on row 1
        // and must still land there.
        m_list.SetCurSel(c.selectMeanwhile);
        plat::InjectText("new");
        plat::InjectKeyPress(c.key);
        PumpPending();
        EXPECT_FALSE(m_list.IsEditing());
        ASSERT_EQ(m_list.GetCount(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Rows()[static_cast<std::size_t>(i)], i == c.changedRow ? "new  " : "row  ") << i;
    }
}

TEST_F(SkinListBoxTest, ScrollingCancelsTheEditAndSelectsTheRow)
{
    m_list.SetCurSel(1);
    m_list.BeginEdit();
    plat::InjectText("lost");
    PumpPending();
    Scroll(4);
    EXPECT_FALSE(m_list.IsEditing());
    EXPECT_EQ(m_list.GetCurSel(), 4);
    EXPECT_EQ(Rows()[1], "String1  ");
    // Positions past the ends (negative ones arrive cut to 16 bits) keep to the rows.
    Scroll(-3);
    EXPECT_EQ(m_list.GetCurSel(), 0);
    Scroll(40);
    EXPECT_EQ(m_list.GetCurSel(), 9);

    // Arrow keys do not move the selection.
    m_list.SetFocus();
    // From row 9 an upward move would give row 8, so a key that got through would be noticed.
    plat::InjectKeyPress(VK_UP);
    PumpPending();
    EXPECT_EQ(m_list.GetCurSel(), 9);
}

TEST_F(SkinListBoxTest, DialogFillsAndReadsItsListBoxes)
{
    CPoint at(0, 0);
    CSkinDialog dialog("sl_dialog", &at, nullptr, TRUE, 1);
    ASSERT_TRUE(dialog.CreateModeless());
    ASSERT_EQ(dialog.GetListBoxes().size(), 1u);
    CString text = "kept";
    // Nothing is selected yet, and the next line asks for a list box that does not exist; both
    // give -1 and leave text alone.
    EXPECT_EQ(dialog.GetListBoxSelText(0, text), -1);
    EXPECT_EQ(dialog.GetListBoxSelText(1, text), -1);
    EXPECT_EQ(text, "kept");
    std::vector<CString> items;
    // Fourteen items are more than the ten placeholder rows, so both the count and the scroll
    // range have to change.
    for (int i = 0; i < 14; ++i)
        items.push_back(CString(std::to_string(i).c_str()) + "  ");
    dialog.FillListBox(0, items);
    // There is only one list box, so index 3 must be ignored.
    dialog.FillListBox(3, items);
    CSkinListBox* list = dialog.GetListBoxes()[0].get();
    EXPECT_EQ(list->GetCount(), 14);
    // Every row stays reachable from the scroll bar.
    EXPECT_EQ(list->GetScrollBar()->m_max, 13);
    list->SetCurSel(12);
    EXPECT_EQ(dialog.GetListBoxSelText(0, text), 12);
    // The text comes back with its two trailing spaces, just as it was filled in.
    EXPECT_EQ(text, "12  ");
    dialog.DestroyWindow();
}

} // namespace

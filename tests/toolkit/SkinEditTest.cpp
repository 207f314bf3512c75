/*
 * Checks CSkinEdit as a field created from a layout line, first under a plain logging owner window
 * and then inside a CSkinDialog. Injected keys and mouse buttons go through the normal input path,
 * and after pumping, the messages logged by the owner show what the field reported. The dialog
 * case covers access to the fields by name, including names that do not exist.
 */
#include "toolkit/SkinDialog.h"
#include "toolkit/SkinEdit.h"

#include "platform/ui/Input.h"
#include "tests/toolkit/TestResources.h"
#include "tests/toolkit/ViewTestSupport.h"

#include <vector>

namespace {

// Name, read-only flag, control id, left, top, right, bottom, then red, green and blue of the text
// and of the background.
constexpr const char* kSlotLine = "EDIT1 0 2001 375 108 671 129 108 255 0 30 30 30";

// Uses its own 800 pixel wide owner, because the slot reaches x = 671 and the inherited popup is
// only 300 wide.
class SkinEditTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ASSERT_TRUE(m_owner.CreatePopup(CRect(0, 0, 800, 300)));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        ViewTest::TearDown();
    }
    // Declared before m_owner, which keeps its address, so the log is built first and destroyed
    // last.
    std::vector<LoggedMsg> m_log;
    TestWnd m_owner{&m_log};
};

TEST_F(SkinEditTest, SlotLineGivesFieldColoursAndFont)
{
    CSkinEdit edit;
    ASSERT_TRUE(edit.CreateFromLine(&m_owner, nullptr, kSlotLine));
    EXPECT_EQ(edit.GetName(), "EDIT1");
    EXPECT_EQ(edit.GetDlgCtrlID(), 2001);
    EXPECT_EQ(edit.GetRectInParent(), CRect(375, 108, 671, 129)); // 296 x 21
    EXPECT_EQ(edit.GetTextColour(), RGB(108, 255, 0));
    EXPECT_EQ(edit.GetBackgroundColour(), RGB(30, 30, 30));
    EXPECT_EQ(edit.GetFontTenths(), 126);
    EXPECT_FALSE(edit.IsReadOnly());
    EXPECT_TRUE(edit.GetStyle() & WS_TABSTOP);
    EXPECT_FALSE(edit.GetStyle() & (WS_BORDER | ES_AUTOHSCROLL));
    PumpPending();
    EXPECT_EQ(ScreenPixel(380, 110), RGB(30, 30, 30));

    // Colour numbers are taken modulo 256.
    CSkinEdit wrapped;
    // 364 wraps to 108, -1 to 255 and 256 to 0. The 1 after the name makes the field read-only.
    ASSERT_TRUE(wrapped.CreateFromLine(&m_owner, nullptr, "E 1 2002 0 0 50 20 364 -1 0 0 0 256"));
    EXPECT_EQ(wrapped.GetTextColour(), RGB(108, 255, 0));
    EXPECT_EQ(wrapped.GetBackgroundColour(), RGB(0, 0, 0));
    EXPECT_TRUE(wrapped.IsReadOnly());
}

TEST_F(SkinEditTest, ReadOnlyFieldShowsTextButRefusesTyping)
{
    CSkinEdit edit;
    ASSERT_TRUE(edit.CreateFromLine(&m_owner, nullptr, "E 1 2002 10 10 200 31 255 255 255 0 0 0"));
    // Read-only blocks typing only; text set by the program is still accepted.
    edit.SetWindowText("kept");
    edit.SetFocus();
    plat::InjectText("xy");
    PumpPending();
    EXPECT_EQ(edit.GetWindowText(), "kept");
}

TEST_F(SkinEditTest, EnterAndCancelKeysGoToTheParent)
{
    CSkinEdit edit;
    ASSERT_TRUE(edit.CreateFromLine(&m_owner, nullptr, kSlotLine));
    edit.SetFocus();
    plat::InjectText("ab");
    PumpPending();
    struct Case {
        // Alt changes the message sent, from WM_SKINEDIT_DONE to WM_COMMAND; the key alone decides
        // the flag, 0 for Enter and 1 for cancel.
        UINT vk, mods, message;
        LPARAM flag;
    } const cases[] = {
        {VK_RETURN, 0, WM_SKINEDIT_DONE, 0},
        {VK_CANCEL, 0, WM_SKINEDIT_DONE, 1},
        {VK_RETURN, plat::ModAlt, WM_COMMAND, 0},
        {VK_CANCEL, plat::ModAlt, WM_COMMAND, 1},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the single message counted below belongs to this key.
        m_log.clear();
        plat::InjectKeyPress(c.vk, c.mods);
        PumpPending();
        const auto sent = Only(m_log, c.message, &m_owner);
        ASSERT_EQ(sent.size(), 1u) << c.vk << " " << c.mods;
        EXPECT_EQ(sent[0].wParam, 2001u);
        EXPECT_EQ(sent[0].lParam, c.flag);
    }
    EXPECT_EQ(edit.GetWindowText(), "ab"); // nothing typed by those keys
}

TEST_F(SkinEditTest, DoubleClickSendsCommandBeforeSelectingTheWord)
{
    CSkinEdit edit;
    ASSERT_TRUE(edit.CreateFromLine(&m_owner, nullptr, kSlotLine));
    edit.SetWindowText("one two");
    // Both start at the same impossible value, so the later comparison means something only
    // together with the check that one command arrived.
    int selStartAtCommand = -2, selEndAtCommand = -2;
    int commands = 0;
    m_owner.On(WM_COMMAND, [&](WPARAM wParam, LPARAM lParam, LRESULT*) {
        // A notification code sits in the high word, so only a command with code zero equals 2001
        // exactly.
        if (wParam != 2001u) // the field's own notifications carry a code
            return false;
        EXPECT_EQ(lParam, 0);
        ++commands;
        edit.GetSel(selStartAtCommand, selEndAtCommand);
        return true;
    });
    // Three pixels right of the field's left edge at 375, which is within the word "one". The last
    // argument of the second pair marks it as a double click.
    plat::InjectMouseButton(1, true, 378, 115);
    plat::InjectMouseButton(1, false, 378, 115);
    plat::InjectMouseButton(1, true, 378, 115, 2);
    plat::InjectMouseButton(1, false, 378, 115, 2);
    PumpPending();
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(selStartAtCommand, selEndAtCommand); // the word was not selected yet
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    // At least the three letters of "one"; the selection may also take in the space after it.
    EXPECT_GE(end, 3);
}

TEST_F(SkinEditTest, DialogFindsEditsByName)
{
    TestResources::AddOnce("SkinEditDialog", [] {
        TestResources::AddSolid("se_face", 700, 200, 0x808080);
        TestResources::AddText("se_slots", std::string("face se_face 0 0\r\nedit ") + kSlotLine +
                                               "\r\nedit EDIT2 0 2002 375 138 671 159 108 255 0 30 30 30\r\n");
    });
    class SlotDialog : public CSkinDialog {
    public:
        explicit SlotDialog(CPoint at) : CSkinDialog("se_slots", &at, nullptr, FALSE, 1) {}
        BOOL OnInitDialog() override
        {
            CSkinDialog::OnInitDialog();
            SetEditText("EDIT2", "second");
            // No such field: setting it does nothing, and reading it below leaves the caller's
            // text as it was.
            SetEditText("EDIT9", "nowhere");
            // Enter in a field of a dialog ends it with IDOK.
            plat::InjectKeyPress(VK_RETURN);
            return TRUE;
        }
    } dialog(CPoint(0, 0));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.GetEdits().size(), 2u);
    CString text = "unchanged";
    dialog.GetEditText("EDIT9", text);
    EXPECT_EQ(text, "unchanged");
    // Read after the dialog has closed, so the text has to outlast the modal run.
    dialog.GetEditText("EDIT2", text);
    EXPECT_EQ(text, "second");
}

} // namespace

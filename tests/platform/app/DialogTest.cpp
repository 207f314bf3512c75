/*
 * Opens dialogs and message boxes, closes them in various ways and checks the answers they return.
 * DoModal does not return until the dialog ends, so input is queued from a callback that
 * OnInitDialog runs once the controls exist, and the modal loop then takes it. A message box
 * offers no such callback, so a timer on a separate window sends its keys while the box is open.
 * What holds inside a loop is caught in local variables by handlers and compared after the call
 * returns.
 */
#include "platform/app/Button.h"
#include "platform/app/Dialog.h"
#include "platform/app/Edit.h"
#include "platform/app/MessageBox.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr UINT ID_NAME = 10;
// Serves as the id of the third button and as the result of the dialog when that button ends it.
constexpr UINT ID_OTHER = 50;

// A dialog with an edit, OK, Cancel and a third push button.
class TestDialog : public CDialog {
public:
    explicit TestDialog(CWnd* parent = nullptr, DWORD otherStyle = BS_PUSHBUTTON) : CDialog(parent), m_otherStyle(otherStyle)
    {
        // The template gives rectangle and caption alone; the controls are made in OnInitDialog.
        DialogTemplate t;
        t.rect = CRect(100, 100, 400, 260);
        t.caption = "Test";
        InitModalIndirect(t);
        // Ends with the button's own id, so DoModal returns 50.
        OnCommandId(ID_OTHER, [this] { EndDialog(ID_OTHER); });
    }
    BOOL OnInitDialog() override
    {
        // The controls are made in the order in which Tab visits them: the edit is the first tab
        // stop and OK comes next.
        name.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 30, 200, 52), this, ID_NAME);
        ok.Create("OK", WS_VISIBLE | WS_TABSTOP, CRect(10, 100, 90, 124), this, IDOK);
        cancel.Create("Cancel", WS_VISIBLE | WS_TABSTOP, CRect(100, 100, 180, 124), this, IDCANCEL);
        other.Create("Other", WS_VISIBLE | WS_TABSTOP | m_otherStyle, CRect(190, 100, 270, 124), this, ID_OTHER);
        // Called after the controls exist, so the callback can focus them, read their rectangles
        // or even end the dialog.
        if (onInit)
            onInit(*this);
        // TRUE lets the dialog put the focus on its first tab stop; FALSE leaves it where the
        // callback set it.
        return answer;
    }
    void OnOK() override
    {
        // Copied before the base class ends the dialog, because the edit's window is gone once
        // DoModal has returned.
        name.GetWindowText(typed);
        CDialog::OnOK();
    }

    CEdit name;
    CButton ok, cancel, other;
    BOOL answer = TRUE;
    std::function<void(TestDialog&)> onInit;
    CString typed;
    using CCmdTarget::OnCommandEx;

private:
    DWORD m_otherStyle;
};

// Queues a click at the middle of the window in screen coordinates; the loop that runs next
// delivers it.
void ClickCentre(CWnd& w)
{
    CRect r;
    w.GetWindowRect(&r);
    plat::InjectClick(r.CenterPoint().x, r.CenterPoint().y);
}

class DialogTest : public UiTest {};

TEST_F(DialogTest, ModalResultsFromKeysButtonsAndCode)
{
    const struct {
        const char* what;
        std::function<void(TestDialog&)> drive;   // runs in OnInitDialog; input is taken inside the loop
        int expected;
    } cases[] = {
        {"Return", [](TestDialog&) { plat::InjectKeyPress(VK_RETURN); }, IDOK},
        {"Escape in the edit", [](TestDialog&) { plat::InjectKeyPress(VK_ESCAPE); }, IDCANCEL},
        {"click OK", [](TestDialog& d) { ClickCentre(d.ok); }, IDOK},
        {"click Cancel", [](TestDialog& d) { ClickCentre(d.cancel); }, IDCANCEL},
        {"click a button of the table", [](TestDialog& d) { ClickCentre(d.other); }, static_cast<int>(ID_OTHER)},
        {"Space on the focused Cancel",
         [](TestDialog& d) {
             // With the answer TRUE the focus would return to the edit, and Space would be typed
             // there instead of pressing Cancel.
             d.cancel.SetFocus();
             d.answer = FALSE;     // keep that focus
             plat::InjectKeyPress(VK_SPACE);
         },
         IDCANCEL},
        {"Return on the focused button", [](TestDialog& d) {
             // Return presses the push button that has the focus, ahead of OK, which it would
             // press from the edit.
             d.other.SetFocus();
             d.answer = FALSE;
             plat::InjectKeyPress(VK_RETURN);
         },
         static_cast<int>(ID_OTHER)},
        {"closed", [](TestDialog& d) { d.PostMessage(WM_CLOSE); }, IDCANCEL},
        {"ended in OnInitDialog", [](TestDialog& d) { d.EndDialog(42); }, 42},
    };
    for (const auto& c : cases) {
        TestDialog dialog;
        dialog.onInit = c.drive;
        EXPECT_EQ(dialog.DoModal(), c.expected) << c.what;
        EXPECT_FALSE(dialog.IsWindow()) << c.what;
        // Clears leftover input, so one case cannot answer the dialog of the next.
        DrainQueue();
    }
}

TEST_F(DialogTest, NoTemplateGivesMinusOne)
{
    // No InitModalIndirect was called, so there is nothing to create and DoModal answers -1 at
    // once.
    CDialog dialog;
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(DialogTest, ReturnPressesTheDefaultButton)
{
    // The focus stays in the edit, yet Return now presses the third button, because that one
    // carries the default style. With a plain style the same key gives IDOK.
    TestDialog dialog(nullptr, BS_DEFPUSHBUTTON);
    dialog.onInit = [](TestDialog&) { plat::InjectKeyPress(VK_RETURN); };
    EXPECT_EQ(dialog.DoModal(), static_cast<int>(ID_OTHER));
}

TEST_F(DialogTest, InitDialogTrueFocusesTheFirstTabStopFalseLeavesTheFocus)
{
    for (BOOL answer : {TRUE, FALSE}) {
        TestDialog dialog;
        dialog.answer = answer;
        CWnd* focus = nullptr;
        dialog.onInit = [&](TestDialog& d) {
            // Cancel is not the first tab stop, so the two answers leave the focus on different
            // controls.
            d.cancel.SetFocus();
            d.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        };
        // The focus is read when the posted command arrives, inside the loop.
        dialog.OnCommandEx(IDCANCEL, IDCANCEL, [&](UINT) {
            focus = CWnd::GetFocus();
            // FALSE means not handled: the command goes on to the dialog's own Cancel handling,
            // which ends it.
            return FALSE;
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(focus, answer ? static_cast<CWnd*>(&dialog.name) : static_cast<CWnd*>(&dialog.cancel));
    }
}

TEST_F(DialogTest, TypingGoesToTheEditAndTheOwnerIsDisabledMeanwhile)
{
    TestWnd owner;
    ASSERT_TRUE(owner.CreatePopup(CRect(0, 0, 600, 400)));
    TestDialog dialog(&owner);
    // Starts as TRUE, so the check below fails as well if the callback never ran.
    BOOL ownerEnabledInside = TRUE;
    dialog.onInit = [&](TestDialog&) {
        ownerEnabledInside = owner.IsWindowEnabled();
        plat::InjectText("Ivan \xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd");    // "Ivan " + Cyrillic "Ivan"
        plat::InjectKeyPress(VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(ownerEnabledInside);
    // The owner is enabled again by the time DoModal returns.
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dialog.typed, CString("Ivan \xc8\xe2\xe0\xed"));
    owner.DestroyWindow();
}

TEST_F(DialogTest, TabMovesTheFocusAndSelectsAnEditsText)
{
    TestDialog dialog;
    CWnd* focus = nullptr;
    int selStart = -1, selEnd = -1;
    dialog.onInit = [&](TestDialog& d) {
        // Three characters, so a fully selected text reads as 0 to 3. The -1 values above would
        // show that nothing was read.
        d.name.SetWindowText("abc");
        // The focus starts in the edit, as OnInitDialog answers TRUE; one Tab forward and one back
        // return to it and select its text.
        plat::InjectKeyPress(VK_TAB);                  // OK
        plat::InjectKeyPress(VK_TAB, plat::ModShift);  // back to the edit
        plat::InjectKeyPress(VK_ESCAPE);
    };
    // Input comes after posted messages: the state is read when Escape arrives.
    dialog.OnCommandEx(IDCANCEL, IDCANCEL, [&](UINT) {
        focus = CWnd::GetFocus();
        dialog.name.GetSel(selStart, selEnd);
        return FALSE;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(focus, &dialog.name);
    EXPECT_EQ(selStart, 0);
    EXPECT_EQ(selEnd, 3);
}

TEST_F(DialogTest, ModelessDialogTakesDialogKeysOnTheMainLoop)
{
    TestDialog dialog;
    // CreateIndirect takes this template in place of the one the constructor stored.
    DialogTemplate t;
    t.rect = CRect(50, 50, 350, 210);
    t.style = WS_VISIBLE;
    ASSERT_TRUE(dialog.CreateIndirect(t));
    EXPECT_TRUE(dialog.IsWindowVisible());
    // OnInitDialog runs for a modeless dialog too, and its TRUE puts the focus on the edit.
    EXPECT_EQ(CWnd::GetFocus(), &dialog.name);
    plat::InjectKeyPress(VK_ESCAPE);
    // No modal loop is running here, so the ordinary pump has to give Escape its dialog meaning.
    PumpPending();
    EXPECT_FALSE(dialog.IsWindowVisible());    // ended: hidden until its owner destroys it
    dialog.DestroyWindow();
}

// Message boxes run on the program's loop: a timer keeps firing while one is open.
class MessageBoxTest : public UiTest {
protected:
    // Opens a box and calls keys on the third tick of a timer, which the box's own loop delivers.
    // Returns the answer and, if asked, the number of ticks.
    int RunBox(UINT type, std::function<void()> keys, int* ticksSeen = nullptr)
    {
        TestWnd clock;
        // EXPECT and not ASSERT, since an assertion that returns early cannot be used in a
        // function with a result.
        EXPECT_TRUE(clock.CreatePopup(CRect(0, 0, 50, 50)));
        int ticks = 0;
        clock.On(WM_TIMER, [&](WPARAM, LPARAM, LRESULT*) {
            // Equality makes the keys go out once, although the timer may tick on until the box
            // closes.
            if (++ticks == 3)
                keys();
            return true;
        });
        clock.SetTimer(1, 5);
        const int result = MessageBox(nullptr, "Give up?", "Chess", type);
        clock.KillTimer(1);
        clock.DestroyWindow();
        if (ticksSeen)
            *ticksSeen = ticks;
        return result;
    }
};

TEST_F(MessageBoxTest, AnswersByButtonAndKey)
{
    // Escape gives IDCANCEL even for a box with OK alone, and IDNO for a box with Yes and No.
    // MB_DEFBUTTON2 moves Return from OK to Cancel.
    const struct {
        UINT type;
        std::function<void()> keys;
        int expected;
    } cases[] = {
        {MB_OK, [] { plat::InjectKeyPress(VK_RETURN); }, IDOK},
        {MB_OK, [] { plat::InjectKeyPress(VK_ESCAPE); }, IDCANCEL},
        {MB_OKCANCEL, [] { plat::InjectKeyPress(VK_RETURN); }, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, [] { plat::InjectKeyPress(VK_RETURN); }, IDCANCEL},
        {MB_OKCANCEL, [] { plat::InjectKeyPress(VK_ESCAPE); }, IDCANCEL},
        {MB_YESNO, [] { plat::InjectKeyPress(VK_RETURN); }, IDYES},
        {MB_YESNO, [] { plat::InjectKeyPress(VK_ESCAPE); }, IDNO},
        {MB_YESNO,
         [] {
             // Tab goes from Yes, the first button, to No, and Space presses it.
             plat::InjectKeyPress(VK_TAB);
             plat::InjectKeyPress(VK_SPACE);
         },
         IDNO},
    };
    for (const auto& c : cases) {
        int ticks = 0;
        EXPECT_EQ(RunBox(c.type, c.keys, &ticks), c.expected) << "type " << c.type;
        // The keys come with the third tick, so fewer would mean the box closed for another
        // reason.
        EXPECT_GE(ticks, 3);
        DrainQueue();
    }
}

TEST_F(MessageBoxTest, ClickingAButtonAnswers)
{
    const int result = RunBox(MB_YESNO, [] {
        // The box is the active window; its second button is "No".
        CWnd* box = CWnd::GetActiveWindow();
        ASSERT_NE(box, nullptr);
        // The buttons are child windows whose ids are the answers they give.
        CWnd* no = box->GetDlgItem(IDNO);
        ASSERT_NE(no, nullptr);
        CRect r;
        no->GetWindowRect(&r);
        plat::InjectClick(r.CenterPoint().x, r.CenterPoint().y);
    });
    EXPECT_EQ(result, IDNO);
}

TEST_F(MessageBoxTest, TimerKeepsFiringWhileTheBoxIsOpen)
{
    int ticks = 0;
    TestWnd clock;
    ASSERT_TRUE(clock.CreatePopup(CRect(0, 0, 50, 50)));
    clock.On(WM_TIMER, [&](WPARAM, LPARAM, LRESULT*) {
        // Return comes with the tenth tick, so a box that held back timers would stay open and the
        // test would not finish.
        if (++ticks == 10)
            plat::InjectKeyPress(VK_RETURN);
        return true;
    });
    clock.SetTimer(1, 2);
    EXPECT_EQ(MessageBox(nullptr, "Server respond", "Test", MB_OK), IDOK);
    EXPECT_GE(ticks, 10);
    clock.DestroyWindow();
}

} // namespace

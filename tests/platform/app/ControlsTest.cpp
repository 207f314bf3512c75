/*
 * Drives edit, list box, button and static controls with injected keys, text and mouse events, and
 * checks their state, notifications and painted pixels. The controls sit in a popup parent made by
 * the fixture, whose WM_COMMAND handler logs notifications for later counting. Injected input
 * takes effect when the queue is pumped, so the tests pump before they read state. Painting is
 * forced with UpdateWindow and then read back, either from the screen's framebuffer or from the
 * item states that drawing subclasses record.
 */
#include "platform/app/Button.h"
#include "platform/app/Clipboard.h"
#include "platform/app/Edit.h"
#include "platform/app/ListBox.h"
#include "platform/app/Static.h"
#include "platform/gfx/CBrush.h"
#include "platform/gfx/CDC.h"
#include "platform/ui/Screen.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A parent window that logs the commands of its controls.
class ControlsTest : public UiTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the parent window lives wholly
        // inside its span.
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreatePopup(CRect(20, 20, 520, 420)));
        parent.On(WM_COMMAND, [this](WPARAM w, LPARAM, LRESULT*) {
            // The low 16 bits of the WPARAM are the control's id and the next 16 its notification
            // code; a changed edit is logged as {7, EN_CHANGE}.
            commands.push_back({static_cast<UINT>(w & 0xFFFF), static_cast<int>((w >> 16) & 0xFFFF)});
            return true;
        });
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    CPoint ScreenOf(CWnd& w, CPoint client)
    {
        // Converts in place; the point came by value, so the caller's own stays as it was.
        w.ClientToScreen(&client);
        return client;
    }
    int Count(UINT id, int code) const
    {
        int n = 0;
        // An entry adds 1 when both its id and its code match, otherwise 0.
        for (const auto& c : commands)
            n += c.first == id && c.second == code;
        return n;
    }
    static std::uint32_t PixelAt(CWnd& w, int x, int y)
    {
        CPoint p(x, y);
        w.ClientToScreen(&p);
        // The mask drops the top byte and leaves red in bits 16 to 23, green in 8 to 15 and blue
        // in 0 to 7, so RGB(1, 7, 9) reads as 0x010709.
        return plat::Screen::Get().Framebuffer().GetPixel(p.x, p.y) & 0xFFFFFF;
    }

    TestWnd parent;
    // Pairs of control id and notification code, in order of arrival.
    std::vector<std::pair<UINT, int>> commands;
};

// ---- Edit ----

class EditTest : public ControlsTest {
protected:
    // The width is that of the whole window, margins included. Focus is set at once, because
    // injected text and keys go to the focused control.
    void Make(DWORD style = 0, int width = 300)
    {
        ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_TABSTOP | style, CRect(10, 10, 10 + width, 32), &parent, 7));
        edit.SetFocus();
    }
    // Input is UTF-8, while window text holds one byte per letter: the pair D0 9F goes in and CF
    // comes out. That is why typed and expected strings differ in their bytes.
    void Type(const char* utf8)
    {
        plat::InjectText(utf8);
        PumpPending();
    }
    void Key(UINT vk, UINT mods = 0)
    {
        plat::InjectKeyPress(vk, mods);
        PumpPending();
    }
    CString Text() const { return edit.GetWindowText(); }
    std::pair<int, int> Sel() const
    {
        int s, e;
        edit.GetSel(s, e);
        return {s, e};
    }
    CEdit edit;
};

TEST_F(EditTest, TypingEditingAndSelectionWithCyrillicText)
{
    Make();
    Type("\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 world");   // Cyrillic "Privet" + " world"
    EXPECT_EQ(Text(), CString("\xcf\xf0\xe8\xe2\xe5\xf2 world"));
    // Six Cyrillic letters, a blank and five Latin letters make 12. The index counts characters;
    // in UTF-8 the same text has 18 bytes.
    EXPECT_EQ(edit.GetCaretIndex(), 12);
    EXPECT_GT(Count(7, EN_CHANGE), 0);

    // The steps build on one another: each starts from the text and selection the one before left,
    // so their order matters.
    const struct {
        const char* what;
        std::vector<std::pair<UINT, UINT>> keys;    // key, modifiers
        // Sent after the keys; null for a step made of keys alone.
        const char* typed;
        CString text;
        std::pair<int, int> sel;
    } steps[] = {
        {"Backspace", {{VK_BACK, 0}}, nullptr, "\xcf\xf0\xe8\xe2\xe5\xf2 worl", {11, 11}},
        {"Shift+Home selects to the start", {{VK_HOME, plat::ModShift}}, nullptr, "\xcf\xf0\xe8\xe2\xe5\xf2 worl", {0, 11}},
        {"typing replaces the selection", {}, "\xd0\xaf", "\xdf", {1, 1}},
        {"Home, Delete", {{VK_HOME, 0}, {VK_DELETE, 0}}, nullptr, "", {0, 0}},
        {"type, Left twice with Shift", {{VK_LEFT, plat::ModShift}, {VK_LEFT, plat::ModShift}}, nullptr, "", {0, 0}},
    };
    for (const auto& step : steps) {
        for (const auto& [vk, mods] : step.keys)
            Key(vk, mods);
        if (step.typed)
            Type(step.typed);
        EXPECT_EQ(Text(), step.text) << step.what;
        EXPECT_EQ(Sel(), step.sel) << step.what;
    }
    // The field is empty again by now, so the indexes below count from the "a".
    Type("abcdef");
    // The caret goes from 6 to 4 while the other end stays at 6, which gives the selection 4 to 6.
    Key(VK_LEFT, plat::ModShift);
    Key(VK_LEFT, plat::ModShift);
    EXPECT_EQ(Sel(), std::make_pair(4, 6));
    Key(VK_LEFT);                                       // collapses to the selection's start
    EXPECT_EQ(Sel(), std::make_pair(4, 4));
    Key('A', plat::ModControl);
    EXPECT_EQ(Sel(), std::make_pair(0, 6));
}

TEST_F(EditTest, TypingStopsAtTheFieldsWidth)
{
    // Without ES_AUTOHSCROLL the field refuses letters that no longer fit, so fewer than the 20
    // typed arrive.
    Make(0, 40);
    Type("WWWWWWWWWWWWWWWWWWWW");
    const int typed = Text().GetLength();
    EXPECT_GT(typed, 0);
    EXPECT_LT(typed, 20);
    // The text is measured in the system font, so the check relies on the field using that font.
    // The room for text is the width less a margin on both sides.
    CDC dc;
    dc.SelectObject(CFont::SystemFont());
    EXPECT_LE(dc.GetTextExtent(Text()).cx, 40 - 2 * CEdit::MARGIN);
    // Replacing text with narrower text still works at the limit.
    Key(VK_BACK);
    // The deleted W left room for the narrower letter, so the length is back at what it was.
    Type("i");
    EXPECT_EQ(Text().GetLength(), typed);
}

TEST_F(EditTest, AutoScrollingFieldTakesLongTextAndALimit)
{
    Make(ES_AUTOHSCROLL, 40);
    // With ES_AUTOHSCROLL the width no longer stops the typing; the limit does, and 12 of the 20
    // letters stay.
    edit.LimitText(12);
    Type("WWWWWWWWWWWWWWWWWWWW");
    EXPECT_EQ(Text().GetLength(), 12);
}

TEST_F(EditTest, ClipboardCopyCutPasteThroughTheDesktop)
{
    Make();
    Type("\xd0\xa8\xd0\xb0\xd1\x85 mat");                 // Cyrillic "Shakh" + " mat"
    Key(VK_HOME);
    // Four steps to the right take in the three Cyrillic letters and the blank after them.
    for (int i = 0; i < 4; ++i)
        Key(VK_RIGHT, plat::ModShift);
    Key('C', plat::ModControl);
    EXPECT_EQ(plat::GetClipboardText(), CString("\xd8\xe0\xf5 "));
    // Copying left the selection alone, so the cut takes the same four characters and "mat"
    // remains.
    Key('X', plat::ModControl);
    EXPECT_EQ(Text(), CString("mat"));
    Key(VK_END);
    Key('V', plat::ModControl);
    EXPECT_EQ(Text(), CString("mat\xd8\xe0\xf5 "));
    plat::SetClipboardText("line one\r\nline two");
    // Shift+Insert pastes just as Ctrl+V does.
    Key(VK_INSERT, plat::ModShift);
    EXPECT_EQ(Text(), CString("mat\xd8\xe0\xf5 line oneline two"));   // line breaks dropped
}

TEST_F(EditTest, ReadOnlyRefusesChangesButCopies)
{
    Make(ES_READONLY);
    // Code may still set the text of a read-only field. The count of 0 at the end shows that this
    // raises no EN_CHANGE either.
    edit.SetWindowText("fixed");
    Type("x");
    Key(VK_BACK);
    Key(VK_DELETE);
    // Gives Ctrl+V something to insert, so a paste that got through would show in the text.
    plat::SetClipboardText("pasted");
    Key('V', plat::ModControl);
    Key('X', plat::ModControl);
    EXPECT_EQ(Text(), CString("fixed"));
    Key('A', plat::ModControl);
    Key('C', plat::ModControl);
    EXPECT_EQ(plat::GetClipboardText(), CString("fixed"));
    EXPECT_EQ(Count(7, EN_CHANGE), 0);
}

TEST_F(EditTest, PasswordShowsBulletsAndNeverCopies)
{
    Make(ES_PASSWORD);
    EXPECT_EQ(edit.GetPasswordChar(), CEdit::BULLET);
    Type("secret");
    EXPECT_EQ(Text(), CString("secret"));
    // A known text on the clipboard: if it is still there afterwards, neither the copy nor the cut
    // wrote to it.
    plat::SetClipboardText("before");
    Key('A', plat::ModControl);
    Key('C', plat::ModControl);
    Key('X', plat::ModControl);
    EXPECT_EQ(plat::GetClipboardText(), CString("before"));
    EXPECT_EQ(Text(), CString("secret"));

    // Two different passwords of one length look the same.
    CEdit other;
    ASSERT_TRUE(other.Create(WS_VISIBLE | ES_PASSWORD, CRect(10, 50, 310, 72), &parent, 8));
    other.SetWindowText("public");
    // A start of -1 removes the selection left by Ctrl+A. The focus moves away as well, since a
    // highlight or caret in one field would make the two differ.
    edit.SetSel(-1, 0);
    parent.SetFocus();
    parent.UpdateWindow();
    edit.UpdateWindow();
    other.UpdateWindow();
    bool same = true;
    // Guards the comparison: two blank fields would be the same too, so at least one pixel must
    // differ from white.
    bool inked = false;
    // 22 rows of 300 columns cover the whole field, and both fields are read at the same client
    // positions.
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 300; ++x) {
            const auto a = PixelAt(edit, x, y);
            same = same && a == PixelAt(other, x, y);
            inked = inked || a != 0xFFFFFF;
        }
    EXPECT_TRUE(same);
    EXPECT_TRUE(inked);
}

TEST_F(EditTest, DoubleClickSelectsTheWordAndClickPlacesTheCaret)
{
    // Created directly and not through Make, which would set the focus; here the click has to
    // bring it.
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 310, 32), &parent, 7));
    edit.SetWindowText("open gambit now");
    CDC dc;
    dc.SelectObject(CFont::SystemFont());
    // The point lies right behind "open gam", eight characters in, so a single click puts the
    // caret at 8.
    const int x = CEdit::MARGIN + dc.GetTextExtent(CString("open gam")).cx;
    const CPoint p = ScreenOf(edit, CPoint(x, 10));
    // The last argument is the click count: 1 here, and 2 further down to make the press a double
    // click.
    plat::InjectMouseButton(1, true, p.x, p.y, 1);
    plat::InjectMouseButton(1, false, p.x, p.y, 1);
    PumpPending();
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    EXPECT_EQ(Sel(), std::make_pair(8, 8));
    plat::InjectMouseButton(1, true, p.x, p.y, 2);
    plat::InjectMouseButton(1, false, p.x, p.y, 2);
    PumpPending();
    // "gambit" starts at 5 and has six letters, so with the blank the selection ends at 12.
    EXPECT_EQ(Sel(), std::make_pair(5, 12));           // "gambit " with its blank
}

// The parent colours the field through the control-colour message.
TEST_F(EditTest, ParentColoursTheFieldThroughTheColourMessage)
{
    CBrush grey(RGB(30, 30, 30));
    // The handler sets the text colour on the device context and returns the address of the brush
    // for the background.
    parent.On(WM_CTLCOLOREDIT, [&](WPARAM w, LPARAM, LRESULT* r) {
        // The WPARAM carries a pointer to the CDC object itself, so it is cast straight back.
        reinterpret_cast<CDC*>(w)->SetTextColor(RGB(108, 255, 0));
        *r = reinterpret_cast<LRESULT>(&grey);
        return true;
    });
    Make();
    edit.SetWindowText("IIII");
    parent.SetFocus();                                  // no caret, no selection
    edit.UpdateWindow();
    // A spot near the right edge, clear of the four letters, shows the brush: 30, 30, 30 is
    // 0x1E1E1E.
    EXPECT_EQ(PixelAt(edit, 290, 2), 0x1E1E1Eu);
    bool green = false;
    for (int y = 0; y < 22 && !green; ++y)
        for (int x = 0; x < 40 && !green; ++x)
        {
            // Text is smoothed: a pixel of it leans to green.
            const auto p = PixelAt(edit, x, y);
            // Green must pass half strength and exceed red, with little blue. The pure text colour
            // 108, 255, 0 passes; the background fails, as its green is just 0x1E.
            green = ((p >> 8) & 0xFF) > 0x80 && (p >> 16) < ((p >> 8) & 0xFF) && (p & 0xFF) < 0x40;
        }
    EXPECT_TRUE(green);

}

// ---- List box ----

class ListBoxTest : public ControlsTest {
protected:
    // The list is created with no height and gets its size once rows are 20 high, so that 100
    // pixels hold five full rows.
    void Make(int rows)
    {
        ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(10, 10, 210, 10),
                                &parent, 9));
        list.SetItemHeight(0, 20);
        list.MoveWindow(10, 10, 200, 100);              // five rows
        for (int i = 0; i < rows; ++i)
        {
            CString row;
            row.Format("row %d", i);
            list.AddString(row);
        }
    }
    CListBox list;
};

TEST_F(ListBoxTest, StringsAddInsertDeleteAndTheSelectionFollows)
{
    Make(3);
    EXPECT_EQ(list.GetCount(), 3);
    // SetCurSel answers with the index it selected.
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.InsertString(0, "first"), 0);
    EXPECT_EQ(list.GetCurSel(), 2);                      // the same row, moved down
    CString text;
    // GetText answers with the length of the row, here the five characters of "row 1".
    EXPECT_EQ(list.GetText(2, text), 5);
    EXPECT_EQ(text, CString("row 1"));
    // The answer is the number of rows left, 3 of 4. The selection moves up with its row, from 2
    // to 1.
    EXPECT_EQ(list.DeleteString(0), 3);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.DeleteString(1), 2);
    EXPECT_EQ(list.GetCurSel(), -1);                     // the selected row went
    // Two rows are left, so the indexes 5, 7 and 9 are out of range and the calls answer LB_ERR.
    EXPECT_EQ(list.DeleteString(5), LB_ERR);
    EXPECT_EQ(list.GetText(7, text), LB_ERR);
    EXPECT_EQ(list.SetCurSel(9), LB_ERR);
    EXPECT_EQ(list.InsertString(9, "x"), LB_ERR);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurSel(), -1);
}

TEST_F(ListBoxTest, SettingTheSelectionScrollsItIntoView)
{
    Make(20);
    EXPECT_EQ(list.VisibleRows(), 5);
    // Each case starts from the top row the one before left. From top 0, row 12 becomes the last
    // of five visible rows, so the top is 12 - 4 = 8. Row 10 is then in view and nothing scrolls.
    // Row 2 lies above and becomes the top itself.
    const struct {
        int select;
        int top;
    } cases[] = {{12, 8}, {10, 8}, {2, 2}, {19, 15}, {0, 0}};
    for (const auto& c : cases) {
        list.SetCurSel(c.select);
        EXPECT_EQ(list.GetTopIndex(), c.top) << "select " << c.select;
    }
    // With 20 rows and five visible, the highest top index is 15.
    list.SetTopIndex(18);
    EXPECT_EQ(list.GetTopIndex(), 15);                   // no scrolling past the end
    CRect r;
    // Row 17 is the third visible row below top 15, so it spans 40 to 60.
    ASSERT_EQ(list.GetItemRect(17, &r), 0);
    EXPECT_EQ(r, CRect(0, 40, 200, 60));
}

TEST_F(ListBoxTest, ClickSelectsKeysMoveAndDoubleClickNotifies)
{
    Make(20);
    list.SetTopIndex(4);
    // A height of 45 falls into the third visible row, and with top 4 that is row 6.
    const CPoint p = ScreenOf(list, CPoint(50, 2 * 20 + 5));
    plat::InjectClick(p.x, p.y);
    PumpPending();
    EXPECT_EQ(list.GetCurSel(), 6);
    EXPECT_EQ(Count(9, LBN_SELCHANGE), 1);
    EXPECT_EQ(CWnd::GetFocus(), &list);
    plat::InjectKeyPress(VK_END);
    PumpPending();
    EXPECT_EQ(list.GetCurSel(), 19);
    EXPECT_EQ(list.GetTopIndex(), 15);
    plat::InjectKeyPress(VK_UP);
    PumpPending();
    EXPECT_EQ(list.GetCurSel(), 18);
    // The first visible row. It is still 15, because going up from 19 to 18 needed no scrolling.
    const CPoint q = ScreenOf(list, CPoint(50, 5));
    plat::InjectMouseButton(1, true, q.x, q.y, 1);
    plat::InjectMouseButton(1, false, q.x, q.y, 1);
    plat::InjectMouseButton(1, true, q.x, q.y, 2);
    plat::InjectMouseButton(1, false, q.x, q.y, 2);
    PumpPending();
    EXPECT_EQ(list.GetCurSel(), 15);
    EXPECT_EQ(Count(9, LBN_DBLCLK), 1);
}

// A list drawn by its subclass: rows get the selected state.
class OwnerList : public CListBox {
public:
    // Makes the rows 17 high instead of 20, which the test sees through GetItemHeight.
    void MeasureItem(MEASUREITEMSTRUCT* item) override { item->itemHeight = 17; }
    // Notes which row was asked for and in what state, and paints nothing.
    void DrawItem(DRAWITEMSTRUCT* item) override { drawn.push_back({item->itemID, item->itemState}); }
    std::vector<std::pair<UINT, UINT>> drawn;
};

TEST_F(ListBoxTest, SubclassMeasuresAndDrawsTheRows)
{
    OwnerList own;
    // The height of 51 is three rows of 17, so the fourth string stays out of view and is not
    // drawn.
    ASSERT_TRUE(own.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(10, 10, 110, 61), &parent, 3));
    EXPECT_EQ(own.GetItemHeight(), 17);
    for (const char* s : {"a", "b", "c", "d"})
        own.AddString(s);
    own.SetCurSel(1);
    own.UpdateWindow();
    ASSERT_EQ(own.drawn.size(), 3u);                     // three rows fit
    EXPECT_EQ(own.drawn[1].first, 1u);
    EXPECT_TRUE(own.drawn[1].second & ODS_SELECTED);
    EXPECT_FALSE(own.drawn[0].second & ODS_SELECTED);
}

// ---- Button ----

class RecordingButton : public CButton {
public:
    // Keeps the state flags of each draw request; the last entry is what the button shows now.
    void DrawItem(DRAWITEMSTRUCT* item) override { states.push_back(item->itemState); }
    std::vector<UINT> states;
};

TEST_F(ControlsTest, ButtonClicksOnReleaseInsideOnlyAndShowsItsPressedState)
{
    RecordingButton button;
    ASSERT_TRUE(button.Create("Go", WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, CRect(10, 10, 90, 34), &parent, 5));
    // The button is 80 wide, so a client x of 20 is inside and 200 is well past its right edge.
    const CPoint inside = ScreenOf(button, CPoint(20, 10));
    const CPoint outside = ScreenOf(button, CPoint(200, 10));

    plat::InjectMouseButton(1, true, inside.x, inside.y);
    PumpPending();
    // The press takes the mouse capture, so the button hears of moves and the release even outside
    // its rectangle.
    EXPECT_EQ(CWnd::GetCapture(), &button);
    EXPECT_EQ(CWnd::GetFocus(), &button);
    EXPECT_TRUE(button.GetState() & BST_PUSHED);
    // Forces the paint now, so that the last recorded state belongs to the pressed button.
    button.UpdateWindow();
    ASSERT_FALSE(button.states.empty());
    EXPECT_TRUE(button.states.back() & ODS_SELECTED);
    EXPECT_TRUE(button.states.back() & ODS_FOCUS);
    plat::InjectMouseMove(outside.x, outside.y);
    PumpPending();
    EXPECT_FALSE(button.GetState() & BST_PUSHED);        // shown released while outside
    // A release outside gives up the capture without a click, so the count stays at 0.
    plat::InjectMouseButton(1, false, outside.x, outside.y);
    PumpPending();
    EXPECT_EQ(Count(5, BN_CLICKED), 0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    plat::InjectClick(inside.x, inside.y);
    PumpPending();
    EXPECT_EQ(Count(5, BN_CLICKED), 1);
    // The focus from the first press is still on the button, so Space clicks it and the count goes
    // from 1 to 2.
    plat::InjectKeyPress(VK_SPACE);
    PumpPending();
    EXPECT_EQ(Count(5, BN_CLICKED), 2);
    button.UpdateWindow();
    EXPECT_FALSE(button.states.back() & ODS_SELECTED);
}

TEST_F(ControlsTest, StaticPaintsItsTextInTheParentsColours)
{
    CBrush dark(RGB(1, 7, 9));
    parent.On(WM_CTLCOLORSTATIC, [&](WPARAM w, LPARAM, LRESULT* r) {
        reinterpret_cast<CDC*>(w)->SetTextColor(RGB(255, 255, 0));
        *r = reinterpret_cast<LRESULT>(&dark);
        return true;
    });
    CStatic label;
    ASSERT_TRUE(label.Create("Label", WS_VISIBLE, CRect(10, 10, 110, 30), &parent));
    label.UpdateWindow();
    // The last pixel of the 100 by 20 label, clear of the text, shows the parent's brush.
    EXPECT_EQ(PixelAt(label, 99, 19), 0x010709u);
    bool yellow = false;
    for (int y = 0; y < 20 && !yellow; ++y)
        for (int x = 0; x < 60 && !yellow; ++x)
        {
            const auto p = PixelAt(label, x, y);
            // Red and green both above half strength with little blue means yellow; the dark
            // background fails on red and green.
            yellow = (p >> 16) > 0x80 && ((p >> 8) & 0xFF) > 0x80 && (p & 0xFF) < 0x40;
        }
    EXPECT_TRUE(yellow);
}

} // namespace

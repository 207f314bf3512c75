#include "platform/app/TextBox.h"

#include "platform/app/Clipboard.h"
#include "platform/app/ControlPaint.h"
#include "platform/ui/Screen.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

class TextBoxTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(parent.CreatePopup(CRect(20, 20, 420, 420)));
    }
    void TearDown() override
    {
        if (box.m_hWnd)
            box.DestroyWindow();
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    // A box 200 wide and 10 lines high (with its frame) holding text.
    void Make(const std::string& text, DWORD style = WS_BORDER | WS_VSCROLL)
    {
        CTextBox probe;
        const int lines = 10;
        ASSERT_TRUE(probe.Create(0, CRect(0, 0, 10, 10), &parent, 1));
        lineHeight = probe.GetLineHeight();
        probe.DestroyWindow();
        ASSERT_TRUE(box.Create(WS_VISIBLE | WS_TABSTOP | style, CRect(10, 10, 210, 10 + lines * lineHeight + 6), &parent,
                               105));
        box.SetWindowText(text.c_str());
        box.SetFocus();
        PumpPending();
    }
    CPoint Screen(CPoint client)
    {
        box.ClientToScreen(&client);
        return client;
    }
    void Key(UINT vk, UINT mods = 0)
    {
        plat::InjectKeyPress(vk, mods);
        PumpPending();
    }
    void Click(CPoint client, int clicks = 1)
    {
        const CPoint p = Screen(client);
        plat::InjectMouseButton(1, true, p.x, p.y, clicks);
        plat::InjectMouseButton(1, false, p.x, p.y, clicks);
        PumpPending();
    }
    std::pair<int, int> Sel() const
    {
        int s, e;
        box.GetSel(s, e);
        return {s, e};
    }
    // The y of a shown line's middle, client coordinates.
    int LineY(int shown) const { return 2 + 1 + shown * lineHeight + lineHeight / 2; }
    static std::string Numbered(int count)
    {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += std::to_string(i) + ". e4\te5\n";
        return text;
    }

    TestWnd parent;
    CTextBox box;
    int lineHeight = 0;
};

TEST_F(TextBoxTest, LinesBreakAtLineFeedsOnly)
{
    Make("1. e4\t\te5\r\n2. Nf3\t\t\nlast");
    ASSERT_EQ(box.GetLineCount(), 3);
    EXPECT_EQ(box.GetLine(0), "1. e4\t\te5");
    EXPECT_EQ(box.GetLine(1), "2. Nf3\t\t");
    EXPECT_EQ(box.GetLine(2), "last");
    box.SetWindowText("ends with a break\n");
    EXPECT_EQ(box.GetLineCount(), 2);
    box.SetWindowText("");
    EXPECT_EQ(box.GetLineCount(), 1);
}

TEST_F(TextBoxTest, KeysAndClicksSelectButNeverChangeTheText)
{
    Make("one two\nthree four\n");
    plat::InjectText("typed");
    Key(VK_BACK);
    Key(VK_DELETE);
    Key('V', plat::ModControl);
    EXPECT_EQ(box.GetWindowText(), "one two\nthree four\n");

    Key(VK_END, plat::ModShift);
    EXPECT_EQ(box.GetSelText(), "one two");
    Key(VK_DOWN, plat::ModShift);
    EXPECT_EQ(box.GetSelText(), "one two\nthree fo");   // the same x on the next line
    Key(VK_END, plat::ModShift);
    EXPECT_EQ(Sel(), std::make_pair(0, 18));
    Key('C', plat::ModControl);
    EXPECT_EQ(plat::GetClipboardText(), "one two\nthree four");
    Key(VK_HOME, plat::ModControl);
    Key(VK_RIGHT);
    Key(VK_RIGHT, plat::ModShift);
    EXPECT_EQ(box.GetSelText(), "n");
    Key('A', plat::ModControl);
    Key(VK_INSERT, plat::ModControl);
    EXPECT_EQ(plat::GetClipboardText(), "one two\nthree four\n");

    // A double click on the second line takes its second word; a drag
    // from the first line's start to it selects across the break.
    Click(CPoint(100, LineY(1)), 1);
    Click(CPoint(100, LineY(1)), 2);
    EXPECT_EQ(box.GetSelText(), "four");
    const CPoint from = Screen(CPoint(2 + CTextBox::MARGIN, LineY(0)));
    const CPoint to = Screen(CPoint(100, LineY(1)));
    plat::InjectMouseButton(1, true, from.x, from.y);
    plat::InjectMouseMove(to.x, to.y);
    plat::InjectMouseButton(1, false, to.x, to.y);
    PumpPending();
    EXPECT_EQ(Sel().first, 0);
    EXPECT_GT(Sel().second, 8);
    EXPECT_LT(Sel().second, 19);
}

TEST_F(TextBoxTest, ScrollBarArrowsPagesAndThumb)
{
    Make(Numbered(40));
    ASSERT_EQ(box.GetLineCount(), 41);
    const int visible = box.GetVisibleLineCount();
    EXPECT_EQ(visible, 10);
    EXPECT_EQ(box.GetFirstVisibleLine(), 0);
    CRect client;
    box.GetClientRect(&client);
    const int barX = client.right - 2 - CTextBox::SCROLLBAR_WIDTH / 2;
    Click(CPoint(barX, client.bottom - 4));          // down arrow
    EXPECT_EQ(box.GetFirstVisibleLine(), 1);
    Click(CPoint(barX, 6));                          // up arrow
    EXPECT_EQ(box.GetFirstVisibleLine(), 0);
    Click(CPoint(barX, client.bottom - 2 - 16 - 3)); // the track below the thumb
    EXPECT_EQ(box.GetFirstVisibleLine(), visible);
    box.LineScroll(1000);
    EXPECT_EQ(box.GetFirstVisibleLine(), 41 - visible);
    box.LineScroll(-1000);
    EXPECT_EQ(box.GetFirstVisibleLine(), 0);

    // The thumb dragged to the bottom shows the last lines.
    const CPoint thumb = Screen(CPoint(barX, 2 + 16 + 3));
    const CPoint bottom = Screen(CPoint(barX, client.bottom + 50));
    plat::InjectMouseButton(1, true, thumb.x, thumb.y);
    plat::InjectMouseMove(bottom.x, bottom.y);
    plat::InjectMouseButton(1, false, bottom.x, bottom.y);
    PumpPending();
    EXPECT_EQ(box.GetFirstVisibleLine(), 41 - visible);

    // The caret keys bring the caret's line into view.
    Key(VK_HOME, plat::ModControl);
    EXPECT_EQ(box.GetFirstVisibleLine(), 0);
    Key(VK_NEXT);
    Key(VK_NEXT);
    EXPECT_EQ(box.GetFirstVisibleLine(), 2 * visible);
    Key(VK_END, plat::ModControl);
    EXPECT_EQ(box.GetFirstVisibleLine(), 41 - visible);
    EXPECT_EQ(Sel(), std::make_pair(box.GetWindowTextLength(), box.GetWindowTextLength()));
}

TEST_F(TextBoxTest, SelectionIsDrawnInTheHighlightColour)
{
    Make("selected line\nplain line\n");
    box.SetSel(0, 8);
    box.RedrawWindow();
    int highlighted[2] = {0, 0};
    for (int line = 0; line < 2; ++line)
        for (int y = LineY(line) - lineHeight / 2; y < LineY(line) + lineHeight / 2; ++y)
            for (int x = 4; x < 120; ++x) {
                const CPoint p = Screen(CPoint(x, y));
                const COLORREF c =
                    plat::ColorFromPixel(plat::Screen::Get().Framebuffer().GetPixel(p.x, p.y) & 0xFFFFFF);
                highlighted[line] += c == plat::look::Highlight;
            }
    EXPECT_GT(highlighted[0], 20 * lineHeight);
    EXPECT_EQ(highlighted[1], 0);
}

} // namespace

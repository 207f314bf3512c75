// The highlight overlay: what each mark kind needs and shows, the fading of
// marks in wrapping milliseconds, and the options dialog.

#include "game/GameCommands.h"
#include "game/HighlightField.h"
#include "platform/ui/Input.h"
#include "toolkit/SkinButton.h"
#include "toolkit/SkinDialog.h"
#include "tests/game/ViewFixture.h"

namespace {

using viewtest::GameViewTest;

// Runs through the whole table of kinds. A code just outside it on either side, -1 or 6, gives
// null, so callers have to check the pointer before they read it.
TEST(HighlightKinds, EachKindHasItsOptionPictureAndStrength)
{
    const struct {
        int kind;
        HighlightOption option;
        int picture;
        int strength;
    } cases[] = {
        {HIGHLIGHT_PICKED, HIGHLIGHT_OPTION_STATUS, 3, 255},  {HIGHLIGHT_LEGAL, HIGHLIGHT_OPTION_STATUS, 2, 255},
        {HIGHLIGHT_ILLEGAL, HIGHLIGHT_OPTION_STATUS, 1, 255}, {HIGHLIGHT_TARGET, HIGHLIGHT_OPTION_ALLMOVES, 2, 128},
        {HIGHLIGHT_MOVE, HIGHLIGHT_OPTION_NONE, 2, 255},      {HIGHLIGHT_HINT, HIGHLIGHT_OPTION_HINT, 2, 128},
    };
    for (const auto& c : cases) {
        const HighlightKindInfo* info = GetHighlightKindInfo(c.kind);
        // A fatal check, because the lines below read through the pointer.
        ASSERT_NE(info, nullptr) << c.kind;
        EXPECT_EQ(info->option, c.option) << c.kind;
        EXPECT_EQ(info->picture, c.picture) << c.kind;
        EXPECT_EQ(info->strength, c.strength) << c.kind;
    }
    EXPECT_EQ(GetHighlightKindInfo(-1), nullptr);
    EXPECT_EQ(GetHighlightKindInfo(6), nullptr);
}

// Holds a display in its 2D view and a 520 by 520 memory bitmap to draw the marks on. Tests move
// the clock through m_now and then call Draw.
class Highlights : public GameViewTest {
protected:
    void SetUp() override
    {
        GameViewTest::SetUp();
        // A skip in the base SetUp only returns to this point, so the rest has to be left out by
        // hand.
        if (IsSkipped())
            return;
        m_display = std::make_unique<Display>();
        m_display->LoadSkins(DEFAULT_SKIN_MODULE, DEFAULT_SKIN_MODULE, DEFAULT_SKIN_MODULE);
        if (!m_display->Is2DView())
            m_display->ToggleView();
        // Picked, legal and illegal marks all need this option. Without it LeaveA1 would add
        // nothing.
        Field().SetOption(HIGHLIGHT_OPTION_STATUS, 1);
        m_memory.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(520, 520);
        // The bitmap selected before is kept, so that TearDown can take m_bitmap out of the
        // context before either is destroyed.
        m_old = m_memory.SelectObject(&m_bitmap);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp. A null display then tells that no bitmap was
        // ever selected.
        if (m_display)
            m_memory.SelectObject(m_old);
        m_display.reset();
        GameViewTest::TearDown();
    }
    CHighlightField& Field() { return m_display->GetHighlights(); }
    // Update is also what drops a mark that has faded out, so a change of m_now shows in GetMarks
    // only after a Draw.
    void Draw() { Field().Update(&m_memory, CRect(0, 0, 520, 520)); }
    // A legal-target mark on a1 left behind for b1: it fades from now on.
    void LeaveA1()
    {
        // The second legal mark on another square is what starts the fading of the first. The a1
        // mark stays at index 0, which the tests rely on.
        Field().Add(Square::Parse("a1"), HIGHLIGHT_LEGAL);
        Field().Add(Square::Parse("b1"), HIGHLIGHT_LEGAL);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(Field().GetMarks().size(), 2u);
        ASSERT_TRUE(Field().GetMarks()[0].IsFading());
    }
    bool HasMarkOn(const char* square)
    {
        for (const CSquareMark& mark : Field().GetMarks())
            if (mark.GetSquare() == Square::Parse(square))
                return true;
        return false;
    }

    std::unique_ptr<Display> m_display;
    CDC m_memory;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

// The expected 10 is what 255 - 255 * 964 / 1000 gives in whole numbers. One millisecond later the
// same sum is 9 and the mark is gone.
TEST_F(Highlights, AFadingMarkStaysAt964MsAndGoesAt965)
{
    // The second start lies 16 below 2^32, so start + 964 wraps to 948. The elapsed time is still
    // 964 when it is taken by unsigned subtraction.
    for (const DWORD start : {DWORD{5000}, DWORD{0xFFFFFFF0u}}) {
        // LeaveA1 expects exactly two marks, so the b1 mark of the first round has to go.
        Field().RemoveAll();
        m_now = start;
        LeaveA1();
        m_now = start + 964; // wraps for the second start
        Draw();
        ASSERT_TRUE(HasMarkOn("a1")) << start;
        EXPECT_EQ(Field().GetMarks()[0].GetAlpha(), 10) << start;
        m_now = start + 965;
        Draw();
        EXPECT_FALSE(HasMarkOn("a1")) << start;
        // The mark that went was drawn last time: its place is still to be
        // redrawn, and the other mark is untouched.
        EXPECT_TRUE(HasMarkOn("b1")) << start;
        // With a1 gone, b1 has moved up to index 0. It never began to fade, so it still has its
        // full 255.
        EXPECT_EQ(Field().GetMarks()[0].GetAlpha(), 255) << start;
    }
}

TEST_F(Highlights, MarksFadeInStepsOfTheRedrawsAndTheirAreaStaysActive)
{
    LeaveA1();
    // One above the full 255, so that the first pass, at 0 ms, can also be less than the previous
    // value.
    int previous = 256;
    // The last step, 900 ms, stays short of the 965 at which the mark would go, so a1 has to be
    // found on every pass.
    for (int ms = 0; ms <= 900; ms += 100) {
        m_now = 5000 + static_cast<DWORD>(ms);
        Draw();
        ASSERT_TRUE(HasMarkOn("a1")) << ms;
        const int alpha = Field().GetMarks()[0].GetAlpha();
        EXPECT_LT(alpha, previous) << ms;
        previous = alpha;
    }
    CRect a1;
    Field().GetMarks()[0].GetRect(a1);
    CRect active;
    Field().GetActiveRect(active);
    CRect both;
    // The union equals the active area only if a1's rectangle adds nothing to it, that is, if it
    // lies inside.
    both.UnionRect(a1, active);
    EXPECT_EQ(both, active);
    // A clock that went backwards gives an elapsed time near 2^32: the mark
    // goes rather than fading for ever.
    m_now = 4000;
    Draw();
    EXPECT_FALSE(HasMarkOn("a1"));
}

TEST_F(Highlights, WithoutTheStatusOptionNoDragMarkExists)
{
    Field().SetOption(HIGHLIGHT_OPTION_STATUS, 0);
    // Target and hint marks hang on options of their own, which are not switched on here either,
    // so all five kinds are refused.
    for (const int kind : {HIGHLIGHT_PICKED, HIGHLIGHT_LEGAL, HIGHLIGHT_ILLEGAL, HIGHLIGHT_TARGET, HIGHLIGHT_HINT})
        Field().Add(Square::Parse("e4"), kind);
    EXPECT_TRUE(Field().GetMarks().empty());
    // A move mark needs no option and is accepted. The code 6 on the next line is no kind and is
    // ignored, which leaves one mark.
    Field().Add(Square::Parse("e4"), HIGHLIGHT_MOVE);
    Field().Add(Square::Parse("e4"), 6);
    EXPECT_EQ(Field().GetMarks().size(), 1u);
}

TEST_F(Highlights, TheLastSquareIsKnownFromThreeMarksOn)
{
    Field().Add(Square::Parse("e2"), HIGHLIGHT_PICKED);
    Field().Add(Square::Parse("e2"), HIGHLIGHT_ILLEGAL);
    // With two marks there is no last square yet, and callers get Square::Invalid rather than e2.
    EXPECT_EQ(Field().GetLastSquare(), Square::Invalid);
    Field().Add(Square::Parse("e3"), HIGHLIGHT_LEGAL);
    EXPECT_EQ(Field().GetLastSquare(), Square::Parse("e3"));
}

TEST_F(Highlights, The3DCellsStayTiedToScreenPositionsWhenTheBoardTurns)
{
    // SetUp left the display in its 2D view, so one toggle gives the 3D one.
    m_display->ToggleView();
    Field().Add(Square::Parse("a1"), HIGHLIGHT_MOVE);
    CRect unturned;
    Field().GetMarks()[0].GetRect(unturned);
    m_display->SetTurned(TRUE);
    CRect turned;
    // The mark is not added again. Its rectangle is worked out from the square and the board's
    // current direction each time it is asked for.
    Field().GetMarks()[0].GetRect(turned);
    // a1 is the bottom-left cell unturned and the top-right one turned.
    CRect bottomLeft;
    CRect topRight;
    // Row 8, column 1 is the bottom-left cell, as rows count from the top of the screen.
    Field().GetCell(CHighlightField::CellIndex(8, 1)).GetRect(bottomLeft);
    Field().GetCell(CHighlightField::CellIndex(1, 8)).GetRect(topRight);
    EXPECT_EQ(unturned, bottomLeft);
    EXPECT_EQ(turned, topRight);
    // Screen y grows downwards, so the lower cell has the larger bottom. These two checks also
    // rule out that both cells share one rectangle.
    EXPECT_GT(unturned.bottom, turned.bottom);
    EXPECT_LT(unturned.left, turned.left);
}

class HighlightDialog : public GameViewTest {
protected:
    // The script clicks the named boxes, then the named button.
    void Answer(std::vector<const char*> boxes, const char* button)
    {
        // The names are captured by value, because the script runs only when the dialog opens,
        // long after Answer has returned.
        m_frame.m_script = [boxes, button](CDialog& dialog) {
            auto& skin = static_cast<CSkinDialog&>(dialog);
            auto click = [&skin](const char* name) {
                CSkinButton* b = skin.FindButton(name, 0);
                ASSERT_NE(b, nullptr) << name;
                CRect r;
                // Clicks are injected in screen coordinates, hence the window rectangle and not
                // the client one.
                b->GetWindowRect(&r);
                plat::InjectClick(r.CenterPoint().x, r.CenterPoint().y);
            };
            for (const char* box : boxes)
                click(box);
            // The button comes last because it closes the dialog, and the boxes with it.
            click(button);
        };
    }
    int Stored(const char* name)
    {
        // The options are 0 or 1, so -5 can only mean that nothing is stored under the name.
        int value = -5;
        Settings().GetInt(name, &value, -5);
        return value;
    }
};

TEST_F(HighlightDialog, OkStoresTheBoxesAndKeepsTheOptionWithoutABox)
{
    // These have to be stored before MakeDisplay, since the highlight field takes its options from
    // the store when the display is made.
    Settings().SetInt("highl_statistic", 1);
    Settings().SetInt("highl_hint", 1);
    Display* display = MakeDisplay(true, false);
    ASSERT_NE(display, nullptr);
    CHighlightField& field = display->GetHighlights();
    EXPECT_EQ(field.GetOption(HIGHLIGHT_OPTION_STATISTIC), 1);
    // Status on, hint off; fade stays on, all moves off.
    Answer({"CHECK_BOX_1", "CHECK_BOX_3"}, "PREF_OK");
    // SendMessage returns only after the dialog has closed, so the results can be read at once.
    // Each click flips its box: status goes from 0 to 1, hint from 1 to 0.
    display->SendMessage(WM_COMMAND, ID_HIGHLIGHT);
    EXPECT_EQ(field.GetOption(HIGHLIGHT_OPTION_STATUS), 1);
    EXPECT_EQ(field.GetOption(HIGHLIGHT_OPTION_ALLMOVES), 0);
    EXPECT_EQ(field.GetOption(HIGHLIGHT_OPTION_HINT), 0);
    EXPECT_EQ(field.GetOption(HIGHLIGHT_OPTION_FADE), 1);
    // The layout has no box for the statistic option: it keeps its value.
    EXPECT_EQ(field.GetOption(HIGHLIGHT_OPTION_STATISTIC), 1);
    EXPECT_EQ(Stored("highl_status"), 1);
    EXPECT_EQ(Stored("highl_allmoves"), 0);
    EXPECT_EQ(Stored("highl_statistic"), 1);
    EXPECT_EQ(Stored("highl_hint"), 0);
    EXPECT_EQ(Stored("highl_fade"), 1);
}

TEST_F(HighlightDialog, CancelChangesNothing)
{
    Display* display = MakeDisplay(true, false);
    ASSERT_NE(display, nullptr);
    // With OK these clicks would turn status on and fade off, so both checks below would notice if
    // they were kept.
    Answer({"CHECK_BOX_1", "CHECK_BOX_4"}, "PREF_CANCEL");
    display->SendMessage(WM_COMMAND, ID_HIGHLIGHT);
    CHighlightField& field = display->GetHighlights();
    EXPECT_EQ(field.GetOption(HIGHLIGHT_OPTION_STATUS), 0);
    EXPECT_EQ(field.GetOption(HIGHLIGHT_OPTION_FADE), 1);
    // Not even the default is written: the name is still missing from the store.
    EXPECT_EQ(Stored("highl_status"), -5);
}

} // namespace

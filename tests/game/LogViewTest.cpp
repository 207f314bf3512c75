// The move list: its scroll arithmetic, the game record behind it, and the
// view with its scroll bar.

#include "game/LogScroll.h"
#include "game/LogView.h"
#include "tests/game/ViewFixture.h"

namespace {

using viewtest::GameViewTest;

TEST(LogScroll, TheThumbPicksTheFirstVisibleEntryInProportion)
{
    // The shipped thumb: a track of 157 pixels and a thumb of 4.
    CLogScroll scroll;
    scroll.Reset(153);
    EXPECT_EQ(scroll.GetScrollRange(), 1);
    // 20 entries, 8 lines: 12 do not fit.
    const struct {
        int position;
        int first;
    } cases[] = {{0, 0}, {1, 0}, {13, 1}, {76, 5}, {152, 11}, {153, 12}};
    for (const auto& c : cases) {
        scroll.SetThumbPosition(c.position);
        scroll.UpdateRange(20, 8);
        EXPECT_EQ(scroll.GetScrollRange(), 12) << c.position;
        EXPECT_EQ(scroll.GetFirstVisible(), c.first) << c.position;
    }
    // Everything fits: the range is 1 and the list starts at its first entry.
    for (const int count : {0, 5, 8}) {
        scroll.SetThumbPosition(153);
        scroll.UpdateRange(count, 8);
        EXPECT_EQ(scroll.GetScrollRange(), 1) << count;
        EXPECT_EQ(scroll.GetFirstVisible(), 0) << count;
    }
    EXPECT_EQ(CLogScroll::VisibleLines(154, 17), 8);
    EXPECT_EQ(CLogScroll::VisibleLines(154, 0), 0);
}

TEST(LogScroll, TheThumbStaysOnItsTrack)
{
    CLogScroll scroll;
    scroll.Reset(153);
    EXPECT_EQ(scroll.MoveThumb(-4, 30, 8), 0);
    EXPECT_EQ(scroll.GetThumbPosition(), 0);
    EXPECT_EQ(scroll.MoveThumb(40, 30, 8), 40);
    EXPECT_EQ(scroll.GetFirstVisible(), 22 * 40 / 153);
    EXPECT_EQ(scroll.MoveThumb(400, 30, 8), 113);
    EXPECT_EQ(scroll.GetThumbPosition(), 153);
    EXPECT_EQ(scroll.GetFirstVisible(), 22);
    EXPECT_EQ(scroll.MoveThumb(153, 30, 8), 0);
    scroll.SetThumbPosition(10);
    EXPECT_EQ(scroll.ScrollToEnd(30, 8), 143);
    EXPECT_EQ(scroll.GetFirstVisible(), 22);
    // A thumb as tall as its track cannot move: the end shows.
    scroll.Reset(0);
    scroll.UpdateRange(30, 8);
    EXPECT_EQ(scroll.GetFirstVisible(), 22);
}

class MoveList : public GameViewTest {
protected:
    CLogView* Make(const char* line)
    {
        auto* view = new CLogView;
        if (!view->CreateFromLayout(&m_frame, &m_context, line, m_frame.GetFaceOrigin())) {
            ADD_FAILURE() << line;
            return nullptr;
        }
        return view;
    }
    // Plays the knights out and back into the list and on the board.
    void Play(CLogView& view, int count)
    {
        static const char* const MOVES[][2] = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
        for (int i = 0; i < count; ++i) {
            const char* const* m = MOVES[m_played++ % 4];
            const MoveWithUndo move(m_document->m_board, Square::Parse(m[0]), Square::Parse(m[1]), Invalid);
            view.AddMove(m_document->m_board, move, move.Image().c_str(), nullptr, FALSE);
            m_document->m_board.MakeMove(move);
        }
    }

    int m_played = 0;
};

TEST_F(MoveList, TheRecordKeepsTakenBackMovesUntilANewMoveReplacesThem)
{
    CLogView* view = Make(viewtest::LOG_LINE);
    ASSERT_NE(view, nullptr);
    Play(*view, 3);
    EXPECT_TRUE(view->StepBack());
    EXPECT_TRUE(view->StepBack());
    EXPECT_EQ(view->GetCount(), 3);
    EXPECT_EQ(view->GetCurrentIndex(), 1);
    EXPECT_STREQ(view->Current().GetText(), "g1-f3");
    EXPECT_TRUE(view->StepForward());
    EXPECT_EQ(view->GetCurrentIndex(), 2);
    const MoveWithUndo other(m_document->m_board, Square::Parse("e2"), Square::Parse("e4"), Invalid);
    view->AddMove(m_document->m_board, other, "e2-e4", nullptr, FALSE);
    EXPECT_EQ(view->GetCount(), 3);
    EXPECT_STREQ(view->GetEntry(2).GetText(), "e2-e4");
    EXPECT_FALSE(view->StepForward());
    while (view->StepBack()) {
    }
    EXPECT_EQ(view->GetCurrentIndex(), 0);
    EXPECT_FALSE(view->StepBack());
    view->Clear();
    EXPECT_EQ(view->GetCount(), 0);
}

TEST_F(MoveList, EachNewMoveKeepsTheLastMoveOnTheLastLine)
{
    CLogView* view = Make(viewtest::LOG_LINE);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetLineHeight(), 17);
    // 154 pixels high: 8 lines.
    for (int n = 1; n <= 20; ++n) {
        Play(*view, 1);
        EXPECT_EQ(view->GetScroll().GetFirstVisible(), std::max(0, n - 8)) << n;
        EXPECT_EQ(view->GetScroll().GetThumbPosition(), 153) << n;
    }
}

TEST_F(MoveList, AHeldArrowStepsTheThumbByItsHeightAndOnceMoreOnRelease)
{
    // A view wide and tall enough to hold its scroll bar.
    CLogView* view = Make("660 192 800 380 digits");
    ASSERT_NE(view, nullptr);
    Play(*view, 30);
    ASSERT_EQ(view->GetThumbRect().Height(), 4);
    EXPECT_EQ(view->GetScroll().GetThumbPosition(), 153);
    const CRect up = CLogView::UpArrowRect();
    auto at = [&](CPoint p) { return OnScreen(*view, p); };
    const CPoint press = at(up.CenterPoint());
    plat::InjectMouseButton(1, true, press.x, press.y);
    PumpPending();
    EXPECT_EQ(view->GetMouseMode(), CLogView::MOUSE_UP_ARROW);
    for (int tick = 1; tick <= 3; ++tick) {
        view->SendMessage(WM_TIMER, CLogView::ARROW_TIMER);
        EXPECT_EQ(view->GetScroll().GetThumbPosition(), 153 - 4 * tick) << tick;
    }
    plat::InjectMouseButton(1, false, press.x, press.y);
    PumpPending();
    EXPECT_EQ(view->GetScroll().GetThumbPosition(), 137);
    EXPECT_EQ(view->GetMouseMode(), CLogView::MOUSE_NONE);
    // The thumb moved with its position; the list with it.
    EXPECT_EQ(view->GetThumbRect().top, CLogView::TrackRect().top + 137);
    const int visible = CLogScroll::VisibleLines(188, 17);
    EXPECT_EQ(view->GetScroll().GetFirstVisible(), (30 - visible) * 137 / 153);

    // A press on the track jumps the thumb there on release.
    const CPoint track = at(CPoint(132, 60));
    plat::InjectMouseButton(1, true, track.x, track.y);
    plat::InjectMouseButton(1, false, track.x, track.y);
    PumpPending();
    EXPECT_EQ(view->GetScroll().GetThumbPosition(), 60 - 14 + 2);

    // The thumb dragged down to the end of its track and past it.
    const CPoint thumb = at(view->GetThumbRect().CenterPoint());
    plat::InjectMouseButton(1, true, thumb.x, thumb.y);
    PumpPending();
    EXPECT_EQ(view->GetMouseMode(), CLogView::MOUSE_THUMB);
    plat::InjectMouseMove(thumb.x, thumb.y + 300);
    plat::InjectMouseButton(1, false, thumb.x, thumb.y + 300);
    PumpPending();
    EXPECT_EQ(view->GetScroll().GetThumbPosition(), 153);
    EXPECT_EQ(view->GetScroll().GetFirstVisible(), 30 - visible);
}

TEST_F(MoveList, TheShippedListIsTooNarrowForItsScrollBar)
{
    CLogView* view = Make(viewtest::LOG_LINE);
    ASSERT_NE(view, nullptr);
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 110);
    EXPECT_GT(CLogView::UpArrowRect().left, client.right);
    // A click inside the window but away from the bar does nothing.
    Play(*view, 12);
    const CPoint p = OnScreen(*view, CPoint(100, 7));
    plat::InjectClick(p.x, p.y);
    PumpPending();
    EXPECT_EQ(view->GetMouseMode(), CLogView::MOUSE_NONE);
    EXPECT_EQ(view->GetScroll().GetThumbPosition(), 153);
}

TEST_F(MoveList, EntriesShowThePiecesPictureAndTheMoveOverTheFace)
{
    Display* display = MakeDisplay(true, false);
    ASSERT_NE(display, nullptr);
    CLogView* view = Make(viewtest::LOG_LINE);
    ASSERT_NE(view, nullptr);
    view->RedrawWindow();
    const plat::Surface empty = ScreenPart(*view);
    Play(*view, 2);
    const plat::Surface shown = ScreenPart(*view);
    auto changed = [&](const CRect& r) { return CountChanged(shown, empty, r); };
    // Line i from y 5 + 17 i: the piece in its 16-pixel box at x 20, the text
    // from x 41; the third line and the margin stay face.
    for (int line = 0; line < 2; ++line) {
        const int y = 5 + 17 * line;
        EXPECT_GT(changed(CRect(20, y, 36, y + 16)), 40) << line;
        EXPECT_GT(changed(CRect(41, y, 100, y + 16)), 40) << line;
    }
    EXPECT_EQ(changed(CRect(0, 0, 110, 5)), 0);
    EXPECT_EQ(changed(CRect(0, 5 + 34, 110, 5 + 51)), 0);
    EXPECT_EQ(changed(CRect(0, 0, 19, 154)), 0);
}

} // namespace

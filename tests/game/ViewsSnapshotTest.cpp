// The six views of the main window together, from the shipped layout's
// lines, after a few moves: a picture for people to look at (views.png),
// and a few probes that each view shows its part of the game.

#include "game/Clock.h"
#include "game/FiguresView.h"
#include "game/LogView.h"
#include "game/PlayerInfoView.h"
#include "toolkit/BlinkView.h"
#include "tests/game/ViewFixture.h"

namespace {

using viewtest::GameViewTest;

class ViewsTogether : public GameViewTest {};

TEST_F(ViewsTogether, AfterAFewMovesEveryViewShowsItsPart)
{
    const CPoint origin = m_frame.GetFaceOrigin();
    Display* display = MakeDisplay(false, false);
    ASSERT_NE(display, nullptr);
    auto* clock = new Clock;
    if (clock->CreateFromLayout(&m_frame, &m_context, viewtest::CLOCK_LINE, origin))
        g_pClock = clock;
    else if (!clock->m_hWnd)
        delete clock;
    auto* log = new CLogView;
    ASSERT_TRUE(log->CreateFromLayout(&m_frame, &m_context, viewtest::LOG_LINE, origin));
    g_pLogView = log;
    auto* figures = new CFiguresView;
    ASSERT_TRUE(figures->CreateFromLine(&m_frame, &m_context, viewtest::FIGS_LINE));
    auto* blink = new CBlinkView;
    CPoint at = origin;
    ASSERT_TRUE(blink->Create("anim", &at, &m_frame));
    auto* info = new CPlayerInfoView;
    ASSERT_TRUE(info->CreateAt(origin, &m_frame, 120));
    for (CView* view : m_document->GetViews())
        if (view != display)
            view->OnInitialUpdate();
    m_frame.RedrawWindow();
    PumpPending();

    // The Spanish game's exchange line: each side has taken a piece.
    const char* const moves[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"},
                                    {"f1", "b5"}, {"a7", "a6"}, {"b5", "c6"}, {"d7", "c6"}};
    // Played through the document, which keeps the list and every view in
    // step with the board.
    Board& board = m_document->m_board;
    for (const auto& m : moves) {
        m_document->m_queuedMove = MoveWithUndo(board, Square::Parse(m[0]), Square::Parse(m[1]), Invalid);
        m_document->ApplyMove(m_document->m_queuedMove, nullptr, TRUE);
        PumpPending();
    }
    ASSERT_EQ(log->GetCount(), 8);
    display->HighlightMove(log->Current().GetMove());
    info->SetPlayer(board.SideToMove(), 1);
    blink->Start();
    m_document->UpdateAllViews(nullptr);
    PumpPending();

    plat::Surface screen(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            screen.SetPixel(x, y, plat::Screen::Get().Framebuffer().GetPixel(x, y));
    Save(screen, "views.png");

    const plat::Surface bare = DrawPicture("FACE2D", CRect(0, 0, 800, 600));
    auto changed = [&](const CRect& r) { return CountChanged(screen, bare, r); };
    // The board covers its place; the list shows eight lines; the strips
    // Black's knight and White's bishop; the indicator White to move.
    EXPECT_GT(changed(CRect(148, 35, 668, 555)), 200000);
    for (int line = 0; line < 8; ++line)
        EXPECT_GT(changed(CRect(700, 192 + 5 + 17 * line, 780, 192 + 5 + 17 * line + 16)), 40) << line;
    EXPECT_EQ(changed(CRect(680, 192 + 5 + 17 * 8, 790, 346)), 0);
    EXPECT_GT(changed(CRect(400, 570, 418, 588)), 30);
    EXPECT_GT(changed(CRect(376, 570, 394, 588)), 30);
    EXPECT_EQ(changed(CRect(52, 570, 376, 588)), 0);
    EXPECT_EQ(changed(CRect(418, 570, 774, 588)), 0);
    EXPECT_GT(changed(CRect(25, 193, 125, 233)), 1000);
    g_pLogView = nullptr;
    g_pClock = nullptr;
}

} // namespace

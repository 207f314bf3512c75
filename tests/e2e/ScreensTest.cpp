// The main window as a player sees it, on a real display (run under Xvfb at
// 1024 x 768 and at 800 x 600): the face centred with its buttons at the
// layout's offsets and the six views, a few moves against the engine in 2D
// and in 3D, and the fading "Check!" of a two-player game. The pictures go to
// build/test-output/ as main-2d.png, main-3d.png and main-check.png (with
// the screen's size in the name when it is not 1024 x 768).
#include "tests/e2e/GameHarness.h"

#include "game/Clock.h"
#include "game/GameCommands.h"
#include "game/LogView.h"
#include "game/PlayerInfoView.h"
#include "tests/common/TestOutput.h"
#include "toolkit/BlinkView.h"
#include "toolkit/DigitsView.h"
#include "toolkit/FadeMessageDlg.h"

#include <gtest/gtest.h>

namespace {

std::string ShotName(const char* what)
{
    const CSize screen = plat::Screen::Get().Size();
    std::string name = std::string("main-") + what;
    if (screen != CSize(1024, 768))
        name += "-" + std::to_string(screen.cx) + "x" + std::to_string(screen.cy);
    return TestOutputPath(name + ".png");
}

void Prepare(CRegistry& registry)
{
    GameHarness::StoreQuickGame(registry, 1);
    registry.SetInt("d2view", 1);
}

// Everything is painted and on the screen.
void Settle(GameHarness& game)
{
    GameHarness::Pump();
    game.Frame()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GameHarness::PumpFor(0.3);
}

void NewGame(GameHarness& game, const char* side)
{
    const std::string button = side;
    GameHarness::WhenDialogOpens("new_game",
                                 [button](CSkinDialog& dialog) { GameHarness::ClickDialogButton(dialog, button.c_str()); });
    game.ClickButton(ID_NEW_GAME);
    GameHarness::PumpFor(0.3);
}

int Plies()
{
    return g_pLogView ? g_pLogView->GetCurrentIndex() : -1;
}

TEST(Screens, TheMainWindowInPlay)
{
    GameHarness game;
    ASSERT_TRUE(game.Start(Prepare));
    CMainFrame* frame = game.Frame();
    const CSize screen = plat::Screen::Get().Size();
    const CRect face = CMainFrame::PlaceFace(screen, CSize(800, 600));
    EXPECT_EQ(frame->GetFaceRect(), face);

    // The layout: nineteen buttons at their offsets, two of them hidden, and
    // the six views.
    int visible = 0;
    for (const auto& button : frame->GetButtons())
        visible += button->IsWindowVisible() ? 1 : 0;
    EXPECT_EQ(frame->GetButtons().size(), 19u);
    EXPECT_EQ(visible, 17);
    CRect r;
    frame->FindButton(ID_NEW_GAME)->GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(face.left + 687, face.top + 85));
    frame->FindButton(ID_PAUSE)->GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(face.left + 18, face.top + 281));
    ASSERT_NE(game.Board(), nullptr);
    game.Board()->GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(face.left + 148, face.top + 35));
    EXPECT_NE(g_pClock, nullptr);
    EXPECT_NE(g_pLogView, nullptr);
    EXPECT_NE(frame->GetBlink(), nullptr);
    ASSERT_NE(frame->GetInfo(), nullptr);
    frame->GetInfo()->GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(face.left + 48, face.top + 244));
    ASSERT_NE(frame->GetPlayerInfo(), nullptr);
    frame->GetPlayerInfo()->GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(face.left + 25, face.top + 193));

    // A few moves against the engine, in 2D and then in 3D.
    NewGame(game, "WHITE");
    ASSERT_TRUE(game.WaitForHuman());
    const char* moves[][2] = {{"e2", "e4"}, {"d2", "d4"}, {"g1", "f3"}};
    for (const auto& move : moves) {
        const int before = Plies();
        game.Drag(move[0], move[1]);
        ASSERT_TRUE(GameHarness::PumpUntil([&] { return Plies() >= before + 2; })) << move[0] << move[1];
        ASSERT_TRUE(game.WaitForHuman());
    }
    EXPECT_EQ(Plies(), 6);
    EXPECT_TRUE(game.Board()->Is2DView());
    Settle(game);
    EXPECT_TRUE(GameHarness::Shot(ShotName("2d")));

    game.ClickButton(ID_2D_3D_VIEW);
    Settle(game);
    EXPECT_FALSE(game.Board()->Is2DView());
    EXPECT_TRUE(GameHarness::Shot(ShotName("3d")));
    game.ClickButton(ID_2D_3D_VIEW);
    Settle(game);

    // Two players: 1. e4 f6 2. Qh5+ and the fading "Check!".
    NewGame(game, "2PLAYER");
    EXPECT_EQ(game.Document()->m_gameMode, GAME_MODE_TWO_PLAYERS);
    bool shot = false;
    const std::string checkShot = ShotName("check");
    // Shot while the box stands whole, before its fade begins.
    auto showing = [] {
        auto* box = dynamic_cast<CFadeMessageDlg*>(CWnd::GetActiveWindow());
        return box && box->IsWindowVisible() && box->GetAlpha() == 255 && box->GetDelay() < 10;
    };
    game.Drag("e2", "e4");
    game.Drag("f7", "f6");
    GameHarness::WhenReady(showing, [&shot, checkShot] { shot = GameHarness::Shot(checkShot); });
    game.Drag("d1", "h5");
    ASSERT_TRUE(GameHarness::PumpUntil([&] { return shot; }, 10));
    GameHarness::PumpFor(2.5);

    EXPECT_EQ(game.Stop(), 0);
}

} // namespace

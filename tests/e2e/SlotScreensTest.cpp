// The position dialogs as a player meets them on a real display (run under
// Xvfb at 1024 x 768): the board-slot dialogs and the position editor opened
// by the main window's LOAD_GAME and SAVE_GAME buttons and by each other,
// and the dialogs that no control opens (the saved-game slots, the
// game-moves dialog, the history dialog without its layout) through their
// commands posted to the main window. Each picture goes to
// build/test-output/ as dialog-<layout>.png.
#include "tests/e2e/GameHarness.h"

#include "game/BoardSlot.h"
#include "game/GameCommands.h"
#include "game/GameMovesDlg.h"
#include "game/LogView.h"
#include "platform/app/TextBox.h"
#include "tests/common/TestOutput.h"
#include "toolkit/SkinEdit.h"

#include <gtest/gtest.h>

namespace {

void Prepare(CRegistry& registry)
{
    GameHarness::StoreQuickGame(registry, 1);
    registry.SetInt("d2view", 1);
}

// Everything is painted and on the screen.
void Settle()
{
    GameHarness::Pump();
    GameHarness::PumpFor(0.3);
}

std::string Picture(const char* name) { return TestOutputPath(std::string("dialog-") + name + ".png"); }

// Once the skinned dialog of that layout is open: its picture, then the
// action.
void ShootWhenOpen(const char* layout, std::function<void(CSkinDialog&)> then, bool* shot)
{
    const std::string name = layout;
    GameHarness::WhenDialogOpens(layout, [name, then, shot](CSkinDialog& dialog) {
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Settle();
        *shot = GameHarness::Shot(Picture(name.c_str()));
        then(dialog);
    });
}

CSkinEdit* SlotEdit(CSkinDialog& dialog, int slot)
{
    for (const auto& edit : dialog.GetEdits())
        if (edit->GetName() == SlotValueName("EDIT", slot + 1))
            return edit.get();
    return nullptr;
}

TEST(SlotScreens, EveryPositionDialogOverTheMainWindow)
{
    GameHarness game;
    ASSERT_TRUE(game.Start(Prepare));
    CMainFrame* frame = game.Frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(game.WaitForHuman());
    const char* moves[][2] = {{"e2", "e4"}, {"g1", "f3"}, {"f1", "c4"}};
    for (const auto& move : moves) {
        const int before = g_pLogView->GetCurrentIndex();
        game.Drag(move[0], move[1]);
        ASSERT_TRUE(GameHarness::PumpUntil([&] { return g_pLogView->GetCurrentIndex() >= before + 2; }));
        ASSERT_TRUE(game.WaitForHuman());
    }

    // SAVE_GAME with nothing chosen yet: the position editor.
    bool editor = false;
    ShootWhenOpen("gameposition", [](CSkinDialog& d) { GameHarness::ClickDialogButton(d, "CLOSE"); }, &editor);
    game.ClickButton(ID_SAVE_GAME_BUTTON);
    ASSERT_TRUE(GameHarness::PumpUntil([&] { return editor; }, 10));
    Settle();

    // LOAD_GAME: the board slots, and from there the editor again.
    bool loadboard = false;
    bool again = false;
    ShootWhenOpen(
        "loadboard",
        [&again](CSkinDialog& d) {
            GameHarness::WhenDialogOpens("gameposition", [&again](CSkinDialog& e) {
                again = true;
                GameHarness::ClickDialogButton(e, "CLOSE");
            });
            GameHarness::ClickDialogButton(d, "GAME_POSITION");
        },
        &loadboard);
    game.ClickButton(ID_LOAD_GAME_BUTTON);
    ASSERT_TRUE(GameHarness::PumpUntil([&] { return loadboard && again; }, 10));
    Settle();

    // SAVE_GAME now opens the slots: the position saved into the first one.
    bool saveboard = false;
    ShootWhenOpen(
        "saveboard",
        [](CSkinDialog& d) {
            CSkinEdit* edit = SlotEdit(d, 0);
            ASSERT_NE(edit, nullptr);
            edit->SetWindowText("Italian game");
            edit->SetFocus();
            // Input comes in order: the save (Enter), then the click.
            plat::InjectKeyPress(VK_RETURN);
            GameHarness::ClickDialogButton(d, "load_cancel");
        },
        &saveboard);
    game.ClickButton(ID_SAVE_GAME_BUTTON);
    ASSERT_TRUE(GameHarness::PumpUntil(
        [&] { return saveboard && CWnd::GetActiveWindow() == frame && !ReadSlotValue(GetAppRegistry(), "board", 0).empty(); },
        15));
    Settle();
    const std::vector<BYTE> slot = ReadSlotValue(GetAppRegistry(), "board", 0);
    EXPECT_EQ(SlotTitleOf(slot), "Italian game");

    // The saved-game slots, through their commands.
    for (const auto& command : {std::make_pair(ID_SAVE_GAME, "save"), std::make_pair(ID_LOAD_GAME, "load")}) {
        bool shot = false;
        ShootWhenOpen(command.second, [](CSkinDialog& d) { GameHarness::ClickDialogButton(d, "load_cancel"); }, &shot);
        frame->PostMessage(WM_COMMAND, command.first, 0);
        ASSERT_TRUE(GameHarness::PumpUntil([&] { return shot; }, 10)) << command.second;
        Settle();
    }

    // The game-moves dialog, through its command.
    bool moveList = false;
    GameHarness::WhenReady([] { return dynamic_cast<CGameMovesDlg*>(CWnd::GetActiveWindow()) != nullptr; },
                           [&moveList] {
                               auto* dialog = dynamic_cast<CGameMovesDlg*>(CWnd::GetActiveWindow());
                               auto* text =
                                   dynamic_cast<CTextBox*>(dialog->GetDlgItem(CGameMovesDlg::IDC_MOVES_TEXT));
                               ASSERT_NE(text, nullptr);
                               EXPECT_EQ(text->GetLineCount(), 4);
                               text->SetFocus();
                               text->SetSel(0, text->GetWindowTextLength());
                               Settle();
                               moveList = GameHarness::Shot(Picture("gamemoves"));
                               dialog->EndDialog(IDOK);
                           });
    frame->PostMessage(WM_COMMAND, ID_SHOW_MOVES, 0);
    ASSERT_TRUE(GameHarness::PumpUntil([&] { return moveList; }, 10));
    Settle();

    // The history dialog has no layout in the program: the missing-layout box.
    bool history = false;
    GameHarness::WhenReady(
        [frame] {
            CWnd* box = CWnd::GetActiveWindow();
            return box && box != frame && box->GetDlgItem(0xFFFF);
        },
        [&history] {
            CWnd* box = CWnd::GetActiveWindow();
            EXPECT_EQ(box->GetDlgItem(0xFFFF)->GetWindowText(), "Cant find resourse history,type TXT");
            Settle();
            history = GameHarness::Shot(Picture("history"));
            plat::InjectKeyPress(VK_RETURN);
        });
    frame->PostMessage(WM_COMMAND, ID_HISTORY, 0);
    ASSERT_TRUE(GameHarness::PumpUntil([&] { return history; }, 10));
    Settle();

    EXPECT_EQ(game.Stop(), 0);
}

} // namespace

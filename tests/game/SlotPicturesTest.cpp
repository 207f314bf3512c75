// The slot dialogs, the position editor and the game-moves dialog as they
// open over the main window's face, saved as build/test-output/
// face-<layout>.png for people to look at.

#include "game/BoardSlot.h"
#include "game/Display.h"
#include "game/GameMovesDlg.h"
#include "game/GamePositionDlg.h"
#include "game/SlotDlg.h"
#include "tests/game/BoardTextSupport.h"
#include "tests/game/DialogTestSupport.h"
#include "tests/game/GameCommandFixture.h"
#include "tests/game/MoveListSupport.h"
#include "tests/game/SkinFixture.h"

namespace {

class SlotPicturesTest : public GameCommandTest {
protected:
    void SetUp() override
    {
        GameCommandTest::SetUp();
        // Clears what an earlier test drew, which would otherwise show in the pictures.
        plat::Screen::Get().Framebuffer().Fill(0);
        ASSERT_TRUE(m_main.Open());
        // Lets the main window paint before a dialog opens over it.
        PumpPending();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down.
        m_main.DestroyWindow();
        GameCommandTest::TearDown();
    }
    void Picture(CSkinDialog& dialog, const std::string& name)
    {
        // Modeless, so control comes back here while the dialog is open. The pump after it paints
        // the dialog before the capture, and the one after DestroyWindow handles what closing left
        // pending before the next picture.
        ASSERT_TRUE(dialog.CreateModeless()) << name;
        PumpPending();
        SaveFace("face-" + name + ".png");
        dialog.DestroyWindow();
        PumpPending();
    }
    static void SaveFace(const std::string& name)
    {
        const plat::Surface& screen = plat::Screen::Get().Framebuffer();
        // The picture is the 800 by 600 area that starts at FACE_ORIGIN, not the whole screen.
        plat::Surface area(800, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                area.SetPixel(x, y, screen.GetPixel(dialogtest::FACE_ORIGIN.x + x, dialogtest::FACE_ORIGIN.y + y));
        EXPECT_TRUE(plat::SavePng(area, TestOutputPath(name)));
    }

    CPoint m_origin = dialogtest::FACE_ORIGIN;
    dialogtest::FaceWindow m_main;
};

TEST_F(SlotPicturesTest, SlotDialogsWithTheirTitles)
{
    Board board = boardtext::Initial();
    // Slots 0 and 2 are filled for both kinds, so each dialog shows titles next to empty slots.
    for (const char* prefix : {"board", "game"}) {
        std::string value;
        ASSERT_TRUE(EncodeBoardSlot("Opening study", board, value));
        WriteSlotValue(Registry(), prefix, 0, value);
        ASSERT_TRUE(EncodeBoardSlot("Endgame: rook and king", board, value));
        WriteSlotValue(Registry(), prefix, 2, value);
    }
    for (const char* layout : {"loadboard", "saveboard", "load", "save"}) {
        // "loadboard" and "saveboard" show the board slots, "load" and "save" the game slots.
        const bool boards = std::string(layout).find("board") != std::string::npos;
        CSlotDlg dialog(layout, &m_origin, &m_main, boards ? "board" : "game", m_doc.get());
        Picture(dialog, layout);
    }
    EXPECT_TRUE(m_systemMessages.empty());
}

TEST_F(SlotPicturesTest, PositionEditorOnTheCurrentGame)
{
    SKIP_WITHOUT_DEFAULT_SKIN();
    Display::SetSkinFolder(SKIN_MODULE_DIR);
    Display board;
    board.LoadSkins(DEFAULT_SKIN_MODULE, DEFAULT_SKIN_MODULE, DEFAULT_SKIN_MODULE);
    m_doc->m_board = boardtext::FromFen("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 1");
    CGamePositionDlg dialog(m_doc.get(), &board, &m_origin, &m_main);
    Picture(dialog, "gameposition");
    // The skin folder is static and outlives this test, so it is set back for the tests that
    // follow.
    Display::SetSkinFolder(SKIN_FOLDER);
    EXPECT_TRUE(m_systemMessages.empty());
}

TEST_F(SlotPicturesTest, GameMovesOverTheFace)
{
    Board board = boardtext::Initial();
    movelist::Play(board, *m_log, {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7", "Re1", "b5"});
    CGameMovesDlg dialog(&m_main, m_log.get());
    // DoModal blocks, so the picture is taken by a task in the dialog's loop. The dialog and its
    // children are redrawn at once before the capture, and EndDialog then lets DoModal return.
    m_tasks.Post([&] {
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        SaveFace("face-gamemoves.png");
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

} // namespace

// The game-moves dialog and the history list: the moves as numbered pairs.

#include "game/GameMovesDlg.h"
#include "game/HistoryDlg.h"
#include "game/MovePairs.h"

#include "platform/gfx/PngWriter.h"
#include "platform/ui/Screen.h"
#include "tests/common/TestOutput.h"
#include "tests/game/BoardTextSupport.h"
#include "tests/game/GameCommandFixture.h"
#include "tests/game/MoveListSupport.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/toolkit/TestResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MovePairsTest, ThreeHalfMovesMakeTwoLinesInBothLists)
{
    // An odd number of half-moves leaves Black's place in the last pair empty. The separator after
    // White's move is written all the same, two tabs in the dialog's text and six blanks in the
    // history list.
    Board board = boardtext::Initial();
    CLogView list;
    movelist::Play(board, list, {"e4", "e5", "Nf3"});
    EXPECT_EQ(GameMovesText(list), "1. e4\t\te5\n2. Nf3\t\t\n");
    EXPECT_EQ(HistoryLines(list), (std::vector<CString>{"1. e4      e5", "2. Nf3      "}));
    // Without moves there is no "1." line: the text is empty and so is the list of lines.
    CLogView empty;
    EXPECT_EQ(GameMovesText(empty), "");
    EXPECT_TRUE(HistoryLines(empty).empty());
}

// The padding depends on the length of White's part with its number. "2. Nbxd7" has eight
// characters and is still padded, "10. Nbxd7" has nine and is not.
TEST(MovePairsTest, LongMovesLoseTheirPaddingAndBlackMayBegin)
{
    // Only the texts matter here: a list of texts with null moves.
    CLogView list;
    for (const char* text : {"e4", "e5", "Nbxd7", "Qxd7", "e8=Q+", "O-O-O"})
        list.AddMove(boardtext::Initial(), MoveWithUndo(), text, nullptr, TRUE);
    const struct {
        int pair;
        const char* history;
        const char* dialog;
    } cases[] = {
        {0, "1. e4      e5", "1. e4\t\te5"},
        {1, "2. Nbxd7      Qxd7", "2. Nbxd7\t\tQxd7"},   // eight characters still take the padding
        {2, "3. e8=Q+      O-O-O", "3. e8=Q+\t\tO-O-O"},
    };
    const std::vector<CString> lines = HistoryLines(list);
    // Fatal, because the loop below indexes the lines by pair number.
    ASSERT_EQ(lines.size(), 3u);
    const CString text = GameMovesText(list);
    for (const auto& c : cases) {
        EXPECT_EQ(lines[static_cast<std::size_t>(c.pair)], c.history);
        // The added newline makes the match reach to the end of the line, so trailing characters
        // would be noticed. Find gives -1 when the text is absent.
        EXPECT_GE(text.Find(CString(c.dialog) + "\n"), 0) << c.dialog;
    }
    // Pair ten with a nine-character White part: one tab, no blanks.
    CLogView ten;
    // Eighteen half-moves fill pairs one to nine, so the next one opens pair ten as White's move.
    for (int i = 0; i < 18; ++i)
        ten.AddMove(boardtext::Initial(), MoveWithUndo(), "a3", nullptr, TRUE);
    ten.AddMove(boardtext::Initial(), MoveWithUndo(), "Nbxd7", nullptr, TRUE);
    ten.AddMove(boardtext::Initial(), MoveWithUndo(), "Kd6", nullptr, TRUE);
    // Four blanks are left here, where a shorter White part is followed by six.
    EXPECT_EQ(HistoryLines(ten).back(), "10. Nbxd7    Kd6");
    // The last line is 14 characters long: nine for White's part, a tab, three for "Kd6" and the
    // newline.
    EXPECT_EQ(GameMovesText(ten).Right(14), "10. Nbxd7\tKd6\n");

    // Black is to move here, so White's place in pair one is filled with "..." and three
    // half-moves still make two pairs.
    Board blackFirst = boardtext::FromFen("4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    CLogView second;
    movelist::Play(blackFirst, second, {"Kd7", "Kd1", "Kc6"});
    EXPECT_EQ(GameMovesText(second), "1. ...\t\tKd7\n2. Kd1\t\tKc6\n");
    EXPECT_EQ(HistoryLines(second), (std::vector<CString>{"1. ...      Kd7", "2. Kd1      Kc6"}));
}

class GameMovesDlgTest : public UiTest {};

TEST_F(GameMovesDlgTest, ShowsThePairsInAScrollingTextAndEndsWithOk)
{
    Board board = boardtext::Initial();
    CLogView list;
    // Thirty half-moves, fifteen pairs: enough that the text box cannot show them all and has to
    // scroll.
    const std::vector<std::string> game = {"e4",  "e5",  "Nf3", "Nc6", "Bb5", "a6",  "Ba4", "Nf6", "O-O", "Be7",
                                           "Re1", "b5",  "Bb3", "d6",  "c3",  "O-O", "h3",  "Nb8", "d4",  "Nbd7",
                                           "c4",  "c6",  "cxb5", "axb5", "Nc3", "Bb7", "Bg5", "b4",  "Nb1", "h6"};
    movelist::Play(board, list, game);
    TestWnd parent;
    ASSERT_TRUE(parent.CreatePopup(CRect(0, 0, 1024, 768)));
    CGameMovesDlg dialog(&parent, &list);
    CTextBox* text = nullptr;
    // DoModal does not return until the dialog ends, so the checks run in a message handler of
    // this separate window, called from the dialog's own message loop.
    TestWnd task;
    ASSERT_TRUE(task.CreatePopup(CRect(0, 0, 1, 1)));
    task.On(WM_USER, [&](WPARAM, LPARAM, LRESULT*) {
        text = dynamic_cast<CTextBox*>(dialog.GetDlgItem(CGameMovesDlg::IDC_MOVES_TEXT));
        if (text) {
            EXPECT_EQ(text->GetLineCount(), 16);    // fifteen pairs and the empty line after the last
            EXPECT_EQ(text->GetLine(0), "1. e4\t\te5");
            EXPECT_EQ(text->GetLine(11), "12. cxb5\t\taxb5");
            // The exact number depends on the font's height. What matters is that fewer than
            // fifteen lines fit, so that there is something to scroll.
            EXPECT_GT(text->GetVisibleLineCount(), 5);
            EXPECT_LT(text->GetVisibleLineCount(), 15);
            text->SetFocus();
            // Positions 0 to 9 cover the whole first line: five characters for "1. e4", two tabs
            // and two for "e5".
            text->SetSel(0, 9);
            text->LineScroll(3);
            EXPECT_EQ(text->GetFirstVisibleLine(), 3);
        }
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        plat::SavePng(plat::Screen::Get().Framebuffer(), TestOutputPath("gamemoves-selected.png"));
        CRect r;
        dialog.GetWindowRect(&r);
        // The parent is 1024 by 768, so a dialog centred on it has its middle at (512, 384).
        EXPECT_EQ(r.CenterPoint(), CPoint(512, 384));
        // The text box took the focus above. Return has to reach the OK button instead, or DoModal
        // would go on waiting.
        dialog.GetDlgItem(IDOK)->SetFocus();
        plat::InjectKeyPress(VK_RETURN);
        return true;
    });
    // Posted, not sent: the message waits in the queue until DoModal below starts to take
    // messages.
    task.PostMessage(WM_USER);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The control belongs to the closed dialog by now, so the pointer is only compared and not
    // followed. A null here means that the checks in the handler never ran.
    EXPECT_NE(text, nullptr);
    EXPECT_EQ(dialog.m_text, GameMovesText(list));
    task.DestroyWindow();
    parent.DestroyWindow();
}

class HistoryDlgTest : public GameCommandTest {
protected:
    static void SetUpTestSuite()
    {
        // The program ships no "history" layout: a fixture face of the
        // layout's size stands in for it.
        TestResources::AddOnce("history fixture", [] {
            // The name is "historytest", not "history", so the test of the missing layout still
            // finds none. The face line and the picture below are tied together by the name
            // HISTORYTESTFACE.
            TestResources::AddText("historytest", "face HISTORYTESTFACE 0 0\r\n");
            TestResources::AddPicture("HISTORYTESTFACE", 240, 300, false,
                                      [](int x, int y) { return static_cast<std::uint32_t>(0x203040 + (x + y) % 16); });
        });
    }
};

TEST_F(HistoryDlgTest, WithoutItsLayoutTheDialogOnlyReportsIt)
{
    CPoint origin(0, 0);
    CHistoryDlg dialog(&origin, m_frame->GetWindow());
    // The report is expected as soon as the constructor is done. DoModal then gives -1 at once
    // instead of waiting for a dialog that cannot be shown.
    EXPECT_EQ(m_systemMessages, std::vector<std::string>{"Cant find resourse history,type TXT"});
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST_F(HistoryDlgTest, ThumbAtItsEndShowsTheLastLines)
{
    Board board = boardtext::Initial();
    std::vector<std::string> moves;
    // The knights go out and back, so each round ends on the starting squares and can be played
    // again. Ten rounds of four half-moves make twenty pairs.
    for (int i = 0; i < 10; ++i)
        for (const char* m : {"Nf3", "Nf6", "Ng1", "Ng8"})
            moves.emplace_back(m);
    movelist::Play(board, *m_log, moves);
    CPoint origin(100, 50);
    CHistoryDlg dialog("historytest", &origin, m_frame->GetWindow());
    std::vector<int> firstLines;
    // Queued before DoModal, which runs it once the dialog is up. The captured locals outlive it,
    // because DoModal returns within this test.
    m_tasks.Post([&] {
        CMoveListWnd& list = dialog.GetMoveList();
        ASSERT_TRUE(list.IsWindow());
        EXPECT_EQ(list.GetLines().size(), 20u);
        EXPECT_EQ(list.GetLines()[0], "1. Nf3      Nf6");
        CRect client;
        list.GetClientRect(&client);
        const int fit = client.Height() / list.GetLineHeight();
        // If all twenty lines fitted, the first line would stay 0 and the drag would prove
        // nothing.
        ASSERT_LT(fit, 20);
        firstLines.push_back(list.GetFirstLine());
        // Drag the thumb far below its track.
        const CRect thumb = dialog.GetThumb().GetThumbRect();
        CPoint grab = thumb.CenterPoint();
        dialog.GetThumb().ClientToScreen(&grab);
        plat::InjectMouseButton(1, true, grab.x, grab.y);
        // The face is only 300 pixels high, so 500 further down is past the end of the track
        // wherever the thumb was taken.
        plat::InjectMouseMove(grab.x, grab.y + 500);
        plat::InjectMouseButton(1, false, grab.x, grab.y + 500);
        // The injected mouse events have to be handled before the first line is read again.
        PumpPending();
        firstLines.push_back(list.GetFirstLine());
        EXPECT_EQ(firstLines.back(), 20 - fit);
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        plat::SavePng(plat::Screen::Get().Framebuffer(), TestOutputPath("history-fixture.png"));
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Two entries show that the task got past the drag; the check also guards the index below.
    ASSERT_EQ(firstLines.size(), 2u);
    EXPECT_EQ(firstLines[0], 0);
    EXPECT_TRUE(m_systemMessages.empty());
}

TEST_F(HistoryDlgTest, ShowMovesOpensTheGameMovesDialog)
{
    Board board = boardtext::Initial();
    movelist::Play(board, *m_log, {"e4", "e5", "Nf3"});
    CString shown;
    // Takes the place of the frame's usual handling of the next dialog. It has to call DoModal
    // itself, as the dialog would not run otherwise.
    m_frame->Then([&](CDialog& d) {
        auto* moves = dynamic_cast<CGameMovesDlg*>(&d);
        EXPECT_NE(moves, nullptr);
        m_tasks.Post([&, moves] {
            if (moves)
                shown = dynamic_cast<CTextBox*>(moves->GetDlgItem(CGameMovesDlg::IDC_MOVES_TEXT))->GetWindowText();
            d.PostMessage(WM_COMMAND, IDOK, 0);
        });
        return d.DoModal();
    });
    // Returns only after the dialog has ended, so the copied text can be checked directly
    // afterwards.
    m_doc->OnShowMoves();
    EXPECT_EQ(shown, "1. e4\t\te5\n2. Nf3\t\t\n");
}

} // namespace

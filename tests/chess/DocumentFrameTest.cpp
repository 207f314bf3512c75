// The main window over the real document, with its clock and its move list;
// the board and the captured pieces are stood in for, so the moves are the
// board view's part played by the test (the queued move, then ID_USER_MOVE).
#include "tests/chess/FrameTestSupport.h"

#include "game/Chess.h"
#include "game/Clock.h"
#include "game/LogView.h"
#include "game/Options.h"

#include <algorithm>

namespace {

// The clock is the program's own; the move list keeps its record without
// its drawing.
class DocumentFrame : public TestFrame {
public:
    using TestFrame::TestFrame;
    CView* CreateDocumentView(const FrameLayoutEntry& entry, CCreateContext* context) override
    {
        if (entry.m_element == FrameElement::Clock)
            return CMainFrame::CreateDocumentView(entry, context);
        if (entry.m_element != FrameElement::Log)
            return TestFrame::CreateDocumentView(entry, context);
        auto* log = new CLogView;
        const CPoint origin = GetFaceOrigin();
        if (!log->CreateOrDelete("", WS_CHILD | WS_VISIBLE, CRect(origin.x + 680, origin.y + 192, origin.x + 790,
                                                                  origin.y + 346),
                                 this, IDC_LOG_VIEW, context))
            return nullptr;
        g_pLogView = log;
        return log;
    }
};

// Quick and quiet: no book, no thinking while the human thinks, no pause to
// show the engine's move, no random moves, no sounds; two plies.
class DocumentFrameTest : public WorkingFolderTest {
protected:
    void SetUp() override
    {
        WorkingFolderTest::SetUp();
        m_doc = std::make_unique<Chess>();
        m_doc->m_bAutoDelete = FALSE;
        for (int& flag : m_doc->m_pOptions->m_flags)
            flag = 0;
        m_doc->m_pOptions->m_primary = TimeControl(TimeControlType::Ply, 2, 0);
        m_doc->m_pOptions->m_secondary = TimeControl(TimeControlType::None, 0, 0);
        m_doc->InitTimeControls();
        m_frame = OpenTestFrame(new DocumentFrame(m_log), *m_doc);
        ASSERT_NE(m_frame, nullptr);
        m_hFrame = m_frame->m_hWnd;
        ASSERT_NE(g_pClock, nullptr);
        ASSERT_NE(g_pLogView, nullptr);
        PumpPending();
    }
    void TearDown() override
    {
        if (m_hFrame && CWnd::FromHandle(m_hFrame) == m_frame)
            m_frame->DestroyWindow();
        DrainQueue();
        m_doc.reset();
        WorkingFolderTest::TearDown();
    }

    void NewGame(int choice)
    {
        m_frame->m_answers = {choice};
        m_frame->PostMessage(WM_COMMAND, ID_NEW_GAME, 0);
        PumpPending();
    }
    // The board view's part of a drop.
    void Drop(const char* from, const char* to)
    {
        m_doc->m_queuedMove =
            MoveWithUndo(m_doc->m_board, Square::Parse(from), Square::Parse(to), Invalid);
        m_frame->GetBoardView()->PostMessage(WM_COMMAND, ID_USER_MOVE, 0);
        PumpPending();
    }
    CallLog Undo()
    {
        m_log.clear();
        m_frame->PostMessage(WM_COMMAND, ID_UNDO_MOVE, 0);
        PumpPending();
        CallLog messages;
        std::copy_if(m_log.begin(), m_log.end(), std::back_inserter(messages),
                     [](const std::string& s) { return s.rfind("message ", 0) == 0; });
        return messages;
    }
    int Played() const { return g_pLogView->GetCurrentIndex(); }

    CallLog m_log;
    std::unique_ptr<Chess> m_doc;
    TestFrame* m_frame = nullptr;
    HWND m_hFrame = nullptr;
};

TEST_F(DocumentFrameTest, UndoAgainstTheEngineAndBetweenTwoPlayers)
{
    // The engine moved first (the human plays Black): one half-move goes,
    // and the engine moves again.
    NewGame(2000);
    ASSERT_EQ(Played(), 1);
    EXPECT_TRUE(m_doc->m_bHumanToMove);
    EXPECT_EQ(Undo(), CallLog{});
    EXPECT_EQ(Played(), 1);
    EXPECT_TRUE(m_doc->m_bHumanToMove);
    EXPECT_EQ(m_doc->m_board.SideToMove(), Black);

    // A whole move: both half-moves go, and nobody moves.
    NewGame(2001);
    Drop("e2", "e4");
    ASSERT_EQ(Played(), 2);
    EXPECT_EQ(Undo(), CallLog{});
    EXPECT_EQ(Played(), 0);
    EXPECT_EQ(m_doc->m_board.SideToMove(), White);

    // At the start there is nothing to take back.
    EXPECT_EQ(Undo(), CallLog{"message Can't undo"});
    EXPECT_EQ(Played(), 0);

    // Two players: the one half-move goes and the engine does not move for
    // the human.
    NewGame(2004);
    Drop("e2", "e4");
    ASSERT_EQ(Played(), 1);
    EXPECT_EQ(Undo(), CallLog{});
    EXPECT_EQ(Played(), 0);
    EXPECT_EQ(m_doc->m_board.SideToMove(), White);
    EXPECT_TRUE(m_doc->m_bHumanToMove);
}

TEST_F(DocumentFrameTest, RedoReplaysTheWholeMove)
{
    NewGame(2001);
    Drop("e2", "e4");
    ASSERT_EQ(Played(), 2);
    Undo();
    ASSERT_EQ(Played(), 0);
    m_frame->PostMessage(WM_COMMAND, ID_REDO_MOVE, 0);
    PumpPending();
    EXPECT_EQ(Played(), 2);
    EXPECT_EQ(m_doc->m_board.SideToMove(), White);

    // Between two players one half-move back and forth leaves the next
    // player free to move.
    NewGame(2004);
    Drop("e2", "e4");
    Undo();
    m_frame->PostMessage(WM_COMMAND, ID_REDO_MOVE, 0);
    PumpPending();
    EXPECT_EQ(Played(), 1);
    EXPECT_EQ(m_doc->m_board.SideToMove(), Black);
    EXPECT_TRUE(m_doc->m_bHumanToMove);
    Drop("e7", "e5");
    EXPECT_EQ(Played(), 2);
}

} // namespace

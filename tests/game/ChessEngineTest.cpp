// The engine's moves, thinking while the human thinks, and hints.

#include "engine/Book.h"
#include "engine/Search.h"
#include "game/HintList.h"
#include "platform/ui/UiQueue.h"
#include "tests/game/DocumentFixture.h"
#include "tests/toolkit/TestResources.h"

#include <set>
#include <string>

namespace {

TEST_F(DocumentTest, ThinkWhenIdleRunsAfterTheEngineMoveAndTheUsersMoveStopsIt)
{
    SetFlag(PREF_THINK_WHEN_IDLE, 1);
    Drop("e2", "e4");
    // The user's move, then the engine's answer, which posts the background
    // search.
    ASSERT_TRUE(plat::PumpMessage());
    ASSERT_TRUE(plat::PumpMessage());
    ASSERT_EQ(Played(), 2);
    ASSERT_TRUE(m_doc->m_bHumanToMove);
    EXPECT_EQ(m_frame.commands.back(), ID_GO);

    // The user drags while the engine thinks on the user's time: the move is
    // queued behind the background search and taken inside it.
    std::vector<int> searchesAt;
    std::vector<UINT> order;
    m_frame.beforeCommand = [&](UINT id) {
        order.push_back(id);
        searchesAt.push_back(Search::GetSearchCount());
        if (id == ID_USER_MOVE)
            SetFlag(PREF_THINK_WHEN_IDLE, 0); // so that the game ends with the engine's next move
    };
    m_doc->m_queuedMove = MoveWithUndo(m_doc->m_board, Sq("d2"), Sq("d4"), Invalid);
    Post(ID_USER_MOVE);
    Pump();

    // 1044 started the search; the user's move ran inside it, then 2045 ran
    // inside it too, stopped it, and ran again once it had returned.
    EXPECT_EQ(order, (std::vector<UINT>{ID_THINK_WHEN_IDLE, ID_USER_MOVE, ID_GO, ID_GO}));
    EXPECT_EQ(searchesAt, (std::vector<int>{0, 1, 1, 0}));
    ASSERT_EQ(Played(), 4);
    EXPECT_EQ(m_log.GetEntry(2).GetMove().StartSquare(), Sq("d2"));
    // The game's history is the game: the user's move is in it, and nothing
    // of the background search's path.
    ASSERT_EQ(History().GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<const DetailedMove&>(History().GetMove(i)),
                  static_cast<const DetailedMove&>(m_log.GetEntry(i).GetMove()))
            << i;
    Rebuild rebuild(BoardFromText("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
    std::string why;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(rebuild.Play(m_log.GetEntry(i).GetMove(), why)) << why;
    EXPECT_EQ(BoardText(rebuild.GetBoard()), BoardText(m_doc->m_board));
    EXPECT_EQ(rebuild.GetBoard().HashCode(), m_doc->m_board.HashCode());
    EXPECT_TRUE(m_doc->m_bHumanToMove);
}

TEST_F(DocumentTest, TheSearchRunsOnTheClocksWindowAndTheClockTimerIsBackAfterIt)
{
    // A clock with a window, as in the main window; it deletes itself.
    auto* clock = new Clock();
    ASSERT_TRUE(clock->Create("clock", WS_CHILD, CRect(0, 0, 60, 20), m_frame.GetWindow(), IDC_CLOCK_VIEW));
    g_pClock = clock;
    clock->SetTimer(1, 1000);
    TIMERPROC proc = nullptr;
    int timersDuringSearch = -1;
    BOOL clockTimerDuringSearch = TRUE;
    m_frame.beforeCommand = [&](UINT id) {
        if (id == ID_GO && m_frame.CommandCount(ID_GO) == 1)
            Post(ID_PAUSE);
        if (id == ID_PAUSE) {
            clockTimerDuringSearch = plat::UiQueue::Get().Timers().Find(clock->m_hWnd, 1, &proc);
            timersDuringSearch = plat::UiQueue::Get().Timers().Find(clock->m_hWnd, 2, &proc) ? 1 : 0;
        }
    };
    Drop("e2", "e4");
    Pump();
    EXPECT_EQ(Played(), 2);
    EXPECT_FALSE(clockTimerDuringSearch);
    EXPECT_EQ(timersDuringSearch, 1); // the search's own, id 2 for the first slot
    EXPECT_TRUE(plat::UiQueue::Get().Timers().Find(clock->m_hWnd, 1, &proc));
    EXPECT_FALSE(plat::UiQueue::Get().Timers().Find(clock->m_hWnd, 2, &proc));
    g_pClock = &m_clock;
    clock->DestroyWindow(); // the view deletes itself
}

// The books the program carries, read from the source tree.
std::unique_ptr<Book> ShippedBook()
{
    static const std::vector<std::uint8_t> white = TestResources::ReadSourceFile("books/BOOKW.book");
    static const std::vector<std::uint8_t> black = TestResources::ReadSourceFile("books/BOOKB.book");
    return std::make_unique<Book>(std::make_unique<BookReader>(BookBytes(white)),
                                  std::make_unique<BookReader>(BookBytes(black)));
}

TEST_F(DocumentTest, WithTheBookTheEngineAnswersAtOnce)
{
    m_doc->m_pBook = ShippedBook();
    SetFlag(PREF_USE_BOOK, 1);
    m_doc->m_statistics.depth = 5;
    Drop("e2", "e4");
    Pump();
    ASSERT_EQ(Played(), 2);
    const SearchStatistics& s = m_doc->m_statistics;
    EXPECT_EQ(s.state, SearchState::Normal);
    EXPECT_EQ(s.moves_generated, 0u);
    EXPECT_EQ(s.evaluations, 0u);
    EXPECT_EQ(s.value, 0);
    EXPECT_EQ(s.elapsed, 0);
    EXPECT_EQ(s.depth, 5); // the rest of the record is kept
    // A book move: the book lists it for the position it was played in.
    Board before = BoardFromText("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    Move book[8];
    const int n = m_doc->m_pBook->GetBookMoves(before, book, 8);
    bool listed = false;
    for (int i = 0; i < n; ++i)
        listed = listed || book[i] == static_cast<const Move&>(m_log.GetEntry(1).GetMove());
    EXPECT_TRUE(listed);
}

class HintTest : public DocumentTest {
protected:
    // The hints ACCEPT would play, from the first through count more.
    std::vector<Move> Cycle(int count)
    {
        std::vector<Move> seen;
        Send(ID_HINT);
        seen.push_back(g_hintMove);
        for (int i = 0; i < count; ++i) {
            Send(ID_ANOTHER_HINT);
            seen.push_back(g_hintMove);
        }
        return seen;
    }
};

TEST_F(HintTest, HintsCycleThroughAtMostEightMoves)
{
    struct Case {
        const char* position;
        int hints;
    } const cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 8},
        {"7k/8/8/8/8/8/P7/K7 w - - 0 1", 4},
    };
    for (const Case& c : cases) {
        SetPosition(c.position);
        const std::vector<Move> seen = Cycle(c.hints + 1);
        const std::set<std::string> distinct = [&] {
            std::set<std::string> s;
            for (int i = 0; i < c.hints; ++i)
                s.insert(seen[static_cast<std::size_t>(i)].Image());
            return s;
        }();
        EXPECT_EQ(static_cast<int>(distinct.size()), c.hints) << c.position;
        EXPECT_EQ(m_doc->m_pHintList->GetCount(), c.hints);
        // After the last one the first comes again.
        EXPECT_EQ(seen[static_cast<std::size_t>(c.hints)], seen[0]) << c.position;
        EXPECT_EQ(seen[static_cast<std::size_t>(c.hints) + 1], seen[1]) << c.position;
        for (const Move& m : seen)
            EXPECT_TRUE(m_doc->IsLegalMove(m_doc->m_board, m.StartSquare(), m.DestSquare())) << m.Image();
        EXPECT_FALSE(m_frame.buttons[ID_SHOW_HINT]);
        EXPECT_TRUE(m_frame.buttons[ID_ANOTHER_HINT]);
        EXPECT_TRUE(m_frame.buttons[ID_ACCEPT_HINT]);
    }
}

TEST_F(HintTest, TheBookGivesTheHintsWhenItKnowsThePosition)
{
    m_doc->m_pBook = ShippedBook();
    Move book[8];
    const int n = m_doc->m_pBook->GetBookMoves(m_doc->m_board, book, 8);
    ASSERT_GT(n, 1);
    const std::vector<Move> seen = Cycle(n - 1);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], book[i]) << i;
}

TEST_F(HintTest, NoHintWhenThereIsNoMove)
{
    SetPosition("k7/2K5/1Q6/8/8/8/8/8 b - - 0 1");
    Send(ID_HINT);
    EXPECT_EQ(m_frame.messages, std::vector<std::string>{"No Hint ..."});
    EXPECT_FALSE(m_doc->m_pHintList);
    EXPECT_TRUE(m_frame.buttonCalls.empty());
}

TEST_F(HintTest, NoHintForTheEnginesSide)
{
    m_doc->m_bHumanToMove = FALSE;
    Send(ID_HINT);
    Send(ID_ACCEPT_HINT);
    EXPECT_FALSE(m_doc->m_pHintList);
    EXPECT_TRUE(m_frame.buttonCalls.empty());
    EXPECT_EQ(Played(), 0);
}

TEST_F(HintTest, AcceptPlaysTheHintLikeADraggedMove)
{
    Send(ID_HINT);
    const Move hint = g_hintMove;
    Send(ID_ACCEPT_HINT);
    EXPECT_TRUE(m_frame.buttons[ID_SHOW_HINT]);
    EXPECT_FALSE(m_frame.buttons[ID_ACCEPT_HINT]);
    Pump();
    ASSERT_EQ(Played(), 2); // the hint, then the engine's answer
    EXPECT_EQ(static_cast<const Move&>(m_log.GetEntry(0).GetMove()), hint);
    EXPECT_FALSE(m_doc->m_pHintList);
    EXPECT_EQ(m_frame.CommandCount(ID_USER_MOVE), 1);
}

TEST_F(HintTest, AnAcceptedPromotionHintAsksForThePiece)
{
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    SetPosition("k7/4P3/8/8/8/8/8/4K3 w - - 0 1");
    Send(ID_HINT);
    ASSERT_TRUE(m_doc->m_pHintList);
    g_hintMove = Move(Sq("e7"), Sq("e8"), Queen);
    Send(ID_ACCEPT_HINT);
    Pump();
    EXPECT_EQ(m_frame.dialogsRun, 1);
    EXPECT_EQ(m_doc->m_board[Sq("e8")], Piece(Queen, White));
}

TEST_F(HintTest, TakeBackWithdrawsTheOfferedHint)
{
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    Drop("e2", "e4");
    Pump();
    Send(ID_HINT);
    ASSERT_TRUE(m_doc->m_pHintList);
    EXPECT_TRUE(m_doc->OnTakeBack());
    EXPECT_FALSE(m_doc->m_pHintList);
    EXPECT_TRUE(m_frame.buttons[ID_SHOW_HINT]);
    Send(ID_ACCEPT_HINT);
    Pump();
    EXPECT_EQ(Played(), 1);
    EXPECT_EQ(m_log.GetCurrentIndex(), 0);
}

// The background search is running; the user asks for a hint, whose ranking
// runs inside it. Meanwhile another hint command and a new game arrive.
TEST_F(HintTest, CommandsDuringAHintRankingInsideABackgroundSearch)
{
    SetFlag(PREF_THINK_WHEN_IDLE, 1);
    std::vector<std::pair<UINT, int>> seen; // command, searches running
    int rankingsSeen = 0;
    m_frame.beforeCommand = [&](UINT id) {
        seen.emplace_back(id, Search::GetSearchCount());
        if (id == ID_HINT && CHintList::IsRanking())
            ++rankingsSeen;
        if (id == ID_THINK_WHEN_IDLE)
            Post(ID_HINT); // taken inside the background search
        if (id == ID_HINT && !CHintList::IsRanking()) {
            Post(ID_HINT); // taken inside the ranking: ignored
            Post(ID_NEW);  // taken inside the ranking: stops both searches, runs after
        }
    };
    Post(ID_THINK_WHEN_IDLE);
    Pump();
    const std::vector<std::pair<UINT, int>> expected = {
        {ID_THINK_WHEN_IDLE, 0}, {ID_HINT, 1}, {ID_HINT, 2}, {ID_NEW, 2}, {ID_NEW, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(rankingsSeen, 1);
    // The new game ran once the searches were gone, and withdrew the hint.
    EXPECT_FALSE(m_doc->m_pHintList);
    EXPECT_TRUE(m_frame.buttons[ID_SHOW_HINT]);
    // One hint was offered (the ignored command offered none).
    int offers = 0;
    for (const auto& [id, show] : m_frame.buttonCalls)
        offers += id == ID_ACCEPT_HINT && show;
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(Search::GetSearchCount(), 0);
}

TEST_F(DocumentTest, TheComputerTakesTheSideToMove)
{
    struct Case {
        BOOL humanBefore;
        int thinkWhenIdle;
        UINT posted; // 0: nothing
    } const cases[] = {{TRUE, 0, ID_GO}, {FALSE, 1, ID_THINK_WHEN_IDLE}, {FALSE, 0, 0}};
    for (const Case& c : cases) {
        m_doc->m_board.Reset();
        m_doc->ResetGame();
        m_doc->m_bHumanToMove = c.humanBefore;
        SetFlag(PREF_THINK_WHEN_IDLE, c.thinkWhenIdle);
        Send(ID_COMPUTER_PLAYS_SIDE);
        EXPECT_EQ(m_doc->m_engineColor, White);
        EXPECT_EQ(m_doc->m_bHumanToMove, !c.humanBefore);
        MSG msg;
        const BOOL any = PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message == WM_COMMAND;
        EXPECT_EQ(any ? static_cast<UINT>(msg.wParam) : 0u, c.posted) << c.humanBefore << c.thinkWhenIdle;
        SetFlag(PREF_THINK_WHEN_IDLE, 0);
        Pump();
    }
}

} // namespace

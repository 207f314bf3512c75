// What the engine's search gets from the game: one message at a time
// through the application's filter and dispatch, its timer on the clock's
// window, the clock, the preference, the game's history.

#include "game/GameSearchHost.h"

#include "engine/Search.h"
#include "platform/ui/UiQueue.h"
#include "tests/game/DocumentFixture.h"

#include <chrono>

namespace {

// A window that counts what reaches it.
class CountingWnd : public CWnd {
public:
    // Only the messages these tests post are recorded, so creation and painting don't disturb the
    // counts. Recording comes before the base class acts on the message.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 1 || message == WM_DESTROY || message == WM_SYSCOMMAND)
            received.push_back({message, wParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<UINT, WPARAM>> received;
};

class GameSearchHostTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ASSERT_TRUE(m_window.Create("counting", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        // The filter refers to a test's local variables, which are gone by now, and the base
        // TearDown pumps messages again, so it must be removed first.
        plat::SetMessageFilter(nullptr);
        m_window.DestroyWindow();
        DocumentTest::TearDown();
    }
    // Looked up on every call, since the installed host changes when the document goes.
    SearchHost& Host() { return GetSearchHost(); }

    // Pumps until proc has been called `calls` times; gives up after a while
    // so that a broken timer fails the test instead of hanging it.
    static int PumpUntil(const int& counter, int calls)
    {
        int quit = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits only when the queue is empty. The counter is a reference because Proc raises it
        // from inside PumpMessage; taking one message per round lets the loop stop at exactly the
        // wanted call.
        while (counter < calls && std::chrono::steady_clock::now() < deadline)
            if (GetSearchHost().PumpMessage(quit) == SearchHost::Pumped::Nothing)
                WaitMessage();
        return counter;
    }

    CountingWnd m_window;
    // The timer takes a plain function, which can't carry the fixture along, so Proc leaves its
    // results in statics. They outlive a test, so the count has to be reset before use.
    static inline int s_calls = 0;
    static inline void* s_window = nullptr;
    static inline std::uintptr_t s_id = 0;
    static void Proc(void* window, unsigned, std::uintptr_t id, std::uint32_t)
    {
        ++s_calls;
        s_window = window;
        s_id = id;
    }
};

TEST_F(GameSearchHostTest, TheDocumentInstallsItForItsLifetime)
{
    EXPECT_NE(dynamic_cast<GameSearchHost*>(&Host()), nullptr);
    // Destroying the document takes its host away, yet GetSearchHost() must still return a host of
    // another type. TearDown copes with the null m_doc.
    m_doc.reset();
    EXPECT_EQ(dynamic_cast<GameSearchHost*>(&Host()), nullptr);
}

TEST_F(GameSearchHostTest, OneMessageAtATimeThroughTheFilterAndDispatch)
{
    int quit = 0;
    // The queue has to be empty at the start, or the calls below would meet someone else's
    // message.
    EXPECT_EQ(Host().PumpMessage(quit), SearchHost::Pumped::Nothing);

    std::vector<WPARAM> filtered;
    plat::SetMessageFilter([&](MSG* msg) {
        if (msg->message != WM_USER + 1)
            return FALSE;
        filtered.push_back(msg->wParam);
        return msg->wParam == 2 ? TRUE : FALSE; // the filter consumes message 2
    });
    m_window.PostMessage(WM_USER + 1, 1, 0);
    m_window.PostMessage(WM_USER + 1, 2, 0);
    EXPECT_EQ(Host().PumpMessage(quit), SearchHost::Pumped::Dispatched);
    EXPECT_EQ(m_window.received.size(), 1u);
    // A message the filter consumes still counts as Dispatched, although the window never sees it:
    // filtered holds 1 and 2, received only 1.
    EXPECT_EQ(Host().PumpMessage(quit), SearchHost::Pumped::Dispatched);
    EXPECT_EQ(filtered, (std::vector<WPARAM>{1, 2}));
    ASSERT_EQ(m_window.received.size(), 1u);
    EXPECT_EQ(m_window.received[0].second, 1u);
}

TEST_F(GameSearchHostTest, QuitDestroyAndSystemCloseAreTakenNotDispatched)
{
    int quit = 0;
    // The exit code comes back through the reference argument.
    PostQuitMessage(7);
    EXPECT_EQ(Host().PumpMessage(quit), SearchHost::Pumped::Quit);
    EXPECT_EQ(quit, 7);
    m_window.PostMessage(WM_DESTROY);
    EXPECT_EQ(Host().PumpMessage(quit), SearchHost::Pumped::Destroy);
    m_window.PostMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_EQ(Host().PumpMessage(quit), SearchHost::Pumped::SystemClose);
    // None of these reached WindowProc. Had WM_SYSCOMMAND with SC_CLOSE been dispatched, default
    // handling would have closed the window that the next check expects to find.
    EXPECT_TRUE(m_window.received.empty());
    EXPECT_TRUE(m_window.IsWindow());
    // Any other system command is an ordinary message.
    m_window.PostMessage(WM_SYSCOMMAND, 0xF020);
    EXPECT_EQ(Host().PumpMessage(quit), SearchHost::Pumped::Dispatched);
    EXPECT_EQ(m_window.received.size(), 1u);
}

TEST_F(GameSearchHostTest, AClosingSearchAsksTheMainWindowToClose)
{
    Host().PostCloseToMainWindow();
    MSG msg;
    // The request is posted, not sent, so it waits in the queue and the search can unwind before
    // the window closes.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(msg.hwnd, m_frame.GetWindow()->m_hWnd);
}

TEST_F(GameSearchHostTest, TheTimerRunsOnTheGivenWindowOrAWindowOfItsOwn)
{
    // The second pass gives no window, so the host has to supply one; s_window, set by Proc, is
    // then the only way to learn which.
    for (CWnd* carrier : {static_cast<CWnd*>(&m_window), static_cast<CWnd*>(nullptr)}) {
        s_calls = 0;
        void* window = carrier ? static_cast<void*>(carrier->m_hWnd) : nullptr;
        ASSERT_TRUE(Host().SetTimer(window, 3, 5, Proc));
        // Two calls show that the timer repeats instead of firing once.
        EXPECT_EQ(PumpUntil(s_calls, 2), 2);
        EXPECT_EQ(s_id, 3u);
        if (carrier) {
            EXPECT_EQ(s_window, carrier->m_hWnd);
        }
        TIMERPROC proc = nullptr;
        EXPECT_TRUE(plat::UiQueue::Get().Timers().Find(static_cast<HWND>(s_window), 3, &proc));
        Host().KillTimer(window, 3);
        // Killing with the same window argument, null included, must remove the entry from the
        // queue's timer table.
        EXPECT_FALSE(plat::UiQueue::Get().Timers().Find(static_cast<HWND>(s_window), 3, &proc));
    }
}

TEST_F(GameSearchHostTest, TheClockThePreferenceAndTheHistory)
{
    m_clock.SetUnlimited();
    m_clock.Reset();
    m_clock.StartSide(White);
    m_now += 42;
    // Starting Black ends White's turn, so the 42 seconds are charged to White and Black begins at
    // 0.
    m_clock.StartSide(Black);
    EXPECT_EQ(Host().GetUsedSeconds(White), 42);
    EXPECT_EQ(Host().GetUsedSeconds(Black), 0);
    EXPECT_EQ(Host().Now(), m_now);
    m_now += 3;
    // The shown text follows the tick: Black has used 3 seconds since its start.
    Host().OnClockTick();
    EXPECT_EQ(m_clock.GetShownText(Black).Str(), "00:00:03");

    SetFlag(PREF_RANDOMIZE_MOVES, 1);
    EXPECT_TRUE(Host().GetRandomizeMoves());
    SetFlag(PREF_RANDOMIZE_MOVES, 0);
    EXPECT_FALSE(Host().GetRandomizeMoves());

    EXPECT_EQ(Host().GetPositionHistory(), m_doc->m_pHistory.get());
    m_doc->ResetGame(); // a fresh history
    // The host has to follow the document to its current history; a pointer kept from before
    // ResetGame would fail here.
    EXPECT_EQ(Host().GetPositionHistory(), m_doc->m_pHistory.get());
}

TEST_F(DocumentTest, TheEngineSeesRepetitionsOfTheGamesHistory)
{
    // The players bring the initial position back three times; then the
    // engine is to move in it: the game's history tells it that is a draw.
    m_doc->m_gameMode = GAME_MODE_TWO_PLAYERS;
    // Both knights go out and back, so four plies restore the position and twelve restore it three
    // times, with White to move again.
    const char* const shuffle[4][2] = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}};
    for (int ply = 0; ply < 12; ++ply) {
        // The document holds a single queued move, so each drop must be pumped through before the
        // next one replaces it.
        Drop(shuffle[ply % 4][0], shuffle[ply % 4][1]);
        Pump();
    }
    ASSERT_EQ(History().RepetitionCount(m_doc->m_board), 3);
    EXPECT_EQ(m_frame.Count("Draw!"), 0); // two players: not detected
    m_doc->m_gameMode = GAME_MODE_ENGINE;
    m_doc->m_bHumanToMove = FALSE;
    // Sent, not posted: the command has run when this returns, so the state can be checked without
    // pumping.
    Send(ID_GO);
    EXPECT_EQ(m_doc->m_statistics.state, SearchState::Draw);
    EXPECT_EQ(m_frame.Count("Draw!"), 1);
    EXPECT_TRUE(m_clock.IsStopped());
}

} // namespace

/*
 * Checks the order and lifetime of messages in the window queue: posted, sent, input, paint, timer
 * and quit messages. A test typically creates a popup, drains what its creation queued, causes a
 * few messages and then pulls them out itself or lets PumpPending deliver them. The windows write
 * what they receive into a shared log, which is cleared just before the step under test so that
 * what remains was caused by it. The timer tests rely on real sleeps, so the gaps between their
 * periods and sleeps are the tolerance they have on a slow machine.
 */
#include "UiTestSupport.h"

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

class QueueTest : public UiTest {};

TEST_F(QueueTest, RetrievalOrderIsPostedInputPaintTimer)
{
    TestWnd w;
    ASSERT_TRUE(w.CreatePopup(CRect(10, 10, 110, 110)));
    // Removes what creating the window queued, so the single paint seen later comes from
    // Invalidate below.
    DrainQueue();

    // Queued in the reverse of the order they must come out.
    w.SetTimer(1, 10);
    // Lets the 10 ms timer fall due before the first peek; otherwise its place in the order would
    // not be tested.
    std::this_thread::sleep_for(30ms);
    w.Invalidate();
    // The point lies inside the window's rectangle, (10,10) to (110,110).
    plat::InjectMouseMove(50, 50);
    w.PostMessage(WM_USER + 1);
    w.PostMessage(WM_USER + 2);

    std::vector<UINT> order;
    MSG m;
    // Stops after five messages, because the 10 ms timer keeps running and could add further ticks
    // to the list.
    while (order.size() < 5 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(m.message);
        DispatchMessage(&m);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
    w.KillTimer(1);
}

TEST_F(QueueTest, SendRunsAtOncePostWaitsForTheLoop)
{
    std::vector<LoggedMsg> log;
    TestWnd w(&log);
    ASSERT_TRUE(w.CreatePopup(CRect(0, 0, 10, 10)));
    DrainQueue();
    log.clear();
    w.PostMessage(WM_USER + 7, 1, 2);
    EXPECT_EQ(w.SendMessage(WM_USER + 8, 3, 4), 0);
    // One entry proves both halves: the sent message has already run, and the message posted
    // before it has not.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].message, WM_USER + 8u);
    PumpPending();
    ASSERT_EQ(Only(log, WM_USER + 7).size(), 1u);
    EXPECT_EQ(Only(log, WM_USER + 7)[0].wParam, 1u);
    EXPECT_EQ(Only(log, WM_USER + 7)[0].lParam, 2);
}

TEST_F(QueueTest, MessagesToADestroyedWindowAreDropped)
{
    std::vector<LoggedMsg> log;
    auto w = std::make_unique<TestWnd>(&log);
    ASSERT_TRUE(w->CreatePopup(CRect(0, 0, 10, 10)));
    // The handle is copied because the later calls must name the window after it has been
    // destroyed.
    HWND h = w->m_hWnd;
    ::PostMessage(h, WM_USER, 0, 0);
    w->DestroyWindow();
    // Forgets what arrived up to and during destruction, so an entry after this point could only
    // be the stale posted message.
    log.clear();
    PumpPending();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
    EXPECT_EQ(::SendMessage(h, WM_USER, 0, 0), 0);
}

TEST_F(QueueTest, PostingFromAnotherThreadWakesAWaitingLoop)
{
    TestWnd w;
    ASSERT_TRUE(w.CreatePopup(CRect(0, 0, 10, 10)));
    DrainQueue();
    HWND h = w.m_hWnd;
    // Captures the handle by value, so the thread never touches the window object.
    std::thread other([h] {
        std::this_thread::sleep_for(20ms);
        ::PostMessage(h, WM_USER + 3, 42, 0);
    });
    MSG m;
    // The queue was drained and the thread sleeps first, so this call normally has to wait and be
    // woken by the post.
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    other.join();
    EXPECT_EQ(m.message, WM_USER + 3u);
    EXPECT_EQ(m.wParam, 42u);
}

TEST_F(QueueTest, QuitComesAfterPostedMessages)
{
    TestWnd w;
    ASSERT_TRUE(w.CreatePopup(CRect(0, 0, 10, 10)));
    DrainQueue();
    PostQuitMessage(3);
    // Posted after the quit request, yet it must come out first. GetMessage then answers FALSE for
    // WM_QUIT, with the exit code 3 in wParam.
    w.PostMessage(WM_USER);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
}

// Timers.

int CountTimers(HWND h, UINT_PTR id)
{
    int n = 0;
    MSG m;
    // Takes the messages out without dispatching them, so no handler runs. Timers of the window
    // with another id are removed too, but not counted.
    while (PeekMessage(&m, h, WM_TIMER, WM_TIMER, PM_REMOVE))
        if (m.wParam == id)
            ++n;
    return n;
}

// Fading keeps a start time from timeGetTime with 0 for "not fading": the
// clock must not answer 0 however early it is read, and counts milliseconds.
TEST_F(QueueTest, MultimediaClockIsNeverZeroAndCountsMilliseconds)
{
    const DWORD start = timeGetTime();
    EXPECT_NE(start, 0u);
    std::this_thread::sleep_for(30ms);
    const DWORD later = timeGetTime();
    // The subtraction is unsigned, so the difference stays right even if the clock wraps between
    // the two readings.
    EXPECT_GE(later - start, 30u);
    EXPECT_LT(later - start, 60000u); // same unit, not microseconds
}

TEST_F(QueueTest, TimerPeriodsMissedWhileBusyComeAsOneMessage)
{
    TestWnd w;
    ASSERT_TRUE(w.CreatePopup(CRect(0, 0, 10, 10)));
    DrainQueue();
    w.SetTimer(5, 200);
    std::this_thread::sleep_for(700ms);     // three periods pass
    EXPECT_EQ(CountTimers(w.m_hWnd, 5), 1);
    w.KillTimer(5);
}

TEST_F(QueueTest, SettingATimerAgainRestartsItsPeriod)
{
    TestWnd w;
    ASSERT_TRUE(w.CreatePopup(CRect(0, 0, 10, 10)));
    DrainQueue();
    w.SetTimer(5, 300);
    std::this_thread::sleep_for(200ms);
    w.SetTimer(5, 300);                     // due again 300 ms from now, not 100 ms
    // Counted from the first SetTimer, this check comes at about 350 ms. The old period would have
    // ended at 300 ms, the restarted one ends at 500 ms. The next check, at about 600 ms, finds
    // one tick, as the following one is due at 800 ms.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(CountTimers(w.m_hWnd, 5), 0);
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(CountTimers(w.m_hWnd, 5), 1);
    w.KillTimer(5);
}

TEST_F(QueueTest, AKilledTimerIsNeverDelivered)
{
    std::vector<LoggedMsg> log;
    TestWnd w(&log);
    ASSERT_TRUE(w.CreatePopup(CRect(0, 0, 10, 10)));
    DrainQueue();
    w.SetTimer(1, 10);
    w.SetTimer(2, 10);
    std::this_thread::sleep_for(30ms);
    // Timer 1 is killed while its message is already out of the queue.
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, w.m_hWnd, WM_TIMER, WM_TIMER, PM_REMOVE));
    // Either timer may come out first, so the id is read from the message and the other one is
    // worked out from it.
    const UINT_PTR taken = m.wParam;
    w.KillTimer(taken);
    w.KillTimer(taken == 1 ? 2 : 1);
    log.clear();
    // Dispatching the message taken before the kill must not reach the window, which the empty
    // timer log proves.
    DispatchMessage(&m);
    std::this_thread::sleep_for(30ms);
    PumpPending();
    EXPECT_TRUE(Only(log, WM_TIMER).empty());
    EXPECT_EQ(w.KillTimer(1), FALSE);
}

TEST_F(QueueTest, TimersAreKeyedByWindowAndId)
{
    std::vector<LoggedMsg> log;
    TestWnd a(&log), b(&log);
    ASSERT_TRUE(a.CreatePopup(CRect(0, 0, 10, 10)));
    ASSERT_TRUE(b.CreatePopup(CRect(0, 0, 10, 10)));
    DrainQueue();
    a.SetTimer(1, 10);
    b.SetTimer(1, 10);
    a.KillTimer(1);
    std::this_thread::sleep_for(30ms);
    log.clear();
    PumpPending();
    auto timers = Only(log, WM_TIMER);
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0].wnd, &b);
    b.KillTimer(1);
}

// The callback is a plain function without a context argument, so its count and the dialog it ends
// are globals that the test sets before starting the timer.
int g_procCalls = 0;
CWnd* g_procDialog = nullptr;
void CALLBACK_TimerProc(HWND, UINT message, UINT_PTR id, DWORD)
{
    EXPECT_EQ(message, WM_TIMER);
    EXPECT_EQ(id, 9u);
    // The third call ends the modal loop, and 77 comes back as the result of RunModalLoop.
    if (++g_procCalls == 3)
        g_procDialog->EndModalLoop(77);
}

TEST_F(QueueTest, CallbackTimerFiresInsideANestedLoopInsteadOfTheWindow)
{
    std::vector<LoggedMsg> log;
    TestWnd main(&log), dialog(&log);
    ASSERT_TRUE(main.CreatePopup(CRect(0, 0, 100, 100)));
    ASSERT_TRUE(dialog.CreatePopup(CRect(10, 10, 50, 50), &main));
    DrainQueue();
    log.clear();
    g_procCalls = 0;
    g_procDialog = &dialog;
    // The timer belongs to main while the loop runs for dialog, so the loop must serve timers of
    // other windows or it would never end.
    main.SetTimer(9, 10, CALLBACK_TimerProc);
    EXPECT_EQ(dialog.RunModalLoop(), 77);
    EXPECT_EQ(g_procCalls, 3);
    EXPECT_TRUE(Only(log, WM_TIMER).empty());   // the window itself never saw them
    main.KillTimer(9);
}

} // namespace

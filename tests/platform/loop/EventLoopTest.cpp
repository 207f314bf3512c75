/*
 * Exercises the event loop's timers, descriptor watches, posted calls, deferred deletions and
 * pre-wait hooks, mainly by running single rounds with RunOnce. Its argument bounds the wait in
 * milliseconds: -1 blocks until there is work and 0 does not wait. Handlers record what happened
 * in locals captured by reference, which are read once the round has returned. Two tests use a
 * second thread to show that Post and Quit reach a loop from outside.
 */
#include "platform/loop/EventLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A pipe whose read end the loop watches.
struct Pipe {
    // Both descriptors belong to this object and are closed with it. The byte written by Put is
    // not read back by the tests, so the read end stays readable.
    int r = -1, w = -1;
    Pipe()
    {
        int fds[2];
        EXPECT_EQ(pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
        r = fds[0];
        w = fds[1];
    }
    ~Pipe()
    {
        close(r);
        close(w);
    }
    void Put() { EXPECT_EQ(write(w, "x", 1), 1); }
};

// Runs the loop until pred holds; every round blocks without limit, so a
// missing wake-up shows as a hang caught by the test runner.
template <typename P> void RunUntil(EventLoop& loop, P pred)
{
    // The condition is tested before each round, so one that already holds does not enter the loop
    // and cannot block there.
    while (!pred())
        loop.RunOnce(-1);
}

TEST(EventLoop, TimersFireInDueOrderAndOneShotsOnlyOnce)
{
    EventLoop loop;
    std::vector<std::string> fired;
    // The later timer is added first, so firing in order of insertion would give the wrong
    // sequence.
    loop.AddTimer(20ms, [&] { fired.push_back("late"); }, false);
    loop.AddTimer(1ms, [&] { fired.push_back("early"); }, false);
    RunUntil(loop, [&] { return fired.size() >= 2; });
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "late"}));
    // No due time is left, which shows that one-shot timers are removed once they have fired.
    EXPECT_FALSE(loop.NextTimerDue().has_value());
}

TEST(EventLoop, RepeatingTimerRunsUntilCancelledFromItsOwnHandler)
{
    EventLoop loop;
    int count = 0;
    EventLoop::TimerId id = 0;
    // The handler captures id by reference and so sees the value assigned after AddTimer returns.
    // This works because timers fire inside a loop round, not inside AddTimer. Leaving out the
    // last argument makes the timer repeat.
    id = loop.AddTimer(1ms, [&] {
        if (++count == 3)
            loop.CancelTimer(id);
    });
    EXPECT_NE(id, 0u);
    RunUntil(loop, [&] { return count >= 3; });
    EXPECT_FALSE(loop.NextTimerDue().has_value());
    // A wait of 5 ms is several periods of the 1 ms timer, so one that survived its cancellation
    // would show up in count.
    loop.RunOnce(5);
    EXPECT_EQ(count, 3);
}

TEST(EventLoop, TimerCancelledByAnEarlierHandlerOfTheSameRoundNeverFires)
{
    EventLoop loop;
    bool secondFired = false;
    EventLoop::TimerId second = 0;
    loop.AddTimer(0ms, [&] { loop.CancelTimer(second); }, false);
    second = loop.AddTimer(0ms, [&] { secondFired = true; }, false);
    // The sleep makes both timers due before the round starts, so the second is cancelled when it
    // is already ripe to fire.
    std::this_thread::sleep_for(2ms);
    loop.RunOnce(0);
    EXPECT_FALSE(secondFired);
}

TEST(EventLoop, DescriptorUnwatchedByAnotherHandlerIsNotCalledInTheSameRound)
{
    EventLoop loop;
    Pipe a, b;
    int calls = 0;
    // Whichever runs first unwatches the other; exactly one handler runs.
    loop.WatchFd(a.r, POLLIN, [&](short) { ++calls; loop.UnwatchFd(b.r); loop.UnwatchFd(a.r); });
    loop.WatchFd(b.r, POLLIN, [&](short) { ++calls; loop.UnwatchFd(a.r); loop.UnwatchFd(b.r); });
    a.Put();
    b.Put();
    loop.RunOnce(-1);
    EXPECT_EQ(calls, 1);
}

TEST(EventLoop, SetFdEventsSwitchesNotificationsOnAndOff)
{
    EventLoop loop;
    Pipe p;
    int reads = 0;
    // With an event mask of 0 the waiting byte is not reported. It stays in the pipe, so asking
    // for POLLIN later reports it without another write.
    loop.WatchFd(p.r, 0, [&](short revents) {
        if (revents & POLLIN)
            ++reads;
    });
    p.Put();
    loop.RunOnce(0);
    EXPECT_EQ(reads, 0);
    loop.SetFdEvents(p.r, POLLIN);
    loop.RunOnce(-1);
    EXPECT_EQ(reads, 1);
}

TEST(EventLoop, PostFromAnotherThreadWakesABlockedLoop)
{
    EventLoop loop;
    std::thread::id ranOn;
    // The delay gives the loop time to block first, so that Post has to wake it. The posted call
    // runs on the looping thread, so ranOn needs no lock.
    std::thread t([&] {
        std::this_thread::sleep_for(5ms);
        loop.Post([&] { ranOn = std::this_thread::get_id(); });
    });
    RunUntil(loop, [&] { return ranOn != std::thread::id(); });
    t.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(EventLoop, QuitFromAnotherThreadEndsRun)
{
    EventLoop loop;
    std::thread t([&] {
        std::this_thread::sleep_for(5ms);
        loop.Quit();
    });
    loop.Run();
    t.join();
    EXPECT_TRUE(loop.IsQuitting());
}

TEST(EventLoop, DeferredDeletionRunsAfterTheDispatchThatAskedForIt)
{
    EventLoop loop;
    Pipe p;
    std::vector<std::string> order;
    auto owned = std::make_shared<int>(7);
    std::weak_ptr<int> watch = owned;
    loop.WatchFd(p.r, POLLIN, [&](short) {
        // The handler removes its own watch and then goes on using its captures, so the loop has
        // to keep a running handler alive until it returns.
        loop.UnwatchFd(p.r);
        // The closure takes over the sole shared_ptr, so watch expires when the loop destroys the
        // closure after running it. The call posted later still runs ahead of it.
        loop.DeferDelete([held = std::move(owned), &order] { order.push_back("deferred"); });
        order.push_back("handler");
        loop.Post([&] { order.push_back("posted"); });
    });
    p.Put();
    loop.RunOnce(-1);
    EXPECT_EQ(order, (std::vector<std::string>{"handler", "posted", "deferred"}));
    EXPECT_TRUE(watch.expired()); // the captured owner died with the deferred work
}

TEST(EventLoop, PreWaitHookBoundsTheWaitAndPendingWorkMeansNoWait)
{
    EventLoop loop;
    int hookCalls = 0;
    // A hook's result limits the wait. Nothing else is pending in this loop, so without the 0 the
    // round would block for good.
    loop.AddPreWaitHook([&] {
        ++hookCalls;
        return 0;
    });
    loop.RunOnce(-1); // returns: the hook says work is pending
    EXPECT_EQ(hookCalls, 1);

    EventLoop other;
    bool ran = false;
    other.DeferDelete([&] { ran = true; });
    other.RunOnce(-1); // returns: deferred work is pending
    EXPECT_TRUE(ran);
}

TEST(EventLoop, HandlerExceptionsStayInsideTheLoop)
{
    EventLoop loop;
    bool after = false;
    // The throwing call is queued first, so the flag set by the second proves that the rest of the
    // queue still ran.
    loop.Post([] { throw std::runtime_error("boom"); });
    loop.Post([&] { after = true; });
    EXPECT_NO_THROW(loop.RunOnce(0));
    EXPECT_TRUE(after);
}

TEST(EventLoop, ForThisThreadGivesEachThreadItsOwnLoop)
{
    EventLoop* mine = &EventLoop::ForThisThread();
    EventLoop* theirs = nullptr;
    std::thread t([&] { theirs = &EventLoop::ForThisThread(); });
    // The other loop's address is just compared after the join, not used, since its thread has
    // ended by then.
    t.join();
    EXPECT_EQ(mine, &EventLoop::ForThisThread());
    EXPECT_NE(mine, theirs);
}

} // namespace

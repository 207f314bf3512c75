#include "platform/loop/EventLoop.h"
#include "platform/loop/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Runs the loop until `done` or a bounded number of rounds.
void RunUntil(EventLoop& loop, const bool& done)
{
    for (int i = 0; i < 200 && !done; ++i)
        loop.RunOnce(10);
}

TEST(StopSignals, EachSignalRunsTheActionOnTheLoopThatWatchesLast)
{
    EventLoop first;
    EventLoop second;
    int firstStops = 0;
    int secondStops = 0;
    plat::WatchStopSignals(first, [&] { ++firstStops; });
    ASSERT_EQ(raise(SIGTERM), 0);
    // Not from the handler: only the loop's dispatch runs the action.
    EXPECT_EQ(firstStops, 0);
    bool done = false;
    plat::WatchStopSignals(second, [&] {
        ++secondStops;
        done = true;
    });
    first.RunOnce(0);
    RunUntil(second, done);
    EXPECT_EQ(firstStops, 0);
    EXPECT_EQ(secondStops, 1);

    done = false;
    ASSERT_EQ(raise(SIGINT), 0);
    ASSERT_EQ(raise(SIGINT), 0);
    RunUntil(second, done);
    second.RunOnce(0);
    EXPECT_EQ(secondStops, 2); // two signals before one dispatch: one stop

    plat::UnwatchStopSignals();
    for (int sig : {SIGTERM, SIGINT}) {
        struct sigaction now {};
        sigaction(sig, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << sig;
    }
}

} // namespace

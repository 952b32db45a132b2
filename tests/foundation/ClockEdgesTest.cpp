// Times and durations at the edges of the clock: they stop there, they never wrap.
#include "TestProcess.h"

#include "foundation/Timer.h"

#include <gtest/gtest.h>

#include <limits>

using foundation::kNever;
using foundation::Nanos;
using foundation::seconds;
using foundation::Timer;

TEST(ClockEdges, SecondsSaturateAtTheEdgesAndNaNIsNoTime) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(seconds(0.3), 300'000'000);
    EXPECT_EQ(seconds(9.3e9), kNever);
    EXPECT_EQ(seconds(3e38), kNever);
    EXPECT_EQ(seconds(inf), kNever);
    EXPECT_EQ(seconds(-inf), -kNever);
    EXPECT_EQ(seconds(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(foundation::later(kNever - 5, 10), kNever);
    EXPECT_EQ(foundation::later(-kNever, -10), -kNever);
    EXPECT_EQ(foundation::times(std::numeric_limits<std::int64_t>::max() / 2, 3), kNever);
}

TEST(ClockEdges, ATimerWhoseNextFireLiesBeyondTheClockFiresOnlyWhenAsked) {
    TestProcess t;
    int fires = 0;
    auto timer = Timer::scheduled(seconds(3e38), true, [&](Timer&) { ++fires; });
    timer->fire();
    t.process.runLoop().runFor(seconds(86400));
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(timer->isValid());
    EXPECT_EQ(t.process.runLoop().nextDueTime(), -1);
}

TEST(ClockEdges, TheVirtualClockStopsAtItsEdgeAndTimersThereDoNotSpin) {
    TestProcess t;
    auto& loop = t.process.runLoop();
    int fires = 0;
    // Its grid, n times a third of the clock, has three points this side of the edge (the last one
    // nanosecond short of it); the fourth lies beyond and must not wrap round to the past.
    auto timer = Timer::scheduled(kNever / 3, true, [&](Timer&) { ++fires; });
    for (int i = 0; i < 5; ++i) loop.runFor(kNever);
    EXPECT_EQ(t.clock.now(), kNever);
    EXPECT_EQ(fires, 3);
    t.clock.advance(kNever);
    EXPECT_EQ(t.clock.now(), kNever);
    EXPECT_TRUE(loop.runUntilIdle());
    timer->invalidate();
}

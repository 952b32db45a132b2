#include "TestProcess.h"

#include "foundation/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using foundation::Nanos;
using foundation::seconds;
using foundation::Timer;

TEST(Timer, RepeatingFiresOnItsGridIncludingTheFireAtStart) {
    TestProcess t;
    int fires = 0;
    std::vector<Nanos> at;
    auto timer = Timer::scheduled(seconds(0.3), true, [&](Timer&) {
        ++fires;
        at.push_back(t.clock.now());
    });
    timer->fire();
    t.process.runLoop().runFor(seconds(8.1));
    EXPECT_EQ(fires, 27);
    // start + n * interval, exactly: no drift after many ticks.
    for (std::size_t n = 0; n < at.size(); ++n) EXPECT_EQ(at[n], static_cast<Nanos>(n) * seconds(0.3));
    EXPECT_TRUE(timer->isValid());
    EXPECT_EQ(timer->timeInterval(), seconds(0.3));
}

TEST(Timer, OneShotFiresOnceThenIsInvalid) {
    TestProcess t;
    int fires = 0;
    auto timer = Timer::scheduled(seconds(1), false, [&](Timer&) { ++fires; });
    t.process.runLoop().runFor(seconds(5));
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST(Timer, FireOnOneShotRunsNowAndCancelsTheScheduledFire) {
    TestProcess t;
    int fires = 0;
    auto timer = Timer::scheduled(seconds(1), false, [&](Timer&) { ++fires; });
    timer->fire();
    t.process.runLoop().runFor(seconds(5));
    EXPECT_EQ(fires, 1);
}

TEST(Timer, InvalidateReleasesWhatTheCallbackHolds) {
    TestProcess t;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    auto timer = Timer::scheduled(seconds(1), true, [held](Timer&) {});
    held.reset();
    EXPECT_FALSE(watch.expired());
    timer->invalidate();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(timer->isValid());
}

// An owner whose timer callback destroys the owner (and with it the last reference to the timer).
struct SelfDestroyingOwner {
    std::shared_ptr<Timer> timer;
    std::unique_ptr<SelfDestroyingOwner>* slot = nullptr;
    std::string marker = "alive";
};

TEST(Timer, CallbackMayInvalidateItsTimerOrDestroyItsOwner) {
    TestProcess t;
    int fires = 0;
    std::shared_ptr<Timer> self;
    self = Timer::scheduled(seconds(0.5), true, [&](Timer& timer) {
        ++fires;
        timer.invalidate();
        self.reset();
    });
    t.process.runLoop().runFor(seconds(3));
    EXPECT_EQ(fires, 1);

    std::unique_ptr<SelfDestroyingOwner> owner = std::make_unique<SelfDestroyingOwner>();
    owner->slot = &owner;
    std::string seen;
    owner->timer = Timer::scheduled(seconds(0.5), true, [o = owner.get(), &seen](Timer& timer) {
        seen = o->marker;
        timer.invalidate();
        o->slot->reset();  // destroys the owner, which held the timer
    });
    t.process.runLoop().runFor(seconds(3));
    EXPECT_EQ(seen, "alive");
    EXPECT_EQ(owner, nullptr);
}

// The callback is not copied at each fire: what it holds stays while it runs, even when it invalidates
// its own timer, and goes once it has returned.
TEST(Timer, ACallbackThatInvalidatesItsTimerKeepsWhatItHoldsUntilItReturns) {
    TestProcess t;
    auto held = std::make_shared<std::string>("held");
    std::weak_ptr<std::string> watch = held;
    std::string seen;
    int fires = 0;
    auto timer = Timer::scheduled(seconds(0.5), true, [held, &seen, &fires](Timer& timer) {
        ++fires;
        timer.fire();  // already running: nothing
        timer.invalidate();
        seen = *held;
    });
    held.reset();
    t.process.runLoop().runFor(seconds(3));
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(seen, "held");
    EXPECT_TRUE(watch.expired());
}

TEST(RunLoop, AtOneInstantCompletionsThenMainQueueThenTimersFifoWithinEach) {
    TestProcess t;
    auto& loop = t.process.runLoop();
    std::vector<std::string> order;
    auto timerA = Timer::scheduled(seconds(2), false, [&](Timer&) { order.push_back("timer A"); });
    auto timerB = Timer::scheduled(seconds(2), false, [&](Timer&) { order.push_back("timer B"); });
    loop.scheduleCompletion(seconds(2), [&] { order.push_back("completion 1"); });
    loop.scheduleCompletion(seconds(2), [&] { order.push_back("completion 2"); });
    loop.scheduleCompletion(seconds(1), [&] {
        order.push_back("completion at 1");
        // Queued blocks wait for their instant; these run at 1 s, before anything due at 2 s.
        loop.dispatchAsync([&] { order.push_back("block 1"); });
        loop.dispatchAsync([&] { order.push_back("block 2"); });
    });
    loop.runFor(seconds(2.5));
    EXPECT_EQ(order, (std::vector<std::string>{"completion at 1", "block 1", "block 2", "completion 1", "completion 2", "timer A",
                                               "timer B"}));
}

TEST(RunLoop, FadeCompletionRunsBeforeTheTimerTickOfTheSameInstant) {
    TestProcess t;
    auto& loop = t.process.runLoop();
    std::vector<std::string> order;
    auto ticker = Timer::scheduled(seconds(2), true, [&](Timer&) {
        order.push_back("tick");
        loop.scheduleCompletion(loop.now() + seconds(2), [&] { order.push_back("fade done"); });
    });
    ticker->fire();
    loop.runFor(seconds(4.5));
    EXPECT_EQ(order, (std::vector<std::string>{"tick", "fade done", "tick", "fade done", "tick"}));
}

TEST(RunLoop, RunForIsHalfOpenAndMovesTheClock) {
    TestProcess t;
    auto& loop = t.process.runLoop();
    int fires = 0;
    auto timer = Timer::scheduled(seconds(1), false, [&](Timer&) { ++fires; });
    loop.runFor(seconds(1));
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(loop.now(), seconds(1));
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(loop.now(), seconds(1));
}

// A suspended loop runs nothing, not even what a block left waiting when it suspended the loop, and has
// nothing due; resumed, what waited runs in its order, a repeating timer fires once for all the fires it
// missed and then keeps its grid.
TEST(RunLoop, SuspendedNothingRunsAndOnResumeWhatWaitedRunsOnce) {
    TestProcess t;
    auto& loop = t.process.runLoop();
    std::vector<std::string> order;
    auto ticker = Timer::scheduled(seconds(0.3), true,
                                   [&](Timer&) { order.push_back("tick " + std::to_string(loop.now() / 1'000'000) + " ms"); });
    loop.scheduleCompletion(seconds(0.2), [&] { order.push_back("answer"); });
    loop.dispatchAsync([&] {
        order.push_back("to the background");
        loop.suspend();
    });
    loop.dispatchAsync([&] { order.push_back("queued before"); });
    EXPECT_TRUE(loop.runUntilIdle());
    loop.dispatchAsync([&] { order.push_back("queued while suspended"); });
    loop.runFor(seconds(2));
    EXPECT_EQ(loop.nextDueTime(), -1);
    EXPECT_EQ(order, std::vector<std::string>{"to the background"});
    EXPECT_TRUE(loop.isSuspended());

    order.clear();
    loop.resume();
    loop.runFor(seconds(0.7));
    EXPECT_EQ(order, (std::vector<std::string>{"answer", "queued before", "queued while suspended", "tick 2000 ms",
                                               "tick 2100 ms", "tick 2400 ms"}));
}

TEST(RunLoop, RunUntilIdleRefusesToSpinForever) {
    TestProcess t;
    auto& loop = t.process.runLoop();
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        loop.dispatchAsync([&] { again(); });
    };
    loop.dispatchAsync([&] { again(); });
    EXPECT_FALSE(loop.runUntilIdle());
    EXPECT_GT(runs, 0);
    EXPECT_NE(loop.spinDescription().find("main-queue blocks keep posting"), std::string::npos) << loop.spinDescription();
    // A repeating timer never makes an instant busy: it moves itself past now.
    auto timer = Timer::scheduled(0, true, [](Timer&) {});
    EXPECT_EQ(timer->timeInterval(), 100'000);
}

// runFor used to wait forever for the instant to end; it gives up with the reason, for blocks and for
// completions alike, and the clock stays at the instant that spun.
TEST(RunLoop, RunForGivesUpOnAnInstantThatNeverEndsAndSaysWhatSpins) {
    for (const bool blocks : {true, false}) {
        TestProcess t;
        auto& loop = t.process.runLoop();
        std::function<void()> again = [&] {
            if (blocks) loop.dispatchAsync([&] { again(); });
            else loop.scheduleCompletion(loop.now(), [&] { again(); });
        };
        loop.scheduleCompletion(seconds(1.5), [&] { again(); });
        const std::string what = blocks ? "main-queue blocks" : "animation completions";
        try {
            loop.runFor(seconds(3));
            ADD_FAILURE() << "runFor returned while " << what << " spun";
        } catch (const foundation::RunLoopSpinning& e) {
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("1.500 s"), std::string::npos) << e.what();
        }
        EXPECT_EQ(loop.now(), seconds(1.5));
    }
}

TEST(RunLoop, TurnObserversRunOnceAtTheEndOfEachInstantAfterEverythingDue) {
    TestProcess t;
    auto& loop = t.process.runLoop();
    std::vector<std::string> seen;
    auto timer = Timer::scheduled(seconds(1), true, [&](Timer&) {
        seen.push_back("tick");
        loop.dispatchAsync([&] { seen.push_back("block"); });
    });
    const auto id = loop.addTurnObserver([&] { seen.push_back("end " + std::to_string(loop.now() / seconds(1))); });
    loop.runFor(seconds(2.5));
    EXPECT_EQ(seen, (std::vector<std::string>{"end 0", "tick", "block", "end 1", "tick", "block", "end 2"}));
    // A turn with nothing due still ends: what code did outside the loop gets drawn.
    seen.clear();
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(seen, std::vector<std::string>{"end 2"});
    // An observer may remove itself while the turn ends.
    seen.clear();
    std::uint64_t self = 0;
    self = loop.addTurnObserver([&] {
        seen.push_back("once");
        loop.removeTurnObserver(self);
    });
    loop.removeTurnObserver(id);
    loop.runUntilIdle();
    loop.runUntilIdle();
    EXPECT_EQ(seen, std::vector<std::string>{"once"});
}

TEST(RunLoop, MainQueueTakesBlocksFromOtherThreads) {
    TestProcess t;
    auto& loop = t.process.runLoop();
    std::thread::id ranOn;
    std::thread worker([&] { loop.dispatchAsync([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    loop.runUntilIdle();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

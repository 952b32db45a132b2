// Animations set model values at once, remember the from-values, and complete on the virtual clock.
#include "UiTestSupport.h"

#include "foundation/Process.h"
#include "foundation/Time.h"
#include "foundation/Timer.h"

namespace {

using namespace uitest;
using foundation::seconds;

TEST_F(UiTest, AnimationSetsModelValuesAtOnceAndCompletesAfterDelayPlusDuration) {
    auto& process = launch();
    auto view = std::make_shared<ui::View>(ui::Rect{0, 0, 100, 50});
    std::vector<std::pair<double, bool>> completions;
    inApp([&] {
        view->setAlpha(0);
        // With duration 0.5 and delay 0.2, the transition runs from 0.2 to 0.7 seconds, while the
        // model values change at once.
        ui::View::animate(
            0.5, 0.2, ui::animationCurveLinear,
            [&] {
                view->setAlpha(1);
                view->setFrame({0, -50, 100, 50});
            },
            [&](bool finished) { completions.emplace_back(foundation::toSeconds(process.runLoop().now()), finished); });
        EXPECT_EQ(view->alpha(), 1);
        EXPECT_EQ(view->frame(), (ui::Rect{0, -50, 100, 50}));
        const ui::Transition* t = view->transition("frame");
        ASSERT_TRUE(t);
        // The from-values are the frame before the block, as x, y, width and height.
        EXPECT_EQ(t->from, (std::vector<double>{0, 0, 100, 50}));
        EXPECT_EQ(t->begin, seconds(0.2));
        EXPECT_EQ(t->end, seconds(0.7));
    });
    device->runFor(seconds(0.45));
    // At 0.45 s a linear curve is (0.45−0.2)/0.5 = 0.5 of the way from alpha 0 to 1.
    inApp([&] { EXPECT_DOUBLE_EQ(view->presentationAlpha(), 0.5); });
    // This stops one clock unit short of 0.7 s, so the completion must not have run yet. The next
    // unit reaches the end.
    device->runFor(seconds(0.25) - 1);
    EXPECT_TRUE(completions.empty());
    device->runFor(1);
    device->runUntilIdle();
    EXPECT_EQ(completions, (std::vector<std::pair<double, bool>>{{0.7, true}}));
}

TEST_F(UiTest, ACompletionRunsBeforeATimerDueAtTheSameInstant) {
    launch();
    std::vector<std::string> order;
    std::shared_ptr<foundation::Timer> timer;
    inApp([&] {
        timer = foundation::Timer::scheduled(seconds(2.0), true, [&](foundation::Timer&) { order.push_back("timer"); });
        auto view = std::make_shared<ui::View>();
        ui::View::animate(
            2.0, 0, ui::animationCurveLinear, [&] { view->setAlpha(0); }, [&](bool) { order.push_back("completion"); });
    });
    // The timer and the completion both fall due at 2.0 s, and one extra unit carries the clock
    // past that instant.
    device->runFor(seconds(2.0) + 1);
    EXPECT_EQ(order, (std::vector<std::string>{"completion", "timer"}));
    // The repeating timer is invalidated inside the app so it stops firing.
    inApp([&] { timer->invalidate(); });
}

TEST_F(UiTest, ChangesOutsideAnAnimationAreNotAnimated) {
    launch();
    inApp([&] {
        auto view = std::make_shared<ui::View>();
        view->setAlpha(0.3);
        // A zero duration records no transition, so the presentation value equals the model value
        // at once.
        ui::View::animate(0, [&] { view->setAlpha(0.6); });
        EXPECT_EQ(view->transition("alpha"), nullptr);
        EXPECT_EQ(view->presentationAlpha(), 0.6);
    });
}

// A block that throws leaves no animation behind: a later plain change is not recorded into it.
TEST_F(UiTest, AnAnimationBlockThatThrowsLeavesNoAnimationRunning) {
    launch();
    inApp([&] {
        auto view = std::make_shared<ui::View>();
        EXPECT_THROW(ui::View::animate(1.0, [&] { throw std::runtime_error("fault in the block"); }), std::runtime_error);
        // This change comes after the throw, outside any block. If the failed animation were still
        // open, the change would gain a transition.
        view->setAlpha(0.5);
        EXPECT_EQ(view->transition("alpha"), nullptr);
    });
}

}  // namespace

// Pan drags report translation and velocity per state; taps recognise by count; a refusing delegate stops them.
#include "UiTestSupport.h"

namespace {

using namespace uitest;

// Serves both as the pan's action target and as its delegate; each action call appends one report
// of the form "state translationY velocityY", with both numbers truncated to int.
struct PanTarget : ui::Object, ui::GestureRecognizerDelegate {
    std::vector<std::string> reports;
    bool resetEachChange = false;
    bool allow = true;
    void moved(ui::PanGestureRecognizer* pan) {
        // The array is indexed by the numeric value of state(), so its order has to follow the
        // GestureState values.
        const char* names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
        auto t = pan->translationInView(pan->view());
        auto v = pan->velocityInView(pan->view());
        reports.push_back(std::string(names[static_cast<int>(pan->state())]) + " " + std::to_string(static_cast<int>(t.y)) + " " +
                          std::to_string(static_cast<int>(v.y)));
        // Resetting only on changed makes each later report measure from this point. That is why
        // the reset test sees its ended report at 0.
        if (resetEachChange && pan->state() == ui::GestureState::changed) pan->setTranslation({0, 0}, pan->view());
    }
    // Returning false refuses the gesture, and the refused case then gets no action calls at all.
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override { return allow; }
};

struct PanFixture {
    std::shared_ptr<ui::View> view = std::make_shared<ui::View>(ui::Rect{0, 0, 390, 844});
    std::shared_ptr<ui::PanGestureRecognizer> pan = std::make_shared<ui::PanGestureRecognizer>();
    std::shared_ptr<PanTarget> target = std::make_shared<PanTarget>();
    PanFixture() {
        pan->addTarget(target, &PanTarget::moved);
        // With the maximum at one touch, the two-finger case below must fail to recognise.
        pan->setMaximumNumberOfTouches(1);
        pan->setDelegate(target);
        view->addGestureRecognizer(pan);
    }
};

TEST(PanGesture, ReportsTranslationSinceStartAndVelocityAtEachState) {
    PanFixture f;
    // Two steps of 30 and 20 accumulate to 30 and then 50 from the start. The velocity argument is
    // reported unchanged at every state after began.
    EXPECT_TRUE(f.pan->drag({{0, 30}, {0, 20}}, {0, -100}));
    EXPECT_EQ(f.target->reports, (std::vector<std::string>{"began 0 0", "changed 30 -100", "changed 50 -100", "ended 50 -100"}));
}

TEST(PanGesture, SetTranslationRestartsTheCount) {
    PanFixture f;
    f.target->resetEachChange = true;
    // Because each changed report resets, it shows only its own step (30, then 20), and ended
    // shows 0.
    f.pan->drag({{0, 30}, {0, 20}}, {0, 40});
    EXPECT_EQ(f.target->reports, (std::vector<std::string>{"began 0 0", "changed 30 40", "changed 20 40", "ended 0 40"}));
}

TEST(PanGesture, DisabledRefusedOrWrongTouchCountReportsNothing) {
    struct Case {
        const char* what;
        bool enabled, allow;
        int touches;
    };
    for (const Case& c :
         {Case{"disabled", false, true, 1}, Case{"refused", true, false, 1}, Case{"two fingers", true, true, 2}}) {
        PanFixture f;
        f.pan->setEnabled(c.enabled);
        f.target->allow = c.allow;
        EXPECT_FALSE(f.pan->drag({{0, 10}}, {0, 1}, c.touches)) << c.what;
        EXPECT_TRUE(f.target->reports.empty()) << c.what;
    }
}

TEST(TapGesture, RecognisesEachGroupOfItsTapCount) {
    auto view = std::make_shared<ui::View>();
    auto single = std::make_shared<ui::TapGestureRecognizer>();
    auto twice = std::make_shared<ui::TapGestureRecognizer>();
    twice->setNumberOfTapsRequired(2);
    view->addGestureRecognizer(single);
    view->addGestureRecognizer(twice);
    // Two taps on a single-tap recogniser give two recognitions; on the double-tap one they give
    // one group, and one tap gives none.
    EXPECT_EQ(single->tap(2), 2);
    EXPECT_EQ(twice->tap(2), 1);
    EXPECT_EQ(twice->tap(1), 0);
    twice->setEnabled(false);
    EXPECT_EQ(twice->tap(2), 0);
}

}  // namespace

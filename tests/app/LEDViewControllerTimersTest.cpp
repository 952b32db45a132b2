/*
 * Checks the timing of the LED modes against the harness's clock. It covers the SOS pattern of 27
 * steps of 0.3 s and the strobe interval that follows from the stored speed step. It also covers
 * how the plus and minus buttons change that step, respect its limits and restart a running
 * strobe. torchChanges turns the time-stamped torch trace into times relative to the power tap, so
 * that whole sequences of changes can be compared as text.
 */
#include "LEDViewControllerFixture.h"

#include "foundation/Timer.h"
#include "foundation/UserDefaults.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

#include <set>

namespace {

// Times of the torch's changes since the last trace clear, as "<seconds> on|off" relative to `start`.
std::vector<std::string> torchChanges(AppHarness& h, double start) {
    std::vector<std::string> out;
    for (const auto& line : h.traceLines()) {
        const auto space = line.find(' ');
        // Each trace line reads "<seconds> <kind> ...", so the first space ends the stamp and only
        // torch lines pass. A line stamped at start + 0.3 that turns the torch on becomes "0.300
        // on".
        if (line.compare(space + 1, 6, "torch ") != 0) continue;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%.3f", std::stod(line.substr(0, space)) - start);
        out.push_back(std::string(stamp) + " " + (line.find(" on") != std::string::npos ? "on" : "off"));
    }
    return out;
}

TEST_F(LEDScreenTest, SOSLightsItsStepsInEachCycleOf81Seconds) {
    launch("camera=torch camera-access=authorized", "start_with_lights_on=false startup_mode=sos-led");
    // Indices of the lit steps within one cycle of 27. Each step lasts 0.3 s, so a cycle takes 8.1
    // s.
    const std::set<int> lit = {1, 3, 5, 8, 9, 12, 13, 16, 17, 20, 22, 24};

    h.play("tap powerButton");
    const double start = now();
    EXPECT_FALSE(torchLit()) << "the first step is dark";
    // The checks fall half-way through each step, first at 0.15 s and then every 0.3 s, clear of
    // the boundaries where the torch changes. The 54 checks cover two cycles.
    h.play("wait 0.15");
    for (int step = 0; step < 2 * 27; ++step) {
        EXPECT_EQ(torchLit(), lit.contains(step % 27)) << "step " << step << " at " << now() - start << " s";
        h.play("wait 0.3");
    }
}

TEST_F(LEDScreenTest, SOSChangesTheTorchOnTheStepBoundaries) {
    launch("camera=torch camera-access=authorized", "start_with_lights_on=false startup_mode=sos-led");
    h.play("tap powerButton");
    const double start = now();
    // One full cycle. Each lit run in the set becomes an on and an off at its step times: for
    // example, steps 8 and 9 give on at 2.4 s and off at 3.0 s.
    h.play("wait 8.1");
    EXPECT_EQ(torchChanges(h, start),
              (std::vector<std::string>{"0.300 on", "0.600 off", "0.900 on", "1.200 off", "1.500 on", "1.800 off", "2.400 on",
                                        "3.000 off", "3.600 on", "4.200 off", "4.800 on", "5.400 off", "6.000 on", "6.300 off",
                                        "6.600 on", "6.900 off", "7.200 on", "7.500 off"}));
}

struct IntervalCase {
    float step;
    double interval;
};

class LEDStrobeIntervalTest : public LEDScreenTest, public ::testing::WithParamInterface<IntervalCase> {};

// The first step inverts the light that the power button just counted as on, so the torch first
// lights one interval after the start and goes out again one interval later.
TEST_P(LEDStrobeIntervalTest, TheStrobeRunsAtTheIntervalOfItsStep) {
    const auto& c = GetParam();
    launch("camera=torch camera-access=authorized",
           "start_with_lights_on=false showSeizureWarning-LED=false startup_mode=stroboscope-led", {{"LEDStrobeSpeed", c.step}});
    h.play("tap powerButton");
    const double start = now();
    ASSERT_NE(led().strobeLEDTimer, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(foundation::toSeconds(led().strobeLEDTimer->timeInterval())),
                    static_cast<float>(c.interval));

    // Two and a half intervals take in the first on and off but stop before the next on. At step 5
    // that is a 0.25 s wait, giving 0.100 on and 0.200 off.
    h.play("wait " + std::to_string(2.5 * c.interval));
    char on[16], off[16];
    std::snprintf(on, sizeof on, "%.3f on", c.interval);
    std::snprintf(off, sizeof off, "%.3f off", 2 * c.interval);
    EXPECT_EQ(torchChanges(h, start), (std::vector<std::string>{on, off}));
}

// Steps 1 to 7 last step × 0.02 s. From step 8 that product is scaled by 1.2 for steps 8 and 9
// (0.16 → 0.192), by 1.4 for 10 and 11, and by 1.6 for 12 (0.24 → 0.384).
INSTANTIATE_TEST_SUITE_P(, LEDStrobeIntervalTest,
                         ::testing::Values(IntervalCase{1, 0.02}, IntervalCase{2, 0.04}, IntervalCase{3, 0.06},
                                           IntervalCase{4, 0.08}, IntervalCase{5, 0.10}, IntervalCase{6, 0.12},
                                           IntervalCase{7, 0.14}, IntervalCase{8, 0.192}, IntervalCase{9, 0.216},
                                           IntervalCase{10, 0.28}, IntervalCase{11, 0.308}, IntervalCase{12, 0.384}));

// Only a damaged store holds a step outside 1 to 12: it runs at the nearest step there is.
INSTANTIATE_TEST_SUITE_P(DamagedStore, LEDStrobeIntervalTest,
                         ::testing::Values(IntervalCase{0, 0.02}, IntervalCase{-3, 0.02}, IntervalCase{0.5f, 0.02},
                                           IntervalCase{std::nanf(""), 0.02}, IntervalCase{13, 0.384},
                                           IntervalCase{1e9f, 0.384}));

// The relaunch loads step 12 into memory. The store is then changed to 9 without the screen
// noticing, so the interval mixes the two.
TEST_F(LEDScreenTest, TheStoredStepGivesTheBaseAndTheStepInMemoryTheFactor) {
    launch("camera=torch camera-access=authorized",
           "start_with_lights_on=false showSeizureWarning-LED=false startup_mode=stroboscope-led", {{"LEDStrobeSpeed", 12.0f}});
    h.settings().setFloat("LEDStrobeSpeed", 9.0f);  // changed behind the screen's back
    h.play("tap powerButton");
    // 9 * 0.02 from the store, times 1.6 for the step 12 kept in memory.
    EXPECT_FLOAT_EQ(static_cast<float>(foundation::toSeconds(led().strobeLEDTimer->timeInterval())), 0.288f);
}

TEST_F(LEDScreenTest, ASpeedChangeWhileStrobingRestartsAtTheNewInterval) {
    launch("camera=torch camera-access=authorized",
           "start_with_lights_on=false showSeizureWarning-LED=false startup_mode=stroboscope-led");
    h.play("tap powerButton");
    h.play("wait 0.15");
    ASSERT_TRUE(torchLit());
    h.clearTrace();

    // Plus lowers the step by one, here from 5 to 4, so the interval becomes 4 × 0.02 = 0.08 s.
    // The strobe restarts at once rather than at its next tick.
    h.play("tap strobeSpeedPlusButton");
    const double start = now();

    EXPECT_FALSE(torchLit()) << "the restart's first step puts the torch out";
    EXPECT_TRUE(powerSelected());
    EXPECT_EQ(h.settings().floatForKey("LEDStrobeSpeed"), 4.0f);
    EXPECT_NEAR(foundation::toSeconds(led().strobeLEDTimer->timeInterval()), 0.08, 1e-7);
    h.play("wait 0.25");
    // The restart's first step at 0.000 puts the torch out, and the torch then changes every 0.08
    // s through the 0.25 s wait.
    EXPECT_EQ(torchChanges(h, start), (std::vector<std::string>{"0.000 off", "0.080 on", "0.160 off", "0.240 on"}));
    EXPECT_EQ(h.trace("event"), std::vector<std::string>{"Change_Led_Strobe_Speed"});
}

struct SpeedCase {
    float storedStep;
    const char* button;
    float newStep;
    bool plusEnabled, minusEnabled;
    const char* haptic;
};

class LEDStrobeSpeedTest : public LEDScreenTest, public ::testing::WithParamInterface<SpeedCase> {};

// Plus lowers the step and minus raises it. Reaching 1 or 12 disables the button just pressed and
// gives a warning haptic in place of the selection haptic.
TEST_P(LEDStrobeSpeedTest, OneStepWithItsLimitsAndHaptics) {
    const auto& c = GetParam();
    launch("camera=torch camera-access=authorized",
           "start_with_lights_on=false showSeizureWarning-LED=false startup_mode=stroboscope-led",
           {{"LEDStrobeSpeed", c.storedStep}});

    h.play(std::string("tap ") + c.button);

    EXPECT_EQ(state().ledStrobeStep, c.newStep);
    EXPECT_EQ(h.settings().floatForKey("LEDStrobeSpeed"), c.newStep);
    EXPECT_EQ(led().strobeSpeedPlusButton.lock()->isEnabled(), c.plusEnabled);
    EXPECT_EQ(led().strobeSpeedMinusButton.lock()->isEnabled(), c.minusEnabled);
    EXPECT_EQ(led().strobeSpeedIndicator.lock()->image()->name(),
              "speedControlIndicator-" + std::to_string(static_cast<int>(c.newStep)));
    EXPECT_EQ(h.trace("haptic"), std::vector<std::string>{c.haptic});
    EXPECT_EQ(led().strobeLEDTimer, nullptr) << "a speed change never starts the strobe";

    // Only when the pressed button is now disabled does a second tap check that the step stays as
    // it is.
    const bool enabledAgain = c.button == std::string("strobeSpeedPlusButton") ? c.plusEnabled : c.minusEnabled;
    if (!enabledAgain) {
        h.play(std::string("tap ") + c.button);
        EXPECT_EQ(state().ledStrobeStep, c.newStep) << "the disabled button does nothing";
    }
}

// A stored 0 is read as step 1 and a stored 40 as step 12, so minus gives 2 and plus gives 11.
INSTANTIATE_TEST_SUITE_P(, LEDStrobeSpeedTest,
                         ::testing::Values(SpeedCase{2, "strobeSpeedPlusButton", 1, false, true, "notification warning"},
                                           SpeedCase{11, "strobeSpeedMinusButton", 12, true, false, "notification warning"},
                                           SpeedCase{5, "strobeSpeedPlusButton", 4, true, true, "selection"},
                                           SpeedCase{5, "strobeSpeedMinusButton", 6, true, true, "selection"},
                                           // read from a damaged store as the nearest step there is
                                           SpeedCase{0, "strobeSpeedMinusButton", 2, true, true, "selection"},
                                           SpeedCase{40, "strobeSpeedPlusButton", 11, true, true, "selection"}));

TEST_F(LEDScreenTest, ASpeedChangeInAnotherModeOnlyStoresTheStep) {
    launch("camera=torch camera-access=authorized",
           "start_with_lights_on=false showSeizureWarning-LED=false startup_mode=sos-led");
    h.play("tap powerButton");
    // Called directly with the minus button while SOS runs. Step 5 becomes 6 in the store, and no
    // timer is started or stopped.
    led().pushStrobeSpeedButton(led().strobeSpeedMinusButton.lock().get());
    EXPECT_EQ(h.settings().floatForKey("LEDStrobeSpeed"), 6.0f);
    EXPECT_EQ(led().strobeLEDTimer, nullptr);
    EXPECT_NE(led().sosLEDTimer, nullptr) << "the SOS keeps running";
}

}  // namespace

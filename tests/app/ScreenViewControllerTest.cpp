// The screen light's modes, timers, light switch, brightness and settings-panel reports.
#include "ScreenViewControllerFixture.h"

#include "LEDViewController.h"
#include "ScreenModeSelectionViewController.h"
#include "ScreenSettingsViewController.h"

#include "foundation/Timer.h"
#include "foundation/UserDefaults.h"
#include "ui/AlertController.h"
#include "ui/Button.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/Switch.h"
#include "ui/SystemEvents.h"

namespace {

// One entry per 0.3 s SOS tick, read cyclically as kSOS[tick % 27]. A 1 expects a white screen and
// a lit strobe state, and a 0 expects black.
const int kSOS[27] = {0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0};

// What a person sees at this instant: the stacked views drawn at their in-between alphas.
std::string drawnColor(ScreenViewController& s) {
    // The second view is blended before the third, so the third is treated as the top layer. A
    // hidden view adds nothing, even if its alpha is non-zero.
    const auto& views = {s.secondColorChangingView.lock(), s.thirdColorChangingView.lock()};
    // The root view's background is the bottom layer that the fading views cover.
    ui::Color c = *s.view()->backgroundColor();
    for (const auto& v : views) {
        if (v->isHidden()) continue;
        // The presentation alpha is the value part-way through a running transition, not the
        // target already set on the view.
        const double a = v->presentationAlpha();
        const ui::Color top = *v->backgroundColor();
        // Blends each channel as top·a + below·(1−a). For example, a top red of 1 at a = 0.25 over
        // a red of 0 gives 0.25. Alpha is forced to 1, so the composite is always opaque.
        c = {top.red * a + c.red * (1 - a), top.green * a + c.green * (1 - a), top.blue * a + c.blue * (1 - a), 1};
    }
    return c.hex();
}

TEST_F(ScreenViewControllerTest, TheColourChangingLampRunsThroughTheThreeHuesEverySixSeconds) {
    launch("startup_mode=colorchanging");
    // Drawn: each 2 s fade has just ended on the next hue.
    for (const char* hue : {kHue1, kHue2, kHue3, kHue1, kHue2, kHue3, kHue1}) {
        EXPECT_EQ(drawnColor(screen()), hue);
        wait(2);
    }
    // Traced as model values: each fade's end colour as it starts.
    const std::vector<std::string> traced = {kHue2, kHue3, kHue1, kHue2, kHue3, kHue1, kHue2, kHue3};
    // Eight fades begin during the 14 s of waiting, at 0, 2, … 14 s. Each is traced by its end
    // colour, so the first entry is kHue2, not the kHue1 shown at launch.
    EXPECT_EQ(h.trace("light"), traced);
}

TEST_F(ScreenViewControllerTest, RestartingTheLampInItsSecondFadeBeginsWithTheThirdViewFadingIn) {
    launch("startup_mode=colorchanging");
    // Three seconds lands 1 s into the second fade (2–4 s), which is fadePhase 1.
    wait(3);
    ASSERT_EQ(state().fadePhase, 1);
    // Restarting mid-fade must continue from the phase it was in, not from the first fade.
    post("initColorChangingMode");
    auto second = screen().secondColorChangingView.lock();
    auto third = screen().thirdColorChangingView.lock();
    EXPECT_EQ(second->alpha(), 0);
    EXPECT_EQ(third->alpha(), 1);
    const ui::Transition* fade = third->transition("alpha");
    ASSERT_NE(fade, nullptr);
    // The fade starts at the moment of the restart, from alpha 0, even though the view's target
    // alpha is already 1.
    EXPECT_EQ(fade->begin, h.device.clock().now());
    EXPECT_EQ(fade->from, std::vector<double>{0});
    // At the instant of the restart both overlays contribute nothing (second at alpha 0, third
    // presented at 0), so only the base kHue1 is seen.
    EXPECT_EQ(drawnColor(screen()), kHue1);
    wait(2);
    // Once the 2 s fade ends, the fully opaque third view shows kHue3.
    EXPECT_EQ(drawnColor(screen()), kHue3);
}

TEST_F(ScreenViewControllerTest, ScreenSOSFollowsThePatternFromItsFirstStepAndRepeats) {
    launch("startup_mode=sos");
    // 59 ticks cover two full 27-step cycles plus five steps, so the wrap from index 26 back to 0
    // is checked twice.
    for (int tick = 0; tick < 2 * 27 + 5; ++tick) {
        // ASSERT stops at the first wrong tick, so a shifted pattern reports a single tick instead
        // of dozens.
        ASSERT_EQ(color(), kSOS[tick % 27] ? kWhite : kBlack) << "tick " << tick;
        EXPECT_EQ(state().strobeLit, kSOS[tick % 27] == 1);
        wait(0.3);
    }
    // A new start begins at the first step again.
    post("initSOSMode");
    EXPECT_EQ(color(), kBlack);
    EXPECT_EQ(state().screenSOSIndex, 1);
    wait(0.3);
    EXPECT_EQ(color(), kWhite);
}

TEST_F(ScreenViewControllerTest, TheStrobeAlternatesAndItsFirstTickDependsOnTheLastLitState) {
    struct Case {
        bool strobeLit;
        const char* first;
    } cases[] = {{true, kBlack}, {false, kWhite}};
    launch("startup_mode=stroboscope");
    // After a view load the light is marked lit, so the first tick (at once) goes black.
    EXPECT_EQ(color(), kBlack);
    // Sampling half-way between ticks keeps the single-precision 0.1 s interval (slightly above
    // 0.1) from making a sample fall exactly on a tick.
    wait(0.05);  // between ticks: the interval is the stored single-precision 0.1
    for (int tick = 1; tick <= 10; ++tick) {
        wait(0.1);
        // Tick 0 was black at launch, so odd samples fall after a white tick and even ones after a
        // black tick.
        EXPECT_EQ(color(), tick % 2 ? kWhite : kBlack) << "tick " << tick;
    }
    for (const auto& c : cases) {
        // Setting the state directly picks which colour the restart's immediate first tick shows.
        state().strobeLit = c.strobeLit;
        post("initStrobeMode");
        EXPECT_EQ(color(), c.first);
    }
}

TEST_F(ScreenViewControllerTest, TheStroboscopeFromTheMenuWaitsForTheWarningWhileThePreviousModeRuns) {
    struct Case {
        const char* answer;
        bool warningAfter;
    } cases[] = {{"Don't Show Again", false}, {"OK", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case gets its own harness, so the flag stored by the first answer cannot suppress
        // the warning in the second case.
        AppHarness fresh;
        // System 15.0 is below 16, so the mode choice also donates one activity.
        fresh.play("device os=15.0 idiom=phone");
        fresh.play("settings startup_mode=colorchanging");
        fresh.play("launch");
        auto& s = dynamic_cast<ScreenViewController&>(*fresh.root());
        s.toggleModeSelection();
        fresh.play("wait 0.5");
        // Clearing here leaves only the tap's own events, donations and light changes in the
        // trace.
        fresh.clearTrace();
        fresh.play("tap menu.strobeModeButton");
        // Pending: the mode is already 5, the lamp goes on, the menu stays open, event and donation at once.
        EXPECT_NE(std::dynamic_pointer_cast<ui::AlertController>(fresh.presented()), nullptr);
        EXPECT_EQ(s.activeLightMode, LightMode::strobe);
        EXPECT_EQ(fresh.trace("event"), std::vector<std::string>{"view_item item_name=screen-strobe"});
        EXPECT_EQ(fresh.trace("activity").size(), 1u);
        // While the warning is unanswered, the previous colour-changing timer keeps running and
        // tracing light, and no strobe timer exists yet.
        fresh.play("wait 2");
        EXPECT_NE(s.colorChangingTimer, nullptr);
        EXPECT_EQ(s.strobeTimer, nullptr);
        EXPECT_FALSE(fresh.trace("light").empty());
        EXPECT_FALSE(s.screenModeSelectionViewController->view()->isHidden());
        // Answering either way stops the previous timer, starts the strobe and writes the warning
        // flag. The menu closes during the next half second.
        fresh.play("answer " + std::string(c.answer));
        EXPECT_EQ(s.colorChangingTimer, nullptr);
        ASSERT_NE(s.strobeTimer, nullptr);
        EXPECT_EQ(fresh.settings().boolForKey("showSeizureWarning-Screen"), c.warningAfter);
        fresh.play("wait 0.5");
        EXPECT_TRUE(s.screenModeSelectionViewController->view()->isHidden());
    }
}

// Links taken while the warning waits: afterwards the mode, the light and the running timer agree, and
// no warning is left to start the stroboscope under another mode.
TEST_F(ScreenViewControllerTest, LinksWhileTheWarningWaitsLeaveModeLightAndTimersInStep) {
    struct Case {
        std::vector<const char*> links;
        LightMode mode;
    } cases[] = {
        {{"torchlet://sos"}, LightMode::sos},
        {{"torchlet://simple"}, LightMode::simple},
        {{"torchlet://stroboscope"}, LightMode::strobe},
        {{"torchlet://graffiti"}, LightMode::lightGraffiti},
        {{"torchlet://simple-led", "torchlet://colorchanginglamp"}, LightMode::colorChanging},
        {{"torchlet://sos-led", "torchlet://color"}, LightMode::color},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.links.front());
        AppHarness fresh;
        fresh.play("device os=17.4 idiom=phone camera=torch");
        fresh.play("settings startup_mode=colorchanging");
        fresh.play("launch");
        auto& s = dynamic_cast<ScreenViewController&>(*fresh.root());
        fresh.play("tap modeSelectionButton");
        fresh.play("wait 0.5");
        fresh.play("tap menu.strobeModeButton");
        // The warning must be showing before the links arrive, or the case would not test the
        // waiting state.
        ASSERT_NE(std::dynamic_pointer_cast<ui::AlertController>(fresh.presented()), nullptr);

        for (const char* link : c.links) fresh.play(std::string("open ") + link);
        fresh.play("wait 1");

        // No warning may remain to start the stroboscope later under the mode chosen by the link.
        EXPECT_EQ(fresh.presented(), nullptr);
        EXPECT_EQ(s.activeLightMode, c.mode);
        EXPECT_TRUE(ScreenLightState::current().screenLightOn);
        // Exactly the matching timer runs. For simple, colour and graffiti modes none of these
        // three timers may exist.
        EXPECT_EQ(s.colorChangingTimer != nullptr, c.mode == LightMode::colorChanging);
        EXPECT_EQ(s.strobeTimer != nullptr, c.mode == LightMode::strobe);
        EXPECT_EQ(s.sosTimer != nullptr, c.mode == LightMode::sos);
    }
}

// An LED link takes the warning away unanswered: the stroboscope never started, so back on the screen
// light the mode that ran under the warning is the mode, as the menu marks it.
TEST_F(ScreenViewControllerTest, AWarningTakenAwayUnansweredLeavesThePreviousMode) {
    launch("startup_mode=colorchanging", "os=17.4 idiom=phone camera=torch");
    h.play("tap modeSelectionButton");
    wait(0.5);
    h.play("tap menu.strobeModeButton");
    // The LED link presents the LED screen and takes the warning away without an answer.
    h.play("open torchlet://sos-led");
    wait(1);
    ASSERT_NE(std::dynamic_pointer_cast<LEDViewController>(h.presented()), nullptr);
    EXPECT_EQ(screen().activeLightMode, LightMode::colorChanging);

    // Returning to the screen light must keep the mode that actually ran, not the strobe that was
    // only requested.
    h.play("tap screenModeButton");
    wait(1);
    EXPECT_EQ(h.presented(), nullptr);
    EXPECT_EQ(screen().activeLightMode, LightMode::colorChanging);
    EXPECT_NE(screen().colorChangingTimer, nullptr);
    const auto& menu = *screen().screenModeSelectionViewController;
    // The menu's selection marks must agree with activeLightMode.
    EXPECT_TRUE(menu.colorChangingModeButton.lock()->isSelected());
    EXPECT_FALSE(menu.strobeModeButton.lock()->isSelected());
}

TEST_F(ScreenViewControllerTest, OnlyTheMenuShowsTheSeizureWarning) {
    launch("startup_mode=stroboscope");
    // A stroboscope start-up mode starts directly, with no warning.
    EXPECT_EQ(h.presented(), nullptr);  // the start-up mode
    // A post with no sender, as from a link or an activity, also skips the warning.
    post("initStrobeMode");             // a link or an activity
    EXPECT_EQ(h.presented(), nullptr);
    // Only a post sent by the mode-selection menu presents the warning.
    post("initStrobeMode", screen().screenModeSelectionViewController.get());
    EXPECT_NE(std::dynamic_pointer_cast<ui::AlertController>(h.presented()), nullptr);
}

TEST_F(ScreenViewControllerTest, GraffitiColourChosenWhileOffShowsAndTheNextTouchSwitchesOn) {
    launch("startup_mode=graffiti");
    // In graffiti mode a touch toggles the light, so the first touch switches it off.
    h.play("touch");
    EXPECT_FALSE(state().screenLightOn);
    EXPECT_EQ(color(), kBlack);
    // The menu bar's pan recogniser is disabled while the light is off and re-enabled when it
    // comes back on.
    EXPECT_FALSE(state().menuBarPanRecognizer->isEnabled());

    // A colour chosen while off is shown at once but does not switch the light on. Red is graffiti
    // colour index 1.
    h.play("tap redButton");
    EXPECT_EQ(color(), kRed);
    EXPECT_FALSE(state().screenLightOn);
    EXPECT_EQ(state().graffitiColorIndex, 1);

    h.clearTrace();
    // Switching on by touch sets full brightness and gives a medium impact haptic.
    h.play("touch");
    EXPECT_TRUE(state().screenLightOn);
    EXPECT_EQ(color(), kRed);
    EXPECT_TRUE(state().menuBarPanRecognizer->isEnabled());
    EXPECT_EQ(h.trace("brightness"), std::vector<std::string>{"1.000"});
    EXPECT_EQ(h.trace("haptic"), std::vector<std::string>{"impact medium"});
}

TEST_F(ScreenViewControllerTest, GraffitiColourSurvivesANewViewLoad) {
    launch("startup_mode=graffiti");
    h.play("tap blueButton");
    // A newly built controller must read the stored graffiti colour and mode back from settings.
    auto again = makeScreenLight();
    EXPECT_EQ(again->view()->backgroundColor()->hex(), "#0080FF");
    EXPECT_EQ(again->activeLightMode, LightMode::lightGraffiti);
}

TEST_F(ScreenViewControllerTest, ATitleMatchingNoColourChangesNothingButStillGivesFeedback) {
    launch("startup_mode=graffiti");
    ui::Button stranger;
    stranger.setTitle("Purple", ui::ControlState::normal);
    // A title with no matching colour leaves the white background in place, yet the selection
    // haptic still fires.
    screen().pushLightGraffitiColorButton(&stranger);
    EXPECT_EQ(color(), kWhite);
    EXPECT_EQ(h.trace("haptic"), std::vector<std::string>{"selection"});
}

TEST_F(ScreenViewControllerTest, TouchAndDoubleTapToggleOnlyWhereAllowed) {
    struct Case {
        const char* settings;
        const char* gesture;
        bool lightAfter;
    } cases[] = {
        {"startup_mode=simple double_tap_toggle=true", "doubletap", false},
        {"startup_mode=simple double_tap_toggle=false", "doubletap", true},
        {"startup_mode=graffiti double_tap_toggle=true", "doubletap", true},  // recogniser disabled
        {"startup_mode=simple", "touch", true},
        {"startup_mode=graffiti", "touch", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " " + c.gesture);
        AppHarness fresh;
        fresh.play("device os=17.4 idiom=phone");
        fresh.play(std::string("settings ") + c.settings);
        fresh.play("launch");
        fresh.play(c.gesture);
        // The light state is global, so each case reads it from a fresh harness.
        EXPECT_EQ(ScreenLightState::current().screenLightOn, c.lightAfter);
    }
}

TEST_F(ScreenViewControllerTest, StartupModeChoosesTheModeAndWhetherTheBarHides) {
    // With auto-hide on, the bar is hidden for every recognised start-up mode except graffiti.
    // System 15.0 makes each start donate an activity.
    launch("startup_mode=simple auto_hide_menubar=true", "os=15.0 idiom=phone");
    struct Case {
        const char* value;
        LightMode mode;
        bool barShown;
        const char* activity;  // donated below system 16
    } cases[] = {
        {"simple", LightMode::simple, false, "com.quorvane.torchlet.openSimple"},
        {"color", LightMode::color, false, "com.quorvane.torchlet.openColor"},
        {"colorchanging", LightMode::colorChanging, false, "com.quorvane.torchlet.openColorchanginglamp"},
        {"graffiti", LightMode::lightGraffiti, true, "com.quorvane.torchlet.openGraffiti"},
        {"stroboscope", LightMode::strobe, false, "com.quorvane.torchlet.openStroboscope"},
        {"sos", LightMode::sos, false, "com.quorvane.torchlet.openSOS"},
        {"auto", LightMode::simple, false, "com.quorvane.torchlet.openSimple"},
        {"simple-led", LightMode::simple, false, "com.quorvane.torchlet.openSimple"},
        {"stroboscope-led", LightMode::simple, false, "com.quorvane.torchlet.openSimple"},
        {"sos-led", LightMode::simple, false, "com.quorvane.torchlet.openSimple"},
        {"nonsense", LightMode::simple, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // One harness is reused: each case changes only the stored value and builds a new
        // controller.
        h.settings().setObject("startup_mode", foundation::Value(std::string(c.value)));
        h.clearTrace();
        auto s = makeScreenLight();
        EXPECT_EQ(s->activeLightMode, c.mode);
        // A bar at y = 0 is shown, and any other origin means it was moved away.
        EXPECT_EQ(s->baseMenuView.lock()->frame().origin.y == 0, c.barShown);
        const auto activities = h.trace("activity");
        if (c.activity) {
            ASSERT_EQ(activities.size(), 1u);
            // Only the activity type before the first space is compared, so any details after it
            // are ignored.
            EXPECT_EQ(activities[0].substr(0, activities[0].find(' ')), c.activity);
            EXPECT_EQ(h.trace("event").size(), 1u);
        } else {
            EXPECT_TRUE(activities.empty());
            EXPECT_TRUE(h.trace("event").empty());
        }
        // Even the stroboscope start-up value presents no seizure warning.
        EXPECT_EQ(h.presented(), nullptr);  // no seizure warning at start-up
    }
}

TEST_F(ScreenViewControllerTest, DonationOnlyBelowSixteenAndOnlyForTheMenuAndViewLoad) {
    struct Case {
        const char* os;
        bool donates;
    } cases[] = {{"os=15.0", true}, {"os=16.0", false}, {"os=17.4", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        AppHarness fresh;
        // Only system 15.0 donates: on 16.0 and 17.4 nothing is donated from any path.
        fresh.play(std::string("device idiom=phone ") + c.os);
        fresh.play("settings startup_mode=color");
        fresh.play("launch");
        EXPECT_EQ(fresh.trace("activity").size(), c.donates ? 1u : 0u);  // view load
        auto& s = dynamic_cast<ScreenViewController&>(*fresh.root());
        fresh.clearTrace();
        // Posts with no sender and power-toggle restarts never donate, whatever the system.
        foundation::NotificationCenter::defaultCenter().post("initSOSMode");  // routing
        s.togglePower();
        s.togglePower();  // switching on restarts the mode
        EXPECT_TRUE(fresh.trace("activity").empty());
        // With the menu as sender, the same start donates on system 15 only.
        foundation::NotificationCenter::defaultCenter().post("initSimpleMode", s.screenModeSelectionViewController.get());
        EXPECT_EQ(fresh.trace("activity").size(), c.donates ? 1u : 0u);
    }
}

TEST_F(ScreenViewControllerTest, StartingAModeWhileOffSwitchesOnFirst) {
    launch("startup_mode=simple");
    h.play("switch onOffSwitch off");
    EXPECT_EQ(screen().view()->backgroundColor()->hex(), kBlack);
    h.clearTrace();
    // Starting a mode while the light is off switches it on and sets the switch.
    post("initColorMode");
    EXPECT_TRUE(state().screenLightOn);
    EXPECT_TRUE(screen().onOffSwitch.lock()->isOn());
    // Hue 0.555 at full saturation and brightness maps to #00ABFF.
    EXPECT_EQ(color(), "#00ABFF");  // hue 0.555
    // The mode is set first, so the switch-on already restarts the requested mode; then the start completes.
    const std::vector<std::string> events = {"view_item item_name=screen-color", "view_item item_name=screen-color"};
    // The mode is stored before switching on, so the switch-on restart already logs the colour
    // event. Completing the start logs it a second time.
    EXPECT_EQ(h.trace("event"), events);
}

TEST_F(ScreenViewControllerTest, SwitchingOffStopsEveryTimerAndShowsBlack) {
    launch("startup_mode=sos");
    h.clearTrace();
    // Switching off must stop the running mode's timer, go black, set brightness to 0 and log the
    // toggle event.
    h.play("switch onOffSwitch off");
    auto& s = screen();
    EXPECT_EQ(s.sosTimer, nullptr);
    EXPECT_EQ(color(), kBlack);
    EXPECT_EQ(h.trace("brightness"), std::vector<std::string>{"0.000"});
    EXPECT_EQ(h.trace("event"), std::vector<std::string>{"Toggle_ON-OFF_Switch"});
    // Three seconds of waiting confirms that no leftover timer repaints the screen.
    wait(3);
    EXPECT_EQ(color(), kBlack);
    h.play("switch onOffSwitch on");
    // Switching back on restarts SOS from its first step, so the index is 1.
    EXPECT_NE(s.sosTimer, nullptr);
    EXPECT_EQ(state().screenSOSIndex, 1);
}

TEST_F(ScreenViewControllerTest, BrightnessFullWhenOnZeroWhenOffAndStoredWhenLeaving) {
    launch("startup_mode=simple", "os=17.4 idiom=phone brightness=0.3");
    // The device brightness found at launch (0.3) is stored so it can be restored later.
    EXPECT_FLOAT_EQ(h.settings().floatForKey("DefaultScreenBrightness"), 0.3f);
    EXPECT_EQ(h.trace("brightness").back(), "1.000");  // on appearance, light on
    h.clearTrace();
    h.play("switch onOffSwitch off");
    h.play("switch onOffSwitch on");
    h.play("tap backButton");
    // Off sets 0, on sets 1, and leaving through the back button restores the stored 0.3.
    const std::vector<std::string> expected = {"0.000", "1.000", "0.300"};
    auto brightness = h.trace("brightness");
    ASSERT_GE(brightness.size(), 3u);
    brightness.resize(3);  // the LED screen then sets its own
    EXPECT_EQ(brightness, expected);
    // Back from the LED screen, the light is still on: full brightness again.
    wait(1);
    h.clearTrace();
    // Dismissing the LED screen with the light still on sets full brightness again when the screen
    // light reappears.
    h.root()->dismiss(false);
    EXPECT_EQ(h.trace("brightness").back(), "1.000");
    // A zero-length wait lets the deferred screen-view report run.
    wait(0);
    EXPECT_EQ(h.trace("screen"), std::vector<std::string>{"ScreenViewController"});
}

TEST_F(ScreenViewControllerTest, AppearingWithTheLightOffKeepsTheBrightness) {
    launch("startup_mode=simple", "os=17.4 idiom=phone brightness=0.3");
    h.play("switch onOffSwitch off");
    h.play("tap backButton");
    wait(1);
    h.clearTrace();
    h.root()->dismiss(false);
    // Reappearing with the light off must not write any brightness.
    EXPECT_TRUE(h.trace("brightness").empty());
}

TEST_F(ScreenViewControllerTest, ColourSlidersRecolourStoreAndSwitchTheLightOn) {
    launch("startup_mode=color");
    h.play("tap settingsButton");
    h.play("slide settings.colorHueSlider 0.25");
    // Hue 0.25 at full saturation and brightness gives #80FF00, and the hue is stored under its
    // key.
    EXPECT_EQ(color(), "#80FF00");
    EXPECT_EQ(h.settings().floatForKey("colorMode-HueValue"), 0.25f);

    h.play("switch onOffSwitch off");
    h.clearTrace();
    h.play("slide settings.colorBrightnessSlider 0.5");
    EXPECT_TRUE(state().screenLightOn);
    // Brightness 0.5 halves each channel: 0x80 becomes 0x40 and 0xFF becomes about 0x80, giving
    // #408000. Moving the slider also switches the light on at full brightness.
    EXPECT_EQ(color(), "#408000");
    EXPECT_EQ(h.trace("brightness"), std::vector<std::string>{"1.000"});
}

TEST_F(ScreenViewControllerTest, ColourChangingSaturationRecoloursAllThreeViews) {
    launch("startup_mode=colorchanging");
    auto& s = screen();
    // Saturation 0 recolours all three colour-changing views white at once.
    s.didChooseSaturationValueForColorChangingMode(*s.screenSettingsViewController, 0.0f);
    EXPECT_EQ(s.view()->backgroundColor()->hex(), kWhite);
    EXPECT_EQ(s.secondColorChangingView.lock()->backgroundColor()->hex(), kWhite);
    EXPECT_EQ(s.thirdColorChangingView.lock()->backgroundColor()->hex(), kWhite);
    s.didChooseColor3ValueForColorChangingMode(*s.screenSettingsViewController, 0.0f);
    // A later hue change reuses the stored saturation 0, so it stays white while the new hue is
    // still stored.
    EXPECT_EQ(s.thirdColorChangingView.lock()->backgroundColor()->hex(), kWhite);  // saturation 0 now stored
    EXPECT_EQ(h.settings().floatForKey("colorChangingMode-Color3Value"), 0.0f);
}

TEST_F(ScreenViewControllerTest, TheSpeedSliderRestartsTheStrobeWhateverTheLightAndMode) {
    launch("startup_mode=color");
    h.play("switch onOffSwitch off");
    h.clearTrace();
    auto& s = screen();
    // The speed slider forces strobe mode and switches the light on, even from colour mode with
    // the light off.
    s.didChooseSpeedValueForStrobeMode(*s.screenSettingsViewController, 0.25f);
    EXPECT_TRUE(state().screenLightOn);
    EXPECT_EQ(s.activeLightMode, LightMode::strobe);
    ASSERT_NE(s.strobeTimer, nullptr);
    EXPECT_EQ(s.strobeTimer->timeInterval(), foundation::seconds(0.25));
    s.didChooseSpeedValueForStrobeMode(*s.screenSettingsViewController, 0.25f);
    // Three events are logged: the colour mode restarted by the switch-on, then one strobe start
    // for each slider call.
    EXPECT_EQ(h.trace("event").size(), 3u);  // colour restarted by the switch-on, then the strobe twice
}

// Only a damaged store holds an interval shorter than the settings slider offers: the strobe runs at the
// shortest it offers instead of as fast as a timer can fire.
TEST_F(ScreenViewControllerTest, AStoredStrobeIntervalBelowTheSlidersRunsAtItsShortest) {
    for (const char* stored : {"0", "-1", "0.001", "nan"}) {
        SCOPED_TRACE(stored);
        AppHarness fresh;
        fresh.play("device os=17.4 idiom=phone");
        fresh.play(std::string("settings startup_mode=stroboscope stroboscopeMode-SpeedValue=") + stored);
        fresh.play("launch");
        auto& s = dynamic_cast<ScreenViewController&>(*fresh.root());
        ASSERT_NE(s.strobeTimer, nullptr);
        // Zero, negative, tiny and NaN stored values all run at 0.02 s, the slider's shortest,
        // compared as single precision.
        EXPECT_EQ(s.strobeTimer->timeInterval(), foundation::seconds(0.02f));
    }
}

}  // namespace

/*
 * Drives the LED screen through the harness's scripted taps, presses, waits and notifications.
 * Each test checks the outcome in the torch, the shared LEDScreenState, the settings store and the
 * traced lines of each kind (event, haptic, torch, alert, miss, activity). The cases cover how the
 * start-up mode and the mode buttons set the mode, the strobe controls and the outline's angle,
 * and how the power button lights the torch in steady and tap-to-light use. They also cover which
 * notifications and appearances may light it, and how the bars, the lock view, the seizure
 * warning, the buttons and the screen's lifetime behave.
 */
#include "LEDViewControllerFixture.h"

#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace {

// One start-up value: the stored startup_mode, the mode it should load, the strobe speed control's
// alpha, the outline's angle in degrees and the view_item name logged.
struct StartupCase {
    const char* startupMode;
    LightMode mode;
    double strobeControlAlpha;
    double outlineDegrees;
    const char* item;
};

class LEDStartupModeTest : public LEDScreenTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(LEDStartupModeTest, ViewLoadStartsTheModeThatStartupModeNames) {
    const auto& c = GetParam();
    // The steps of launch() are played by hand here because launch() clears the trace after its
    // wait, which would lose the view_item event logged at view load.
    h.play("device os=17.4 camera=torch camera-access=authorized");
    h.play(std::string("settings start_with_lights_on=false showSeizureWarning-LED=false startup_mode=") + c.startupMode);
    h.play("launch");
    // Screen-light start-up values put the screen light in front; its button leads to the LED screen.
    if (!std::dynamic_pointer_cast<LEDViewController>(h.root())) {
        // Clearing before the back tap keeps only the view_item events that the LED screen logs as
        // it comes up.
        h.clearTrace();
        h.play("tap backButton");
    }

    EXPECT_EQ(state().ledMode, c.mode);
    EXPECT_EQ(led().strobeSpeedControl.lock()->alpha(), c.strobeControlAlpha);
    EXPECT_NEAR(degrees(led().powerButtonOutline.lock()->transform().rotation), c.outlineDegrees, 1e-9);
    std::vector<std::string> modeEvents;
    for (const auto& e : h.trace("event"))
        if (e.starts_with("view_item")) modeEvents.push_back(e);
    EXPECT_EQ(modeEvents, std::vector<std::string>{std::string("view_item item_name=") + c.item});
    // With start_with_lights_on=false and the seizure warning silenced, no start-up mode lights
    // the torch on its own.
    EXPECT_FALSE(torchLit());
}

// Values that name no LED mode, such as auto and color, fall back to simple LED.
INSTANTIATE_TEST_SUITE_P(, LEDStartupModeTest,
                         ::testing::Values(StartupCase{"stroboscope-led", LightMode::strobeLED, 1, 0, "led-strobe"},
                                           StartupCase{"sos-led", LightMode::sosLED, 0, -25, "led-sos"},
                                           StartupCase{"simple-led", LightMode::simpleLED, 0, 25, "led-simple"},
                                           StartupCase{"auto", LightMode::simpleLED, 0, 25, "led-simple"},
                                           StartupCase{"color", LightMode::simpleLED, 0, 25, "led-simple"}));

TEST_F(LEDScreenTest, AModeButtonWhileLitPutsTheLightOutAndTurnsTheOutlineIn02Seconds) {
    launch("camera=torch camera-access=authorized", "start_with_lights_on=false showSeizureWarning-LED=false");
    h.play("tap powerButton");
    ASSERT_TRUE(torchLit());

    // Switching mode while lit puts the light out before the new mode is taken. The outline's turn
    // is animated here, unlike the turn a notification makes.
    h.play("tap selectStrobeModeButton");

    EXPECT_FALSE(torchLit());
    EXPECT_FALSE(powerSelected());
    EXPECT_FALSE(state().ledLightOn);
    EXPECT_EQ(state().ledMode, LightMode::strobeLED);
    const auto* turn = led().powerButtonOutline.lock()->transition("transform");
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->end - turn->begin, foundation::seconds(0.2));
    EXPECT_EQ(led().strobeSpeedControl.lock()->alpha(), 1);
    EXPECT_TRUE(traced("haptic", "selection"));
    EXPECT_TRUE(traced("event", "view_item item_name=led-strobe"));

    // The strobe speed control is shown only in strobe mode, and this second switch leaves the
    // torch dark.
    h.play("tap selectSOSModeButton");
    EXPECT_EQ(led().strobeSpeedControl.lock()->alpha(), 0);
    EXPECT_FALSE(torchLit());
}

struct OutlineCase {
    bool rightToLeft;
    const char* modeButton;
    double degrees;
};

class LEDOutlineTest : public LEDScreenTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(LEDOutlineTest, OutlineAngleFollowsModeAndLayoutDirection) {
    const auto& c = GetParam();
    launch(std::string("camera=torch camera-access=authorized rtl=") + (c.rightToLeft ? "on" : "off"),
           "start_with_lights_on=false showSeizureWarning-LED=false");
    h.play(std::string("tap ") + c.modeButton);
    EXPECT_NEAR(degrees(led().powerButtonOutline.lock()->transform().rotation), c.degrees, 1e-9);
}

// In a right-to-left layout the simple and SOS angles swap sign, while the strobe angle stays 0.
INSTANTIATE_TEST_SUITE_P(
    , LEDOutlineTest,
    ::testing::Values(OutlineCase{false, "selectSimpleModeButton", 25}, OutlineCase{false, "selectStrobeModeButton", 0},
                      OutlineCase{false, "selectSOSModeButton", -25}, OutlineCase{true, "selectSimpleModeButton", -25},
                      OutlineCase{true, "selectStrobeModeButton", 0}, OutlineCase{true, "selectSOSModeButton", 25}));

TEST_F(LEDScreenTest, EachReleaseOfThePowerButtonTogglesTheSteadyLight) {
    launch();
    h.play("tap powerButton");
    EXPECT_TRUE(torchLit());
    EXPECT_TRUE(powerSelected());
    EXPECT_TRUE(state().ledLightOn);
    h.play("tap powerButton");
    EXPECT_FALSE(torchLit());
    EXPECT_FALSE(powerSelected());
    // Each tap gives one medium impact haptic, so two taps leave two.
    EXPECT_EQ(h.trace("haptic"), (std::vector<std::string>{"impact medium", "impact medium"}));
}

// The touch ends by lifting the finger or by the system taking it away (a call comes in, say): both put
// the torch out.
TEST_F(LEDScreenTest, TapToLightLightsOnTouchDownAndPutsOutWhenTheTouchEnds) {
    launch("camera=torch camera-access=authorized", "start_with_lights_on=false led_taptolight=true");
    // Both ends run on the same launch, so the cancel round also shows that the release round left
    // nothing lit. The 2 s wait shows that the torch stays lit for as long as the touch is held.
    for (const char* end : {"release", "cancel"}) {
        h.play("press powerButton");
        EXPECT_TRUE(torchLit()) << end;
        EXPECT_TRUE(powerSelected());
        h.play("wait 2");
        h.play(std::string(end) + " powerButton");
        EXPECT_FALSE(torchLit()) << end;
        EXPECT_FALSE(powerSelected());
    }
}

// Whatever phase the strobe is in, the release after a touch-down stops it.
class LEDTapToLightStrobeTest : public LEDScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LEDTapToLightStrobeTest, ReleaseStopsTheStrobeInEitherPhase) {
    launch("camera=torch camera-access=authorized",
           "start_with_lights_on=false led_taptolight=true showSeizureWarning-LED=false startup_mode=stroboscope-led");
    // With tap-to-light on in strobe mode, the press itself starts the strobe timer.
    h.play("press powerButton");
    ASSERT_NE(led().strobeLEDTimer, nullptr);
    h.play(std::string("wait ") + GetParam());
    h.play("release powerButton");
    EXPECT_EQ(led().strobeLEDTimer, nullptr);
    EXPECT_FALSE(torchLit());
    EXPECT_FALSE(powerSelected());
    // A further second without torch lines shows that no tick of the stopped timer is still due.
    h.clearTrace();
    h.play("wait 1");
    EXPECT_TRUE(h.trace("torch").empty());
}

// Step 5 flashes every 0.1 s: lit after 0.1 s, dark after 0.2 s.
INSTANTIATE_TEST_SUITE_P(, LEDTapToLightStrobeTest, ::testing::Values("0.15", "0.25"));

TEST_F(LEDScreenTest, SwitchingOnWhileTheStrobeRunsStopsIt) {
    launch("camera=torch camera-access=authorized",
           "start_with_lights_on=false showSeizureWarning-LED=false startup_mode=stroboscope-led");
    h.play("tap powerButton");
    // 0.15 s falls in the lit half of the first 0.2 s period at step 5.
    h.play("wait 0.15");
    ASSERT_TRUE(torchLit());

    // Called directly with true while the strobe holds the light counted as on. The expectations
    // show that this stops the strobe and leaves everything off.
    led().toggleLight(true);

    EXPECT_EQ(led().strobeLEDTimer, nullptr);
    EXPECT_FALSE(torchLit());
    EXPECT_FALSE(state().ledLightOn);
    EXPECT_FALSE(powerSelected());
}

// Notification handlers: the mode always starts; the light only when tap-to-light is off and, while
// the screen is away, only when the coming appearance will not decide.
struct NotificationCase {
    bool tapToLight;
    bool startWithLightsOn;
    bool screenVisible;
    // Whether the strobe timer should run, and with it whether the light counts as on and the
    // power button is selected.
    bool strobeRuns;
};

class LEDNotificationTest : public LEDScreenTest, public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(LEDNotificationTest, InitStrobeLEDModeRunsTheStrobeUnderItsConditions) {
    const auto& c = GetParam();
    launch("camera=torch camera-access=authorized", std::string("showSeizureWarning-LED=false led_taptolight=") +
                                                        (c.tapToLight ? "true" : "false") +
                                                        " start_with_lights_on=" + (c.startWithLightsOn ? "true" : "false"));
    // Presenting the screen light takes the LED screen off screen, and the 1 s wait lets the
    // presentation finish before visibility is checked.
    if (!c.screenVisible) tapLabelled("Screen light");
    h.play("wait 1");
    ASSERT_EQ(state().ledViewVisible, c.screenVisible);

    post("initStrobeLEDMode");

    EXPECT_EQ(state().ledMode, LightMode::strobeLED);
    EXPECT_EQ(led().strobeLEDTimer != nullptr, c.strobeRuns);
    EXPECT_EQ(state().ledLightOn, c.strobeRuns);
    EXPECT_EQ(powerSelected(), c.strobeRuns);
    const auto* turn = led().powerButtonOutline.lock()->transition("transform");
    EXPECT_TRUE(!turn || turn->end == turn->begin) << "a notification turns the outline without animation";
}

// Tap-to-light keeps the strobe dark even on screen. With the screen away,
// start_with_lights_on=true leaves the start to the coming appearance, while false lets the
// notification start it.
INSTANTIATE_TEST_SUITE_P(, LEDNotificationTest,
                         ::testing::Values(NotificationCase{false, false, true, true}, NotificationCase{false, true, true, true},
                                           NotificationCase{true, false, true, false},
                                           NotificationCase{false, true, false, false},
                                           NotificationCase{false, false, false, true}));

TEST_F(LEDScreenTest, AllLEDLightOffPutsEverythingOut) {
    launch("camera=torch camera-access=authorized", "start_with_lights_on=false startup_mode=sos-led");
    h.play("tap powerButton");
    // By 0.4 s the SOS is in step 1, a lit step that runs from 0.3 to 0.6 s.
    h.play("wait 0.4");
    ASSERT_TRUE(torchLit());

    post("allLEDLightOff");

    EXPECT_FALSE(torchLit());
    EXPECT_EQ(led().sosLEDTimer, nullptr);
    EXPECT_FALSE(state().ledLightOn);
    EXPECT_FALSE(powerSelected());
    h.clearTrace();
    // 9 s is longer than a whole SOS cycle of 27 steps of 0.3 s (8.1 s), so a timer still running
    // would have logged a torch line.
    h.play("wait 9");
    EXPECT_TRUE(h.trace("torch").empty());
}

TEST_F(LEDScreenTest, LeavingTheScreenWhileStrobingStopsEverything) {
    launch("camera=torch camera-access=authorized",
           "start_with_lights_on=false showSeizureWarning-LED=false startup_mode=stroboscope-led");
    h.play("tap powerButton");
    h.play("wait 0.15");
    // The screen is held before the tap because, once the screen light is presented, led() would
    // look at that screen, which is not an LED screen.
    auto screen = std::dynamic_pointer_cast<LEDViewController>(h.root());

    tapLabelled("Screen light");

    EXPECT_FALSE(torchLit());
    EXPECT_EQ(screen->strobeLEDTimer, nullptr);
    EXPECT_FALSE(screen->powerButton.lock()->isSelected());
    EXPECT_FALSE(state().ledViewVisible);
    h.clearTrace();
    h.play("wait 2");
    EXPECT_TRUE(h.trace("torch").empty());
}

// Will-appear: only "start_with_lights_on" without tap-to-light and without a pending screen-mode
// launch lights the torch; the pending flag is consumed either way.
struct AppearanceCase {
    bool startWithLightsOn;
    bool tapToLight;
    bool screenModeLaunch;
    bool lit;
};

class LEDAppearanceTest : public LEDScreenTest, public ::testing::WithParamInterface<AppearanceCase> {};

TEST_P(LEDAppearanceTest, WillAppearLightsOnlyWhenNothingSpeaksAgainstIt) {
    const auto& c = GetParam();
    launch();
    h.settings().setBool("start_with_lights_on", c.startWithLightsOn);
    h.settings().setBool("led_taptolight", c.tapToLight);
    h.delegate().setStartScreenModeViaURL(c.screenModeLaunch);
    // Forcing the light to count as on shows that will-appear sets the flag again in every case,
    // not only when it lights.
    state().ledLightOn = true;

    led().viewWillAppear(false);

    EXPECT_EQ(torchLit(), c.lit);
    EXPECT_EQ(state().ledLightOn, c.lit);
    EXPECT_FALSE(h.delegate().startScreenModeViaURL());
    EXPECT_TRUE(state().ledViewVisible);
}

INSTANTIATE_TEST_SUITE_P(, LEDAppearanceTest,
                         ::testing::Values(AppearanceCase{true, false, false, true}, AppearanceCase{true, false, true, false},
                                           AppearanceCase{true, true, false, false}, AppearanceCase{true, true, true, false},
                                           AppearanceCase{false, false, false, false}, AppearanceCase{false, false, true, false},
                                           AppearanceCase{false, true, false, false}, AppearanceCase{false, true, true, false}));

TEST_F(LEDScreenTest, AScreenModeLaunchSkipsTheFirstSwitchOnOnly) {
    h.play("device os=17.4 camera=torch camera-access=authorized");
    h.play("settings start_with_lights_on=true startup_mode=auto");
    // The URL launch sets the pending screen-mode flag. The first appearance of the LED screen
    // therefore lights nothing, even with start_with_lights_on=true, and uses up the flag.
    h.play("launch url=torchlet://simple");
    h.play("wait 1");
    EXPECT_TRUE(h.trace("torch").empty());
    EXPECT_FALSE(h.delegate().startScreenModeViaURL());

    // The back tap brings the LED screen up again with the flag gone, so this appearance lights
    // the torch.
    h.play("tap backButton");
    h.play("wait 1");
    EXPECT_TRUE(torchLit());
}

struct SeizureCase {
    const char* answer;
    bool warnsAgain;
};

class LEDSeizureWarningTest : public LEDScreenTest, public ::testing::WithParamInterface<SeizureCase> {};

TEST_P(LEDSeizureWarningTest, TheAnswerDecidesWhetherLaterStrobeStartsWarn) {
    const auto& c = GetParam();
    // The plain launch leaves the seizure warning on. The first strobe selection therefore shows
    // one alert, and the torch stays dark while the alert waits for an answer.
    launch();
    h.play("tap selectStrobeModeButton");
    h.play("wait 0.5");
    ASSERT_EQ(h.trace("alert").size(), 1u);
    EXPECT_FALSE(torchLit());

    h.play(std::string("answer ") + c.answer);
    h.play("wait 0.5");
    // "Don't Show Again" clears showSeizureWarning-LED and "OK" keeps it, so the next strobe
    // selection warns again only after "OK".
    EXPECT_EQ(h.settings().boolForKey("showSeizureWarning-LED"), c.warnsAgain);
    // Neither answer starts the strobe.
    EXPECT_EQ(led().strobeLEDTimer, nullptr);

    h.clearTrace();
    h.play("tap selectSimpleModeButton");
    // Leaving strobe mode and coming back makes a second strobe start that the stored answer
    // governs.
    h.play("tap selectStrobeModeButton");
    h.play("wait 0.5");
    EXPECT_EQ(h.trace("alert").size(), c.warnsAgain ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(, LEDSeizureWarningTest,
                         ::testing::Values(SeizureCase{"Don't Show Again", false}, SeizureCase{"OK", true}));

TEST_F(LEDScreenTest, TheLockViewCoversTheControlsUntilUnlocked) {
    launch();
    h.play("tap lockButton");
    EXPECT_FALSE(led().lockScreenView.lock()->isHidden());
    EXPECT_EQ(led().lockButton.lock()->backgroundImage(ui::ControlState::normal)->name(), "lockButtonClosed");
    EXPECT_EQ(h.trace("haptic"), std::vector<std::string>{"selection"});
    EXPECT_EQ(h.trace("event"), std::vector<std::string>{"Toggle_Lock_Screen"});

    // With the lock view shown, the tap never reaches the power button: the harness traces it as a
    // miss and the torch stays dark.
    h.play("tap powerButton");
    EXPECT_EQ(h.trace("miss"), std::vector<std::string>{"powerButton"});
    EXPECT_FALSE(torchLit());

    h.play("tap lockButton");
    EXPECT_TRUE(led().lockScreenView.lock()->isHidden());
    EXPECT_EQ(led().lockButton.lock()->backgroundImage(ui::ControlState::normal)->name(), "lockButtonOpen");
}

TEST_F(LEDScreenTest, TheBrightnessButtonsSwapTheBars) {
    launch();
    auto bar = led().brightnessBarView.lock();
    auto menu = led().menuBarView.lock();

    h.play("tap brightnessSettingsButton");
    // The bar fades in over 0.2 s on an ease-out curve. The menu bar drops to alpha 0 at once but
    // is hidden only when the fade ends.
    const auto* fade = bar->transition("alpha");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->end - fade->begin, foundation::seconds(0.2));
    EXPECT_EQ(fade->options, ui::animationCurveEaseOut);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->alpha(), 1);
    EXPECT_EQ(menu->alpha(), 0);
    EXPECT_FALSE(menu->isHidden());
    // Both brightness buttons turn by -45 degrees while the bar is open, and closing returns the
    // close button to the identity transform.
    EXPECT_NEAR(degrees(led().brightnessSettingsButton.lock()->transform().rotation), -45, 1e-9);
    EXPECT_NEAR(degrees(led().brightnessCloseButton.lock()->transform().rotation), -45, 1e-9);
    h.play("wait 0.2");
    EXPECT_TRUE(menu->isHidden());

    h.play("tap brightnessCloseButton");
    EXPECT_FALSE(menu->isHidden());
    EXPECT_EQ(menu->alpha(), 1);
    EXPECT_EQ(bar->alpha(), 0);
    EXPECT_TRUE(led().brightnessCloseButton.lock()->transform().isIdentity());
    h.play("wait 0.2");
    EXPECT_TRUE(bar->isHidden());
}

// A swap's ending hides the bar it swapped away only while no later swap has begun, and a bar that is
// fading out already counts as closed: swapping back during the fade keeps the later swap, either way.
TEST_F(LEDScreenTest, ASwapBackDuringTheFadeKeepsTheLaterSwap) {
    launch();
    auto bar = led().brightnessBarView.lock();
    auto menu = led().menuBarView.lock();
    auto expectBarOpen = [&](bool open) {
        EXPECT_EQ(bar->isHidden(), !open);
        EXPECT_EQ(bar->alpha(), open ? 1 : 0);
        EXPECT_EQ(menu->isHidden(), open);
        EXPECT_EQ(menu->alpha(), open ? 0 : 1);
    };
    // Every gap is shorter than the 0.2 s fade, so each second tap lands while the first swap is
    // still running. The 0.5 s waits let all fades end before the state is checked.
    for (const char* gap : {"0", "0.1", "0.19"}) {
        SCOPED_TRACE(gap);
        h.play("tap brightnessSettingsButton");
        h.play(std::string("wait ") + gap);
        h.play("tap brightnessCloseButton");
        h.play("wait 0.5");
        expectBarOpen(false);

        h.play("tap brightnessSettingsButton");
        h.play("wait 0.5");
        h.play("tap brightnessCloseButton");
        h.play(std::string("wait ") + gap);
        h.play("tap brightnessSettingsButton");
        h.play("wait 0.5");
        expectBarOpen(true);
        h.play("tap brightnessCloseButton");
        h.play("wait 0.5");
    }
    // No tap in the loop was traced as a miss.
    EXPECT_TRUE(h.trace("miss").empty());
}

// The running strobe holds the screen, but leaving the screen stops it, so nothing keeps a screen
// that has gone away, nor lights the torch for it.
TEST_F(LEDScreenTest, AnLEDScreenThatGoesAwayWhileStrobingIsReleased) {
    // Below system 14, so that no tracking prompt at the LED screen's appearance stops the strobe.
    launch("camera=torch camera-access=authorized os=13.7",
           "start_with_lights_on=false showSeizureWarning-LED=false startup_mode=simple");
    // The URL presents an LED screen in strobe mode over the screen light. Only a weak reference
    // is kept, so that the screen's release can be seen.
    h.play("open torchlet://stroboscope-led");
    h.play("wait 1");
    ASSERT_NE(std::dynamic_pointer_cast<LEDViewController>(h.presented()), nullptr);
    std::weak_ptr<LEDViewController> screen = std::dynamic_pointer_cast<LEDViewController>(h.presented());
    ASSERT_NE(screen.lock()->strobeLEDTimer, nullptr);

    tapLabelled("Screen light");
    h.play("wait 1");
    // The trace is cleared one second after the dismissal, so the next second's lines show whether
    // anything still drives the torch.
    h.clearTrace();
    h.play("wait 1");

    EXPECT_TRUE(screen.expired());
    EXPECT_FALSE(torchLit());
    EXPECT_TRUE(h.trace("torch").empty());
    // allLEDLightOff and initStrobeLEDMode are the notifications the screen reacts to in the tests
    // above, so these posts probe whether its registration went away with it.
    post("allLEDLightOff");
    post("initStrobeLEDMode");
    EXPECT_TRUE(h.trace("torch").empty()) << "the observers ended with the screen";
}

TEST_F(LEDScreenTest, TheSettingsButtonLogsThenOpensTheSettingsPage) {
    launch();
    tapLabelled("Settings");
    h.play("wait 0");  // the system opens it once the turn is over
    std::vector<std::string> lines;
    // Trace lines start with a time stamp and a space. The stamp is cut off and only event and
    // open lines are kept, so that the order of logging and opening can be compared.
    for (const auto& line : h.traceLines())
        if (line.find(" event ") != std::string::npos || line.find(" open ") != std::string::npos)
            lines.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(lines, (std::vector<std::string>{"event Open_System_Preferences from_mode=LED", "open app-settings:"}));
}

TEST_F(LEDScreenTest, TheScreenLightButtonPresentsTheScreenLight) {
    launch();
    tapLabelled("Screen light");
    ASSERT_NE(h.presented(), nullptr);
    // The presented screen is identified by the name the class registry holds for it.
    EXPECT_EQ(ui::Registry::shared().classOf(*h.presented())->name, "ScreenViewController");
}

TEST_F(LEDScreenTest, TheScreenLightButtonDismissesAnLEDScreenShownOverTheScreenLight) {
    launch("camera=torch camera-access=authorized", "start_with_lights_on=false startup_mode=simple");
    // With startup_mode=simple the screen light is in front, and this URL presents an LED screen
    // on top of it.
    h.play("open torchlet://simple-led");
    h.play("wait 1");
    ASSERT_NE(h.presented(), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<LEDViewController>(h.presented()), nullptr);

    // On an LED screen that is itself presented, the same button dismisses it rather than
    // presenting another screen light.
    tapLabelled("Screen light");
    h.play("wait 1");
    EXPECT_EQ(h.presented(), nullptr);
}

struct DonationCase {
    const char* os;
    bool donates;
};

class LEDDonationTest : public LEDScreenTest, public ::testing::WithParamInterface<DonationCase> {};

TEST_P(LEDDonationTest, ModeStartsDonateBelowSystem16Only) {
    const auto& c = GetParam();
    // The device line is played by hand to vary the system version, which launch() fixes at 17.4.
    h.play(std::string("device camera=torch camera-access=authorized os=") + c.os);
    h.play("settings start_with_lights_on=false");
    h.play("launch");
    h.play("wait 0.5");
    h.clearTrace();
    h.play("tap selectSOSModeButton");
    const auto activities = h.trace("activity");
    if (c.donates) {
        ASSERT_EQ(activities.size(), 1u);
        // Only the start of the line, the identifier followed by a space, is compared.
        EXPECT_TRUE(activities[0].starts_with("com.quorvane.torchlet.openSOS.LED "));
    } else {
        EXPECT_TRUE(activities.empty());
    }
}

// 15.7 donates and 16.0 does not, which places the cut-off at version 16.
INSTANTIATE_TEST_SUITE_P(, LEDDonationTest, ::testing::Values(DonationCase{"15.7", true}, DonationCase{"16.0", false}));

}  // namespace

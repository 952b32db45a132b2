/*
 * Tests the LED screen's alert banner through the LEDScreenTest fixture: launch sets up the
 * simulated device and settings, h.play drives taps and waits, and led() exposes the controller's
 * banner outlets. banner() reduces the banner to "hidden" or its icon's image name, which tells
 * the no-camera banner ("cameraAccessGraphic") from the no-LED banner ("noLEDIcon"). The banner's
 * position is read through its top constraint, 40 at rest and 74 when shown, and its fades last
 * 0.3 s in and 0.1 s out. Other tests cover when the camera and tracking prompts appear, and how
 * resigning active puts the light out.
 */
#include "LEDViewControllerFixture.h"

#include "av/CameraProfile.h"
#include "foundation/Bundle.h"
#include "tracking/TrackingProfile.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutConstraint.h"
#include "ui/VisualEffectView.h"

namespace {

class LEDBannerTest : public LEDScreenTest {
protected:
    // The hidden check comes first, so a hidden banner reports "hidden" whatever icon it still
    // holds.
    std::string banner() {
        auto view = led().alertBannerView.lock();
        if (view->isHidden()) return "hidden";
        return led().alertBannerIcon.lock()->image()->name();
    }
    // The constant of the banner's top constraint: 40 at rest and 74 while shown, as the tests
    // below expect.
    double top() { return led().alertBannerTopPosition.lock()->constant(); }
    // Expected texts are resolved through the main bundle, so the assertions follow the bundle's
    // strings rather than fixed wording.
    static std::string localized(const std::string& key) { return foundation::Bundle::main().localizedString(key, ""); }
};

// Without camera access every path that switches the light shows the no-camera banner and leaves the
// power button as it was: a control, a notification, or leaving the screen.
class LEDCameraDeniedTest : public LEDBannerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LEDCameraDeniedTest, EverySwitchPathShowsTheNoCameraBanner) {
    // Below system 14: no tracking prompt, whose resigning would show the banner before any switch.
    launch("camera=torch camera-access=denied os=13.7", "start_with_lights_on=false showSeizureWarning-LED=false");
    ASSERT_EQ(banner(), "hidden") << "a refusal from earlier shows nothing at appearance";
    ASSERT_TRUE(state().ledAvailable);
    // The button is selected beforehand so the test can see that no path changes it.
    led().powerButton.lock()->setSelected(true);

    const std::string path = GetParam();
    // Two paths are notifications posted by name, the screen-light switch is tapped by its label,
    // and the rest are taps on the named controls.
    if (path == "allLEDLightOff" || path == "initStrobeLEDMode") post(path.c_str());
    else if (path == "Screen light") tapLabelled(path);
    else h.play("tap " + path);

    EXPECT_EQ(banner(), "cameraAccessGraphic");
    EXPECT_TRUE(powerSelected());
    EXPECT_FALSE(torchLit());
    // Neither the strobe timer nor the SOS timer was started.
    EXPECT_EQ(led().strobeLEDTimer, nullptr);
    EXPECT_EQ(led().sosLEDTimer, nullptr);
}

INSTANTIATE_TEST_SUITE_P(, LEDCameraDeniedTest,
                         ::testing::Values("powerButton", "selectSimpleModeButton", "selectStrobeModeButton",
                                           "selectSOSModeButton", "allLEDLightOff", "initStrobeLEDMode", "Screen light"));

TEST_F(LEDBannerTest, TheNoCameraBannerIsFilledAndSlidesInOver03Seconds) {
    // Restricted access gets the same banner as denied access.
    launch("camera=torch camera-access=restricted");
    h.play("tap powerButton");

    auto view = led().alertBannerView.lock();
    EXPECT_EQ(led().alertBannerTitle.lock()->text(), localized("noCameraAccess.Alert.Title"));
    EXPECT_EQ(led().alertBannerText.lock()->text(), localized("noCameraAccess.Alert.Message"));
    EXPECT_EQ(led().alertBannerCancelButton.lock()->title(ui::ControlState::normal), localized("noCameraAccess.Alert.Cancel"));
    EXPECT_EQ(led().alertBannerPrimaryButton.lock()->title(ui::ControlState::normal), localized("noCameraAccess.Alert.Settings"));
    // The no-camera banner has a bottom margin of 60. The short no-LED banner below uses 16.
    EXPECT_EQ(led().alertBannerTextBottomMargin.lock()->constant(), 60);
    EXPECT_EQ(top(), 74);
    EXPECT_EQ(view->alpha(), 1);
    // transition("alpha") is the recorded animation of alpha. Its span is the fade-in time.
    const auto* fade = view->transition("alpha");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->end - fade->begin, foundation::seconds(0.3));
}

TEST_F(LEDBannerTest, TheCancelButtonFadesTheBannerOutIn01Seconds) {
    launch("camera=torch camera-access=denied");
    h.play("tap powerButton");
    h.play("wait 0.5");

    h.play("tap alertBannerCancelButton");
    auto view = led().alertBannerView.lock();
    // Alpha drops to 0 at once, but the view is hidden and moved back to 40 only after the 0.1 s
    // fade ends.
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(view->transition("alpha")->end - view->transition("alpha")->begin, foundation::seconds(0.1));
    h.play("wait 0.1");
    EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(top(), 40);
    // Cancel opens nothing.
    EXPECT_TRUE(h.trace("open").empty());
}

// The app then leaves for the settings page: resigning puts the light out, which without camera access
// shows the banner again for when the person comes back.
TEST_F(LEDBannerTest, TheSettingsButtonOfTheBannerHidesItAndOpensTheSettingsPageWithoutAnEvent) {
    launch("camera=torch camera-access=denied");
    h.play("tap powerButton");
    h.play("wait 0.5");
    h.clearTrace();

    // The primary action is called directly rather than by a tap.
    led().primaryAlertBannerAction();
    EXPECT_EQ(led().alertBannerView.lock()->alpha(), 0);
    h.play("wait 0.1");
    // The settings page opens after the fade, and no event is traced.
    EXPECT_EQ(h.trace("open"), std::vector<std::string>{"app-settings:"});
    EXPECT_TRUE(h.trace("event").empty());
    EXPECT_EQ(ui::Application::shared().applicationState(), ui::ApplicationState::background);
    EXPECT_EQ(banner(), "cameraAccessGraphic");
}

TEST_F(LEDBannerTest, RefusingTheCameraPromptShowsTheNoCameraBanner) {
    // Starting with the lights on raises the camera prompt at launch. Denying it shows the banner
    // and leaves the torch dark.
    launch("camera=torch camera-access=not-determined camera-answer=deny", "start_with_lights_on=true");
    EXPECT_EQ(banner(), "cameraAccessGraphic");
    EXPECT_FALSE(torchLit());
}

TEST_F(LEDBannerTest, GrantingTheCameraPromptHidesTheBannerAndLeavesTheLightOff) {
    // Even with start_with_lights_on, a granted prompt leaves the light off and the power button
    // unselected.
    launch("camera=torch camera-access=not-determined camera-answer=grant", "start_with_lights_on=true");
    EXPECT_EQ(banner(), "hidden");
    EXPECT_FALSE(torchLit());
    EXPECT_FALSE(powerSelected());
}

class LEDNoLEDTest : public LEDBannerTest, public ::testing::WithParamInterface<const char*> {};

// The parameter names a camera with no torch. Camera access stays notDetermined because it is
// never asked for.
TEST_P(LEDNoLEDTest, EveryAppearanceShowsTheNoLEDBannerAndTheControlsStayHarmless) {
    // "auto" would put the screen light first on such a phone.
    launch(std::string("camera=") + GetParam() + " camera-access=not-determined camera-answer=deny",
           "start_with_lights_on=false startup_mode=simple-led");
    EXPECT_EQ(banner(), "noLEDIcon");
    EXPECT_EQ(led().alertBannerTextBottomMargin.lock()->constant(), 16);
    EXPECT_EQ(led().alertBannerTitle.lock()->text(), localized("noFlash.Alert.Title"));
    EXPECT_EQ(h.device.profile().part<av::CameraProfile>().cameraAccess, av::AuthorizationStatus::notDetermined)
        << "no camera access is asked for";

    // On such a phone the power and SOS taps leave the same banner and trace no torch.
    h.play("tap powerButton");
    h.play("tap selectSOSModeButton");
    EXPECT_EQ(banner(), "noLEDIcon") << "toggleLight brings no banner of its own";
    EXPECT_TRUE(h.trace("torch").empty());

    h.play("tap alertBannerCancelButton");
    // The short banner has no buttons, so the tap lands in the "miss" trace, and hideAlertBanner
    // is called directly instead.
    EXPECT_EQ(h.trace("miss"), std::vector<std::string>{"alertBannerCancelButton"}) << "the short banner shows no buttons";
    led().hideAlertBanner();
    h.play("wait 0.1");
    ASSERT_EQ(banner(), "hidden");
    // Opening the screen light and coming back makes the LED screen appear again, which shows the
    // banner again.
    tapLabelled("Screen light");
    h.play("wait 1");
    h.play("tap backButton");
    h.play("wait 1");
    EXPECT_EQ(banner(), "noLEDIcon");
}

INSTANTIATE_TEST_SUITE_P(, LEDNoLEDTest, ::testing::Values("none", "no-torch"));

// The hide's ending puts the banner back to rest, but not once it has been shown again since.
TEST_F(LEDBannerTest, ABannerShownAgainDuringTheHideStaysShown) {
    launch("camera=torch camera-access=denied");
    // Each gap falls within the 0.1 s hide fade. A banner shown again before that fade ends must
    // keep alpha 1 and top 74, and a later cancel followed by 0.5 s still hides it.
    for (const char* gap : {"0", "0.05", "0.09"}) {
        SCOPED_TRACE(gap);
        h.play("tap powerButton");
        h.play("wait 0.5");
        ASSERT_EQ(banner(), "cameraAccessGraphic");
        h.play("tap alertBannerCancelButton");
        h.play(std::string("wait ") + gap);
        h.play("tap powerButton");
        h.play("wait 0.5");
        EXPECT_EQ(banner(), "cameraAccessGraphic");
        EXPECT_EQ(led().alertBannerView.lock()->alpha(), 1);
        EXPECT_EQ(top(), 74);
        h.play("tap alertBannerCancelButton");
        h.play("wait 0.5");
        EXPECT_EQ(banner(), "hidden");
    }
}

TEST_F(LEDBannerTest, TheBannerRestsHiddenAfterViewLoad) {
    launch();
    auto view = led().alertBannerView.lock();
    EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(top(), 40);
    // At rest the banner has a corner radius of 10 and a blur of 12.
    EXPECT_EQ(view->layer().cornerRadius, 10);
    EXPECT_EQ(view->effect(), ui::BlurEffect{12});
}

// A system version paired with the tracking status expected after launch.
struct TrackingCase {
    const char* os;
    tracking::AuthorizationStatus after;
};

class LEDTrackingTest : public LEDBannerTest, public ::testing::WithParamInterface<TrackingCase> {};

// The device answers a tracking prompt with denied. On 14.0 the status becomes denied, while on
// 13.7 no prompt is shown and it stays notDetermined.
TEST_P(LEDTrackingTest, TheAppearanceAsksForTrackingFromSystem14) {
    h.play(std::string("device camera=torch camera-access=authorized tracking-answer=denied os=") + GetParam().os);
    h.play("settings start_with_lights_on=false");
    h.play("launch");
    h.play("wait 0.5");
    EXPECT_EQ(h.device.profile().part<tracking::TrackingProfile>().trackingAccess, GetParam().after);
}

// The prompt covers the app, which resigns active meanwhile: the torch lit at appearance goes out.
TEST_F(LEDBannerTest, TheTrackingPromptPutsOutTheTorchLitAtAppearance) {
    h.play("device os=17.4 camera=torch camera-access=authorized");
    h.play("settings start_with_lights_on=true");
    h.play("launch");
    auto torchAndPrompt = h.traceLines();
    // Only the torch and tracking lines are kept. They all fall at 0.000: the torch goes on at
    // 1.000, then off, then the tracking line is traced.
    std::erase_if(torchAndPrompt, [](const std::string& l) {
        return l.find(" torch ") == std::string::npos && l.find(" tracking ") == std::string::npos;
    });
    EXPECT_EQ(torchAndPrompt, (std::vector<std::string>{"0.000 torch on 1.000", "0.000 torch off", "0.000 tracking authorized"}));
    EXPECT_FALSE(torchLit());
}

INSTANTIATE_TEST_SUITE_P(, LEDTrackingTest,
                         ::testing::Values(TrackingCase{"14.0", tracking::AuthorizationStatus::denied},
                                           TrackingCase{"13.7", tracking::AuthorizationStatus::notDetermined}));

}  // namespace

#include "LEDViewControllerFixture.h"

#include "av/CameraProfile.h"

namespace {

// Another app is using the camera, so its configuration lock fails: the torch keeps its state, and the
// light's state, the power button and the timers stay true to it.
class LEDCameraBusyTest : public LEDScreenTest {
protected:
    void cameraBusy(bool busy) { h.app().system().profile.part<av::CameraProfile>().configurationLockFails = busy; }
    void expectDark() {
        EXPECT_FALSE(torchLit());
        EXPECT_FALSE(state().ledLightOn);
        EXPECT_FALSE(powerSelected());
        EXPECT_EQ(led().strobeLEDTimer, nullptr);
        EXPECT_EQ(led().sosLEDTimer, nullptr);
    }
    static constexpr const char* kRefused = "Error during lockForConfiguration: The camera is in use by another app.";
};

class LEDCameraBusySwitchOnTest : public LEDCameraBusyTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LEDCameraBusySwitchOnTest, NothingLightsAndNothingClaimsToBeLit) {
    launch("camera=torch camera-access=authorized", "start_with_lights_on=false showSeizureWarning-LED=false");
    cameraBusy(true);

    const std::string path = GetParam();
    if (path.starts_with("init")) post(path.c_str());
    else if (path == "start_with_lights_on") {
        h.play("settings start_with_lights_on=true");
        h.play("tap screenModeButton");
        h.play("wait 1");
        h.play("tap backButton");
    } else {
        h.play("tap " + path);
        h.play("tap powerButton");
    }
    h.play("wait 1");

    expectDark();
    EXPECT_EQ(h.trace("log").front(), kRefused);
    EXPECT_TRUE(h.trace("torch").empty());
}

INSTANTIATE_TEST_SUITE_P(, LEDCameraBusySwitchOnTest,
                         ::testing::Values("selectSimpleModeButton", "selectStrobeModeButton", "selectSOSModeButton",
                                           "initSimpleLEDMode", "initStrobeLEDMode", "initSOSLEDMode", "start_with_lights_on"));

// Where the lock starts failing while the torch is lit, the light stays on as the torch does, and the
// power button puts it out once the camera is free again; in the strobe too.
TEST_F(LEDCameraBusyTest, ALitTorchStaysLitAndIsPutOutOnceTheCameraIsFree) {
    for (const char* mode : {"selectSimpleModeButton", "selectStrobeModeButton"}) {
        SCOPED_TRACE(mode);
        launch("camera=torch camera-access=authorized", "start_with_lights_on=false showSeizureWarning-LED=false");
        h.play(std::string("tap ") + mode);
        h.play("tap powerButton");
        h.play("wait 0.15");  // the strobe's first step after a release is dark
        ASSERT_TRUE(torchLit());
        cameraBusy(true);

        h.play("wait 1");  // a strobe step that cannot switch stops the strobe
        h.play("tap powerButton");
        EXPECT_TRUE(torchLit());
        EXPECT_TRUE(state().ledLightOn);
        EXPECT_TRUE(powerSelected());
        EXPECT_EQ(led().strobeLEDTimer, nullptr);

        cameraBusy(false);
        h.play("tap powerButton");
        expectDark();
        h.play("quit");
    }
}

}  // namespace

/*
 * Checks FlashController against a simulated phone: TestProcess supplies the camera hardware
 * profile, the user defaults and a trace whose "torch" and "log" lines the tests compare. Each
 * test sets the hardware first and then builds a controller, because the torch check happens when
 * a controller is constructed. That finding is kept in process state (FlashControllerState), so a
 * later controller overwrites it for every earlier one, and a fresh process starts without it.
 * Several tests also check that configurationLockDepth is back to zero, meaning each configuration
 * lock taken was released.
 */
#include "FlashController.h"
#include "TestProcess.h"

#include "av/CameraProfile.h"
#include "av/CaptureDevice.h"
#include "av/CaptureSession.h"
#include "foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

using Camera = av::CameraProfile::Camera;
using Access = av::AuthorizationStatus;

struct FlashControllerTest : ::testing::Test {
    TestProcess phone;

    // A reference into the phone's profile: a change here takes effect for the next controller
    // constructed.
    av::CameraProfile& hardware() { return phone.profile.part<av::CameraProfile>(); }
    std::shared_ptr<av::CaptureDevice> camera() { return av::CaptureDevice::defaultDevice(av::MediaType::video); }
    // The level the controller reads from the defaults each time it switches the torch on.
    void storeLevel(float level) { phone.process.userDefaults().setFloat("LEDBrightnessLevel", level); }
    std::vector<std::string> torch() const { return phone.trace.linesOfKind("torch"); }
    std::vector<std::string> logs() const { return phone.trace.linesOfKind("log"); }
};

TEST_F(FlashControllerTest, SetUpFollowsTheHardware) {
    struct Case {
        const char* name;
        Camera camera;
        Access access;
        bool hasLED;
        bool running;
        std::size_t inputs;
    };
    // With a torch but refused access, the LED still counts as present and the session runs, but
    // no input is attached. Without a torch, the session neither runs nor gets an output.
    const Case cases[] = {
        {"torch", Camera::torch, Access::authorized, true, true, 1},
        {"torch, camera refused", Camera::torch, Access::denied, true, true, 0},
        {"camera without torch", Camera::noTorch, Access::authorized, false, false, 0},
        {"no camera", Camera::none, Access::authorized, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hardware().camera = c.camera;
        hardware().cameraAccess = c.access;
        FlashController flash;
        EXPECT_EQ(flash.checkLEDHardware(), c.hasLED);
        const auto& session = *flash.captureSession();
        EXPECT_EQ(session.isRunning(), c.running);
        // Without a torch the configuration block is left open and nothing is attached.
        EXPECT_EQ(session.isConfiguring(), !c.hasLED);
        EXPECT_EQ(session.inputs().size(), c.inputs);
        EXPECT_EQ(session.outputs().size(), c.hasLED ? 1u : 0u);
    }
}

// Building second on a torchless camera turns first's answer false, and building third with a
// torch turns second's answer true.
TEST_F(FlashControllerTest, TheLatestSetUpInTheProcessDecidesForEveryController) {
    FlashController first;
    ASSERT_TRUE(first.checkLEDHardware());
    hardware().camera = Camera::noTorch;
    FlashController second;
    EXPECT_FALSE(first.checkLEDHardware());
    hardware().camera = Camera::torch;
    FlashController third;
    EXPECT_TRUE(second.checkLEDHardware());
}

TEST_F(FlashControllerTest, TheFindingDoesNotOutliveTheProcess) {
    { FlashController flash; }
    // A second process on the same system has its own state, so hasLEDHardware reads false even
    // though the first process found a torch.
    foundation::Process next(phone.system, {});
    foundation::Process::Scope scope(next);
    EXPECT_FALSE(next.state<FlashControllerState>().hasLEDHardware);
}

TEST_F(FlashControllerTest, SwitchingOnAppliesTheStoredLevelAndOffOnlySwitchesOff) {
    FlashController flash;
    storeLevel(0.4f);
    flash.toggleLEDFlash(true);
    storeLevel(0.8f);
    flash.toggleLEDFlash(true);  // read afresh every time
    flash.toggleLEDFlash(false);
    // Levels are traced to three decimals, while switching off traces a bare "off".
    EXPECT_EQ(torch(), (std::vector<std::string>{"on 0.400", "on 0.800", "off"}));
    EXPECT_EQ(camera()->configurationLockDepth(), 0);
}

TEST_F(FlashControllerTest, TheModeGoesOnBeforeTheLevelIsApplied) {
    // The device allows at most 0.5 now: a refused 0.8 leaves the torch on at the mode's own level.
    hardware().maxTorchLevel = 0.5f;
    FlashController flash;
    storeLevel(0.8f);
    flash.toggleLEDFlash(true);
    EXPECT_EQ(torch(), std::vector<std::string>{"on 0.500"});
    // The one log line is the refusal of 0.8.
    EXPECT_EQ(logs().size(), 1u);
}

TEST_F(FlashControllerTest, SwitchingOffNeverAppliesTheLevel) {
    FlashController flash;
    storeLevel(1.0f);
    flash.toggleLEDFlash(true);
    storeLevel(2.0f);  // would be refused, with a log line, if it were applied
    flash.toggleLEDFlash(false);
    EXPECT_EQ(torch(), (std::vector<std::string>{"on 1.000", "off"}));
    EXPECT_TRUE(logs().empty());
}

TEST_F(FlashControllerTest, TheMaximumAvailableLevelFollowsWhatTheDeviceAllowsNow) {
    FlashController flash;
    // The stored maximum is resolved against the device's current limit at switch-on, so 0.7 is
    // traced and nothing is refused.
    storeLevel(av::kMaxAvailableTorchLevel);
    hardware().maxTorchLevel = 0.7f;
    flash.toggleLEDFlash(true);
    EXPECT_EQ(torch(), std::vector<std::string>{"on 0.700"});
    EXPECT_TRUE(logs().empty());
}

// 1.5 lies outside (0, 1]. The switch-on and the explicit setUpBrightnessLevel each try it, and
// each logs once.
TEST_F(FlashControllerTest, ARefusedLevelLogsOnceForEachCall) {
    FlashController flash;
    storeLevel(1.5f);
    flash.toggleLEDFlash(true);
    flash.setUpBrightnessLevel();
    EXPECT_EQ(logs(),
              (std::vector<std::string>{"Error during setTorchModeOnWithLevel: The torch level 1.500 is outside (0, 1].",
                                        "Error during setTorchModeOnWithLevel: The torch level 1.500 is outside (0, 1]."}));
    EXPECT_EQ(camera()->configurationLockDepth(), 0);
}

// With no stored value the level reads as 0, which the device refuses.
TEST_F(FlashControllerTest, NothingStoredMeansLevelZeroWhichTheDeviceRefuses) {
    FlashController flash;
    flash.setUpBrightnessLevel();
    EXPECT_EQ(logs(), std::vector<std::string>{"Error during setTorchModeOnWithLevel: The torch level 0.000 is outside (0, 1]."});
}

// For both kinds of torchless hardware no call reaches the torch or logs. The traces are checked
// after the loop, so they cover both kinds. camera() may be null for Camera::none, so the lock
// depth is checked only when a device exists.
TEST_F(FlashControllerTest, WithoutAUsableTorchEveryCallIsHarmless) {
    for (Camera kind : {Camera::noTorch, Camera::none}) {
        hardware().camera = kind;
        FlashController flash;
        storeLevel(1.5f);
        flash.toggleLEDFlash(true);
        flash.setUpBrightnessLevel();
        flash.toggleLEDFlash(false);
        if (auto device = camera()) {
            EXPECT_EQ(device->configurationLockDepth(), 0);
        }
    }
    EXPECT_TRUE(torch().empty());
    EXPECT_TRUE(logs().empty());
}

// Changing the torch without the lock would end the process: a refused lock skips the change.
TEST_F(FlashControllerTest, ARefusedLockSkipsTheChangeAndSaysSo) {
    FlashController flash;
    storeLevel(0.4f);
    // toggleLEDFlash returns whether the change went through.
    ASSERT_TRUE(flash.toggleLEDFlash(true));
    // From here on the lock is refused. Both the switch-off and the new level are skipped, each
    // with its own log line, and the torch stays on at 0.4.
    phone.profile.part<av::CameraProfile>().configurationLockFails = true;

    EXPECT_FALSE(flash.toggleLEDFlash(false));
    storeLevel(0.8f);
    flash.setUpBrightnessLevel();

    EXPECT_TRUE(flash.isLEDFlashOn());
    EXPECT_EQ(torch(), std::vector<std::string>{"on 0.400"});
    const std::string refused = "Error during lockForConfiguration: The camera is in use by another app.";
    EXPECT_EQ(logs(), (std::vector<std::string>{refused, refused}));
    EXPECT_EQ(camera()->configurationLockDepth(), 0);

    // Once the lock succeeds again, the same switch-off goes through.
    phone.profile.part<av::CameraProfile>().configurationLockFails = false;
    EXPECT_TRUE(flash.toggleLEDFlash(false));
    EXPECT_FALSE(flash.isLEDFlashOn());
}

}  // namespace

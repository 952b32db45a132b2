/*
 * Tests the default video capture device against the camera profile of a simulated phone: which
 * hardware yields a device, a torch and a flash, how torch changes need and nest configuration
 * locks, which torch levels are refused and with what message, and when the device object is
 * replaced. Torch changes are made between lockForConfiguration and unlockForConfiguration. The
 * "torch" trace gets a line only when the outermost lock is released and the state differs from
 * the last one shown. Changing the torch without the lock ends the process, as the death test at
 * the end checks.
 */
#include "TestPhone.h"

#include "av/CameraProfile.h"
#include "av/CaptureDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using av::CaptureDevice;
using av::MediaType;
using av::TorchMode;
using Camera = av::CameraProfile::Camera;
using Lines = std::vector<std::string>;

// Runs `change` inside one configuration block, as the phone requires.
template <class F>
void configure(CaptureDevice& device, F&& change) {
    // Each call adds one lock level and releases it, so when the helper is used inside a lock the
    // caller already holds, the outer lock stays held; the tracing test relies on this.
    device.lockForConfiguration();
    change();
    device.unlockForConfiguration();
}

av::CameraProfile& camera(TestPhone& phone) { return phone.profile.part<av::CameraProfile>(); }

// camera and flash go into the profile; present, torch and hasFlash are the expected results.
// hasFlash follows the profile's flash when it is set, as the flashWithoutTorch row shows. When
// flash is unset, hasFlash follows the camera kind: false for noTorch, true for torch.
struct Hardware {
    const char* name;
    Camera camera;
    std::optional<bool> flash;
    bool present, torch, hasFlash;
};

class HardwareTest : public testing::TestWithParam<Hardware> {};

TEST_P(HardwareTest, DefaultDeviceFollowsTheProfile) {
    TestPhone phone;
    camera(phone).camera = GetParam().camera;
    camera(phone).flash = GetParam().flash;
    auto device = CaptureDevice::defaultDevice(MediaType::video);
    ASSERT_EQ(device != nullptr, GetParam().present);
    // Without a camera there is nothing more to check; the none row ends here.
    if (!device) return;
    EXPECT_EQ(device->hasTorch(), GetParam().torch);
    EXPECT_EQ(device->hasFlash(), GetParam().hasFlash);
    EXPECT_EQ(device->isTorchModeSupported(TorchMode::on), GetParam().torch);
}

TEST_P(HardwareTest, OnlyATorchLights) {
    TestPhone phone;
    camera(phone).camera = GetParam().camera;
    camera(phone).flash = GetParam().flash;
    auto device = CaptureDevice::defaultDevice(MediaType::video);
    if (!device) return;
    std::string error;
    bool accepted = false;
    // On refusal setTorchModeOnWithLevel returns false and fills error, so in every row accepted
    // and a non-empty error are exact opposites.
    configure(*device, [&] { accepted = device->setTorchModeOnWithLevel(0.8f, &error); });
    EXPECT_EQ(accepted, GetParam().torch);
    EXPECT_EQ(error.empty(), GetParam().torch);
    // The trace prints the level with three decimals, so 0.8f appears as "on 0.800".
    EXPECT_EQ(phone.trace.linesOfKind("torch"), GetParam().torch ? Lines{"on 0.800"} : Lines{});
    // The depth must be back at zero even when the change inside the block was refused.
    EXPECT_EQ(device->configurationLockDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, HardwareTest,
                         testing::Values(Hardware{"none", Camera::none, std::nullopt, false, false, false},
                                         Hardware{"noTorch", Camera::noTorch, std::nullopt, true, false, false},
                                         Hardware{"flashWithoutTorch", Camera::noTorch, true, true, false, true},
                                         Hardware{"torch", Camera::torch, std::nullopt, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class TorchTest : public testing::Test {
protected:
    TestPhone phone;
    // The members are initialized in declaration order, so the phone exists before the device is
    // fetched. The default profile must give a device with a torch, since the tests use device
    // directly and light it.
    std::shared_ptr<CaptureDevice> device = CaptureDevice::defaultDevice(MediaType::video);
};

TEST_F(TorchTest, TracesWhatTheHardwareShowsWhenTheOutermostLockIsReleased) {
    // The outer lock held here keeps the depth at 1 after the inner block, so neither torch change
    // is traced until the explicit unlock below.
    device->lockForConfiguration();
    device->setTorchMode(TorchMode::on);
    // nullptr is allowed for the error pointer.
    configure(*device, [&] { EXPECT_TRUE(device->setTorchModeOnWithLevel(0.4f, nullptr)); });
    EXPECT_EQ(device->configurationLockDepth(), 1);
    EXPECT_TRUE(phone.trace.linesOfKind("torch").empty());
    device->unlockForConfiguration();
    // Two changes under one outermost lock give one line, for the final state at 0.4.
    EXPECT_EQ(phone.trace.linesOfKind("torch"), Lines{"on 0.400"});

    // Setting the level already shown adds no line, and neither does the repeated off below, so
    // the log records only real changes.
    configure(*device, [&] { device->setTorchModeOnWithLevel(0.4f, nullptr); });  // no change
    configure(*device, [&] { device->setTorchModeOnWithLevel(0.9f, nullptr); });
    configure(*device, [&] { device->setTorchMode(TorchMode::off); });
    configure(*device, [&] { device->setTorchMode(TorchMode::off); });  // no change
    EXPECT_EQ(phone.trace.linesOfKind("torch"), (Lines{"on 0.400", "on 0.900", "off"}));
    EXPECT_EQ(device->torchMode(), TorchMode::off);
    // Turning the torch off reports a level of 0, not the last level used.
    EXPECT_EQ(device->torchLevel(), 0.0f);
}

TEST_F(TorchTest, LockNestingIsCountedAndImbalanceStaysVisible) {
    device->lockForConfiguration();
    device->lockForConfiguration();
    EXPECT_EQ(device->configurationLockDepth(), 2);
    device->unlockForConfiguration();
    device->unlockForConfiguration();
    EXPECT_EQ(device->configurationLockDepth(), 0);
    device->unlockForConfiguration();
    // Unlocking past zero is not clamped; the depth goes to -1, so an unbalanced unlock can be
    // seen.
    EXPECT_EQ(device->configurationLockDepth(), -1);
}

TEST_F(TorchTest, WhileAnotherAppUsesTheCameraTheLockFailsAndHoldsNothing) {
    configure(*device, [&] { device->setTorchMode(TorchMode::on); });
    // configurationLockFails makes the lock behave as if another app holds the camera:
    // lockForConfiguration returns false, fills the error, and leaves the depth and the torch
    // state unchanged.
    phone.profile.part<av::CameraProfile>().configurationLockFails = true;
    std::string error;
    EXPECT_FALSE(device->lockForConfiguration(&error));
    EXPECT_EQ(error, "The camera is in use by another app.");
    EXPECT_EQ(device->configurationLockDepth(), 0);
    EXPECT_EQ(device->torchMode(), TorchMode::on);

    // Once the profile allows it again, the same device locks normally; the failed attempt left
    // nothing to undo.
    phone.profile.part<av::CameraProfile>().configurationLockFails = false;
    EXPECT_TRUE(device->lockForConfiguration(&error));
    EXPECT_EQ(device->configurationLockDepth(), 1);
}

// level is the requested level, maximum is the profile's maxTorchLevel at that moment, and
// errorPart is text the error must contain.
struct Refusal {
    const char* name;
    float level;
    float maximum;
    const char* errorPart;
};

class RefusedLevelTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedLevelTest, LeavesTheTorchAsItWasAndSaysWhy) {
    TestPhone phone;
    camera(phone).maxTorchLevel = GetParam().maximum;
    auto device = CaptureDevice::defaultDevice(MediaType::video);
    // An accepted level of 0.1 sets the state that each refusal must leave untouched, both in
    // torchLevel and in the trace.
    configure(*device, [&] { device->setTorchModeOnWithLevel(0.1f, nullptr); });
    std::string error;
    bool accepted = true;
    configure(*device, [&] { accepted = device->setTorchModeOnWithLevel(GetParam().level, &error); });
    EXPECT_FALSE(accepted);
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    EXPECT_EQ(device->torchLevel(), 0.1f);
    EXPECT_EQ(phone.trace.linesOfKind("torch"), Lines{"on 0.100"});
}

// Levels must lie in (0, 1], and NaN fails that check too; only the range text is matched for it.
// A level within range but above the current maximum is refused with that maximum in the message,
// for example 0.9 against 0.5.
INSTANTIATE_TEST_SUITE_P(Levels, RefusedLevelTest,
                         testing::Values(Refusal{"zero", 0.0f, 1.0f, "0.000 is outside (0, 1]"},
                                         Refusal{"negative", -0.5f, 1.0f, "-0.500 is outside (0, 1]"},
                                         Refusal{"aboveOne", 1.5f, 1.0f, "1.500 is outside (0, 1]"},
                                         Refusal{"notANumber", std::nanf(""), 1.0f, "outside (0, 1]"},
                                         Refusal{"aboveLoweredMaximum", 0.9f, 0.5f,
                                                 "above the highest level available now (0.500)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TorchTest, MaximumAvailableLevelFollowsTheMaximumTheProfileAllows) {
    // kMaxAvailableTorchLevel takes the maximum at the time of the call: 1.0 first, then 0.5 once
    // the profile lowers it. Turning the torch back on with setTorchMode afterwards shows 0.500.
    configure(*device, [&] { EXPECT_TRUE(device->setTorchModeOnWithLevel(av::kMaxAvailableTorchLevel, nullptr)); });
    camera(phone).maxTorchLevel = 0.5f;
    configure(*device, [&] { EXPECT_TRUE(device->setTorchModeOnWithLevel(av::kMaxAvailableTorchLevel, nullptr)); });
    configure(*device, [&] { device->setTorchMode(TorchMode::off); });
    configure(*device, [&] { device->setTorchMode(TorchMode::on); });
    EXPECT_EQ(phone.trace.linesOfKind("torch"), (Lines{"on 1.000", "on 0.500", "off", "on 0.500"}));
}

TEST_F(TorchTest, MaximumAvailableLevelIsRefusedWhileTheTorchIsUnavailable) {
    // A maximum of 0 leaves no level available, so even the maximum-level constant is refused and
    // the torch stays off.
    camera(phone).maxTorchLevel = 0;
    std::string error;
    configure(*device, [&] { EXPECT_FALSE(device->setTorchModeOnWithLevel(av::kMaxAvailableTorchLevel, &error)); });
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(device->torchMode(), TorchMode::off);
}

TEST_F(TorchTest, DeviceIsKeptWhileTheHardwareStaysTheSame) {
    configure(*device, [&] { device->setTorchMode(TorchMode::on); });
    // While the profile's hardware is unchanged, defaultDevice returns the same object, with the
    // torch state the caller set.
    EXPECT_EQ(CaptureDevice::defaultDevice(MediaType::video), device);

    // Changing the camera kind makes defaultDevice hand out a new device, which starts with the
    // torch off.
    camera(phone).camera = Camera::noTorch;
    camera(phone).flash = true;
    auto other = CaptureDevice::defaultDevice(MediaType::video);
    EXPECT_NE(other, device);
    EXPECT_EQ(other->torchMode(), TorchMode::off);

    // After a relaunch the new process gets yet another device object.
    phone.relaunch();
    EXPECT_NE(CaptureDevice::defaultDevice(MediaType::video), other);
}

// The torch is the device's: it goes out with the process that lit it, whatever the app did or not.
TEST_F(TorchTest, TheTorchGoesOutWhenTheProcessThatLitItEnds) {
    configure(*device, [&] { device->setTorchModeOnWithLevel(0.8f, nullptr); });
    // Dropping the test's reference does not darken the torch: the trace shows no "off" until
    // relaunch ends the process.
    device.reset();  // what the process held of it; the process's own reference ends with it
    EXPECT_EQ(phone.trace.linesOfKind("torch"), Lines{"on 0.800"});
    phone.relaunch();
    EXPECT_EQ(phone.trace.linesOfKind("torch"), (Lines{"on 0.800", "off"}));
    // A new process finds it dark and lights it from there.
    auto again = CaptureDevice::defaultDevice(MediaType::video);
    // The new device must be locked and lit again; it starts from the off state that the relaunch
    // left.
    configure(*again, [&] { again->setTorchModeOnWithLevel(0.8f, nullptr); });
    EXPECT_EQ(phone.trace.linesOfKind("torch"), (Lines{"on 0.800", "off", "on 0.800"}));
}

TEST(CameraProfile, RefusesWhatNoPhoneIsBuiltLike) {
    struct Case {
        Camera camera;
        std::optional<bool> flash;
        bool possible;
    };
    // The impossible rows are no camera with a flash and a torch camera declared without one; an
    // unset flash is possible in every row.
    const Case cases[] = {{Camera::none, std::nullopt, true}, {Camera::none, false, true},    {Camera::none, true, false},
                          {Camera::noTorch, true, true},      {Camera::noTorch, false, true}, {Camera::torch, std::nullopt, true},
                          {Camera::torch, true, true},        {Camera::torch, false, false}};
    for (const auto& c : cases) {
        av::CameraProfile profile;
        profile.camera = c.camera;
        profile.flash = c.flash;
        // value_or(2) prints 2 for an unset flash, so the three flash states can be told apart in
        // a failure message.
        EXPECT_EQ(!profile.impossibleCombination(), c.possible) << static_cast<int>(c.camera) << " " << c.flash.value_or(2);
    }
}

using TorchDeathTest = TorchTest;

TEST_F(TorchDeathTest, ChangingTheTorchWithoutTheLockEndsTheProcess) {
    // Without a configuration lock, either setter aborts with a message containing "not locked for
    // configuration"; EXPECT_DEATH runs each one in a child process.
    EXPECT_DEATH(device->setTorchMode(TorchMode::on), "not locked for configuration");
    EXPECT_DEATH(device->setTorchModeOnWithLevel(0.5f, nullptr), "not locked for configuration");
}

}  // namespace

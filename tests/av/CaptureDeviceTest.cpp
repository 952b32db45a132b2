#include "TestPhone.h"

#include "av/CameraProfile.h"
#include "av/CaptureDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using av::CaptureDevice;
using av::MediaType;
using av::TorchMode;
using Camera = foundation::DeviceProfile::Camera;
using Lines = std::vector<std::string>;

// Runs `change` inside one configuration block, as the phone requires.
template <class F>
void configure(CaptureDevice& device, F&& change) {
    device.lockForConfiguration();
    change();
    device.unlockForConfiguration();
}

struct Hardware {
    const char* name;
    Camera camera;
    bool flash;
    bool present, torch, hasFlash;
};

class HardwareTest : public testing::TestWithParam<Hardware> {};

TEST_P(HardwareTest, DefaultDeviceFollowsTheProfile) {
    TestPhone phone;
    phone.profile.camera = GetParam().camera;
    phone.profile.flash = GetParam().flash;
    auto device = CaptureDevice::defaultDevice(MediaType::video);
    ASSERT_EQ(device != nullptr, GetParam().present);
    if (!device) return;
    EXPECT_EQ(device->hasTorch(), GetParam().torch);
    EXPECT_EQ(device->hasFlash(), GetParam().hasFlash);
    EXPECT_EQ(device->isTorchModeSupported(TorchMode::on), GetParam().torch);
}

TEST_P(HardwareTest, OnlyATorchLights) {
    TestPhone phone;
    phone.profile.camera = GetParam().camera;
    phone.profile.flash = GetParam().flash;
    auto device = CaptureDevice::defaultDevice(MediaType::video);
    if (!device) return;
    std::string error;
    bool accepted = false;
    configure(*device, [&] { accepted = device->setTorchModeOnWithLevel(0.8f, &error); });
    EXPECT_EQ(accepted, GetParam().torch);
    EXPECT_EQ(error.empty(), GetParam().torch);
    EXPECT_EQ(phone.trace.linesOfKind("torch"), GetParam().torch ? Lines{"on 0.800"} : Lines{});
    EXPECT_EQ(device->configurationLockDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, HardwareTest,
                         testing::Values(Hardware{"none", Camera::none, true, false, false, false},
                                         Hardware{"noTorch", Camera::noTorch, true, true, false, false},
                                         Hardware{"torchWithFlash", Camera::torch, true, true, true, true},
                                         Hardware{"torchWithoutFlash", Camera::torch, false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class TorchTest : public testing::Test {
protected:
    TestPhone phone;
    std::shared_ptr<CaptureDevice> device = CaptureDevice::defaultDevice(MediaType::video);
};

TEST_F(TorchTest, TracesWhatTheHardwareShowsWhenTheOutermostLockIsReleased) {
    device->lockForConfiguration();
    device->setTorchMode(TorchMode::on);
    configure(*device, [&] { EXPECT_TRUE(device->setTorchModeOnWithLevel(0.4f, nullptr)); });
    EXPECT_EQ(device->configurationLockDepth(), 1);
    EXPECT_TRUE(phone.trace.linesOfKind("torch").empty());
    device->unlockForConfiguration();
    EXPECT_EQ(phone.trace.linesOfKind("torch"), Lines{"on 0.400"});

    configure(*device, [&] { device->setTorchModeOnWithLevel(0.4f, nullptr); });  // no change
    configure(*device, [&] { device->setTorchModeOnWithLevel(0.9f, nullptr); });
    configure(*device, [&] { device->setTorchMode(TorchMode::off); });
    configure(*device, [&] { device->setTorchMode(TorchMode::off); });  // no change
    EXPECT_EQ(phone.trace.linesOfKind("torch"), (Lines{"on 0.400", "on 0.900", "off"}));
    EXPECT_EQ(device->torchMode(), TorchMode::off);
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
    EXPECT_EQ(device->configurationLockDepth(), -1);
}

TEST_F(TorchTest, WhileAnotherAppUsesTheCameraTheLockFailsAndHoldsNothing) {
    configure(*device, [&] { device->setTorchMode(TorchMode::on); });
    phone.profile.part<av::CameraProfile>().configurationLockFails = true;
    std::string error;
    EXPECT_FALSE(device->lockForConfiguration(&error));
    EXPECT_EQ(error, "The camera is in use by another app.");
    EXPECT_EQ(device->configurationLockDepth(), 0);
    EXPECT_EQ(device->torchMode(), TorchMode::on);

    phone.profile.part<av::CameraProfile>().configurationLockFails = false;
    EXPECT_TRUE(device->lockForConfiguration(&error));
    EXPECT_EQ(device->configurationLockDepth(), 1);
}

struct Refusal {
    const char* name;
    float level;
    float maximum;
    const char* errorPart;
};

class RefusedLevelTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedLevelTest, LeavesTheTorchAsItWasAndSaysWhy) {
    TestPhone phone;
    phone.profile.maxTorchLevel = GetParam().maximum;
    auto device = CaptureDevice::defaultDevice(MediaType::video);
    configure(*device, [&] { device->setTorchModeOnWithLevel(0.1f, nullptr); });
    std::string error;
    bool accepted = true;
    configure(*device, [&] { accepted = device->setTorchModeOnWithLevel(GetParam().level, &error); });
    EXPECT_FALSE(accepted);
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
    EXPECT_EQ(device->torchLevel(), 0.1f);
    EXPECT_EQ(phone.trace.linesOfKind("torch"), Lines{"on 0.100"});
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RefusedLevelTest,
    testing::Values(Refusal{"zero", 0.0f, 1.0f, "0.000 is outside (0, 1]"},
                    Refusal{"negative", -0.5f, 1.0f, "-0.500 is outside (0, 1]"},
                    Refusal{"aboveOne", 1.5f, 1.0f, "1.500 is outside (0, 1]"},
                    Refusal{"notANumber", std::nanf(""), 1.0f, "outside (0, 1]"},
                    Refusal{"aboveLoweredMaximum", 0.9f, 0.5f, "above the highest level available now (0.500)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TorchTest, MaximumAvailableLevelFollowsTheMaximumTheProfileAllows) {
    configure(*device, [&] { EXPECT_TRUE(device->setTorchModeOnWithLevel(av::kMaxAvailableTorchLevel, nullptr)); });
    phone.profile.maxTorchLevel = 0.5f;
    configure(*device, [&] { EXPECT_TRUE(device->setTorchModeOnWithLevel(av::kMaxAvailableTorchLevel, nullptr)); });
    configure(*device, [&] { device->setTorchMode(TorchMode::off); });
    configure(*device, [&] { device->setTorchMode(TorchMode::on); });
    EXPECT_EQ(phone.trace.linesOfKind("torch"), (Lines{"on 1.000", "on 0.500", "off", "on 0.500"}));
}

TEST_F(TorchTest, MaximumAvailableLevelIsRefusedWhileTheTorchIsUnavailable) {
    phone.profile.maxTorchLevel = 0;
    std::string error;
    configure(*device, [&] { EXPECT_FALSE(device->setTorchModeOnWithLevel(av::kMaxAvailableTorchLevel, &error)); });
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(device->torchMode(), TorchMode::off);
}

TEST_F(TorchTest, DeviceIsKeptWhileTheHardwareStaysTheSame) {
    configure(*device, [&] { device->setTorchMode(TorchMode::on); });
    EXPECT_EQ(CaptureDevice::defaultDevice(MediaType::video), device);

    phone.profile.flash = false;
    auto other = CaptureDevice::defaultDevice(MediaType::video);
    EXPECT_NE(other, device);
    EXPECT_EQ(other->torchMode(), TorchMode::off);

    phone.relaunch();
    EXPECT_NE(CaptureDevice::defaultDevice(MediaType::video), other);
}

using TorchDeathTest = TorchTest;

TEST_F(TorchDeathTest, ChangingTheTorchWithoutTheLockEndsTheProcess) {
    EXPECT_DEATH(device->setTorchMode(TorchMode::on), "not locked for configuration");
    EXPECT_DEATH(device->setTorchModeOnWithLevel(0.5f, nullptr), "not locked for configuration");
}

}  // namespace

/*
 * Tests the capture session's configuration blocks and its lists of inputs and outputs, and when a
 * device input can be made. A session keeps each input and output once, ignores a null input, and
 * counts nested begin and commit calls. CaptureDeviceInput::make refuses a null device, or a
 * camera whose access was denied or restricted, and fills the error string when it does.
 */
#include "TestPhone.h"

#include "av/CameraProfile.h"
#include "av/CaptureDeviceInput.h"
#include "av/CaptureSession.h"
#include "av/CaptureVideoDataOutput.h"

#include <gtest/gtest.h>

namespace {

using Access = av::AuthorizationStatus;

TEST(CaptureSessionTest, KeepsItsInputsAndOutputsOnceAndRuns) {
    TestPhone phone;
    av::CaptureSession session;
    session.beginConfiguration();
    auto input = av::CaptureDeviceInput::make(av::CaptureDevice::defaultDevice(av::MediaType::video));
    ASSERT_TRUE(input);
    auto output = std::make_shared<av::CaptureVideoDataOutput>();
    session.addInput(input);
    // Adding the same input twice and then a null input must still leave a single entry in inputs.
    session.addInput(input);
    session.addInput(nullptr);
    session.addOutput(output);
    EXPECT_TRUE(session.isConfiguring());
    EXPECT_FALSE(session.isRunning());
    session.commitConfiguration();
    // The session runs only after the commit; isRunning stayed false throughout configuration.
    session.startRunning();

    EXPECT_FALSE(session.isConfiguring());
    EXPECT_TRUE(session.isRunning());
    ASSERT_EQ(session.inputs().size(), 1u);
    EXPECT_EQ(session.inputs()[0], input);
    ASSERT_EQ(session.outputs().size(), 1u);
    EXPECT_EQ(session.outputs()[0], output);
}

TEST(CaptureSessionTest, ConfigurationBlocksNest) {
    av::CaptureSession session;
    session.beginConfiguration();
    session.beginConfiguration();
    session.commitConfiguration();
    EXPECT_TRUE(session.isConfiguring());
    session.commitConfiguration();
    // isConfiguring stays true until the commit that matches the outermost begin; an extra commit
    // past that leaves it false rather than failing.
    session.commitConfiguration();
    EXPECT_FALSE(session.isConfiguring());
}

struct InputCase {
    const char* name;
    Access access;
    bool made;
};

class DeviceInputTest : public testing::TestWithParam<InputCase> {};

// notDetermined still yields an input, so only a decided refusal blocks it; in every row made and
// a non-empty error are exact opposites.
TEST_P(DeviceInputTest, IsMadeUnlessCameraAccessWasRefused) {
    TestPhone phone;
    phone.profile.part<av::CameraProfile>().cameraAccess = GetParam().access;
    std::string error;
    auto input = av::CaptureDeviceInput::make(av::CaptureDevice::defaultDevice(av::MediaType::video), &error);
    EXPECT_EQ(input != nullptr, GetParam().made);
    EXPECT_EQ(error.empty(), GetParam().made);
}

INSTANTIATE_TEST_SUITE_P(Access, DeviceInputTest,
                         testing::Values(InputCase{"authorized", Access::authorized, true},
                                         InputCase{"notDetermined", Access::notDetermined, true},
                                         InputCase{"denied", Access::denied, false},
                                         InputCase{"restricted", Access::restricted, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceInputTest, NeedsADevice) {
    TestPhone phone;
    std::string error;
    // A null device is refused with an error whatever the access status.
    EXPECT_FALSE(av::CaptureDeviceInput::make(nullptr, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

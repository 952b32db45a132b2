/*
 * Checks camera access requests on a simulated phone. The phone's camera profile sets the starting
 * status and what the person would answer. Each parameterized case calls requestAccess, drains the
 * process run loop, and then compares the callback's answer and the stored status. The answer must
 * arrive on a thread other than the test's and only once the loop is drained. Other tests relaunch
 * the phone to show that the decided status persists, and show that the usage reason from a
 * written Info.plist reaches the trace only when the status was undecided.
 */
#include "TempFolder.h"
#include "TestPhone.h"
#include "TestProcess.h"

#include "av/CameraProfile.h"
#include "av/CaptureDevice.h"
#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

using Access = av::AuthorizationStatus;
using av::AuthorizationStatus;
using av::CaptureDevice;
using av::MediaType;

// before is the status set in the profile, answerGrant is what the prompt would answer, granted is
// the expected callback argument and after is the expected status afterwards. answerGrant only
// matters when before is notDetermined: the alreadyDenied and restricted rows set it to true and
// still expect a refusal.
struct Case {
    const char* name;
    Access before;
    bool answerGrant;
    bool granted;
    AuthorizationStatus after;
};

class CameraAccessTest : public testing::TestWithParam<Case> {};

TEST_P(CameraAccessTest, AnswerArrivesOffTheMainThreadThroughTheRunLoop) {
    TestPhone phone;
    phone.profile.part<av::CameraProfile>().cameraAccess = GetParam().before;
    phone.profile.part<av::CameraProfile>().cameraAnswerGrant = GetParam().answerGrant;
    const auto mainThread = std::this_thread::get_id();
    std::optional<bool> answer;
    std::thread::id answeredOn;
    bool hoppedToMain = false;

    // The callback records its thread and posts a task back to the run loop; hoppedToMain becomes
    // true only if that task then runs on the test's thread, which is the one draining the loop.
    CaptureDevice::requestAccess(MediaType::video, [&](bool granted) {
        answer = granted;
        answeredOn = std::this_thread::get_id();
        phone.process().runLoop().dispatchAsync([&] { hoppedToMain = std::this_thread::get_id() == mainThread; });
    });
    // Nothing is answered synchronously, so the answer stays empty until the run loop is drained.
    EXPECT_FALSE(answer);
    phone.process().runLoop().runUntilIdle();

    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, GetParam().granted);
    EXPECT_NE(answeredOn, mainThread);
    EXPECT_TRUE(hoppedToMain);
    EXPECT_EQ(CaptureDevice::authorizationStatus(MediaType::video), GetParam().after);
}

TEST_P(CameraAccessTest, DecidedStatusOutlivesTheProcess) {
    TestPhone phone;
    phone.profile.part<av::CameraProfile>().cameraAccess = GetParam().before;
    phone.profile.part<av::CameraProfile>().cameraAnswerGrant = GetParam().answerGrant;
    CaptureDevice::requestAccess(MediaType::video, [](bool) {});
    phone.process().runLoop().runUntilIdle();
    // relaunch starts a new process on the same phone, so the expected status must survive the
    // first process ending.
    phone.relaunch();
    EXPECT_EQ(CaptureDevice::authorizationStatus(MediaType::video), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, CameraAccessTest,
    testing::Values(Case{"promptGranted", Access::notDetermined, true, true, AuthorizationStatus::authorized},
                    Case{"promptDenied", Access::notDetermined, false, false, AuthorizationStatus::denied},
                    Case{"alreadyAuthorized", Access::authorized, false, true, AuthorizationStatus::authorized},
                    Case{"alreadyDenied", Access::denied, true, false, AuthorizationStatus::denied},
                    Case{"restricted", Access::restricted, true, false, AuthorizationStatus::restricted}),
    [](const auto& info) { return std::string(info.param.name); });

// The prompt puts the app's reason from its property list in front of the person; a status already
// decided asks nothing.
TEST(CameraPromptTest, ShowsTheAppsReasonOnlyWhenItAsks) {
    // Only notDetermined should produce a prompt line; denied and authorized must leave the
    // camera-prompt trace empty.
    for (Access before : {Access::notDetermined, Access::denied, Access::authorized}) {
        SCOPED_TRACE(static_cast<int>(before));
        TempFolder bundle;
        ASSERT_TRUE(foundation::writePropertyList(
            bundle.path / "Info.plist", foundation::Dictionary{{"NSCameraUsageDescription", "The LED belongs to the camera."}},
            foundation::PlistFormat::xml));
        // The bundle folder is run as the app, so the reason text shown in the prompt comes from
        // its Info.plist.
        TestProcess phone(bundle.path);
        phone.profile.part<av::CameraProfile>().cameraAccess = before;
        CaptureDevice::requestAccess(MediaType::video, [](bool) {});
        phone.process.runLoop().runUntilIdle();
        EXPECT_EQ(phone.trace.linesOfKind("camera-prompt"), before == Access::notDetermined
                                                                ? std::vector<std::string>{"The LED belongs to the camera."}
                                                                : std::vector<std::string>{});
    }
}

}  // namespace

/*
 * Checks that an overlay shown in a window scene answers its delegate only through the run loop:
 * when the store profile lets it load, the delegate hears willStartPresentation, and when loading
 * is turned off it hears the error. A null scene produces neither a callback nor any trace line.
 * The Listener records each callback as a string. present() builds an overlay for app "1288415935"
 * at the bottom and checks that nothing was heard before the loop ran. Each test then compares
 * what was heard with the "overlay" lines of the phone's trace.
 */
#include "TestPhone.h"

#include "store/Overlay.h"
#include "store/StoreProfile.h"
#include "ui/WindowScene.h"

#include <gtest/gtest.h>

namespace {

struct Listener : store::OverlayDelegate {
    std::vector<std::string> heard;
    void willStartPresentation(store::Overlay& o, store::OverlayTransitionContext&) override {
        heard.push_back("will-start " + o.configuration().appIdentifier);
    }
    void didFailToLoadWithError(store::Overlay&, const foundation::Error& e) override {
        heard.push_back("failed " + e.localizedDescription);
    }
};

class OverlayTest : public ::testing::Test {
protected:
    void present(const std::shared_ptr<ui::WindowScene>& scene) {
        auto overlay =
            std::make_shared<store::Overlay>(store::OverlayAppConfiguration{"1288415935", store::OverlayPosition::bottom});
        // The listener must be attached before presentInScene, because the answers it records are
        // queued during that call.
        overlay->delegate = listener;
        overlay->presentInScene(scene);
        EXPECT_TRUE(listener->heard.empty()) << "answers through the run loop";
        // Running until idle delivers the queued answer, so the tests that follow can read the
        // result straight away.
        phone.process().runLoop().runUntilIdle();
    }
    TestPhone phone;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::shared_ptr<ui::WindowScene> scene = std::make_shared<ui::WindowScene>();
};

TEST_F(OverlayTest, AnOverlayThatLoadsStartsPresenting) {
    present(scene);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"will-start 1288415935"});
    EXPECT_EQ(phone.trace.linesOfKind("overlay"), std::vector<std::string>{"shown 1288415935"});
}

TEST_F(OverlayTest, AnOverlayThatFailsTellsItsDelegate) {
    // Switching the profile off before presenting turns the same call into the failure path, with
    // the error text and trace line checked below.
    phone.profile.part<store::StoreProfile>().overlayLoads = false;
    present(scene);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"failed The app 1288415935 could not be loaded from the store."});
    EXPECT_EQ(phone.trace.linesOfKind("overlay"), std::vector<std::string>{"failed 1288415935"});
}

TEST_F(OverlayTest, WithoutASceneNothingHappens) {
    present(nullptr);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_TRUE(phone.trace.lines().empty());
}

}  // namespace

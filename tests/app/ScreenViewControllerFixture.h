#pragma once
#include "AppHarness.h"
#include "ScreenLightState.h"
#include "ScreenModeSelectionViewController.h"
#include "ScreenViewController.h"

#include "foundation/Bundle.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Value.h"
#include "ui/Compositor.h"
#include "ui/Storyboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The screen light's colours with the registered defaults (hues 0.2, 0.5, 0.9 at full saturation).
inline constexpr const char* kHue1 = "#CCFF00";
inline constexpr const char* kHue2 = "#00FFFF";
inline constexpr const char* kHue3 = "#FF0099";
inline constexpr const char* kWhite = "#FFFFFF";
inline constexpr const char* kBlack = "#000000";
inline constexpr const char* kRed = "#FF2A00";  // hue 1/36

// An app launched straight into the screen light, on the virtual clock.
class ScreenViewControllerTest : public ::testing::Test {
protected:
    void launch(const std::string& settings = "startup_mode=simple", const std::string& device = "os=17.4 idiom=phone") {
        h.play("device " + device);
        h.play("settings " + settings);
        h.play("launch");
    }

    // The screen light, wherever it sits among the presented controllers.
    ScreenViewController& screen() {
        for (auto vc = h.root(); vc; vc = vc->presentedViewController())
            if (auto s = std::dynamic_pointer_cast<ScreenViewController>(vc)) return *s;
        throw std::logic_error("no screen light is shown");
    }
    // A new screen light from the storyboard, its view loaded (not on screen).
    std::shared_ptr<ScreenViewController> makeScreenLight() {
        auto vc = std::dynamic_pointer_cast<ScreenViewController>(
            ui::Storyboard::named("Main")->instantiateViewController("ScreenModeVC"));
        vc->loadViewIfNeeded();
        return vc;
    }

    void wait(double seconds) {
        char line[48];
        std::snprintf(line, sizeof line, "wait %.3f", seconds);
        h.play(line);
    }
    void post(const char* name, const void* sender = nullptr) {
        foundation::NotificationCenter::defaultCenter().post(name, sender);
    }
    // What a person sees at the centre of the screen light's view.
    std::string color() {
        const auto& view = *screen().view();
        return ui::colorSeenAt(view, {view.bounds().midX(), view.bounds().midY()}).hex();
    }
    ScreenLightState& state() { return ScreenLightState::current(); }
    std::string localized(const std::string& key) { return foundation::Bundle::main().localizedString(key, ""); }
    bool barShown() { return screen().baseMenuView.lock()->frame().origin.y == 0; }
    bool menuOpen() {
        auto& v = screen().screenModeSelectionViewController->view();
        return !v->isHidden() && v->alpha() == 1;
    }

    AppHarness h;
};

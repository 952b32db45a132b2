#pragma once
#include "AppHarness.h"
#include "LEDScreenState.h"
#include "LEDViewController.h"

#include "av/CaptureDevice.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Process.h"
#include "foundation/Time.h"
#include "ui/Button.h"
#include "ui/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

// The app launched on a phone with a torch and camera access, onto the LED screen, with the light off.
class LEDScreenTest : public ::testing::Test {
protected:
    // Numbers that the app itself stores (as floats) are written by a first launch, then the app relaunches.
    void launch(const std::string& device = "camera=torch camera-access=authorized",
                const std::string& settings = "start_with_lights_on=false",
                const std::vector<std::pair<std::string, float>>& stored = {}) {
        h.play("device os=17.4 " + device);
        if (!settings.empty()) h.play("settings " + settings);
        h.play("launch");
        if (!stored.empty()) {
            for (const auto& [key, value] : stored) h.settings().setFloat(key, value);
            h.settings().synchronize();
            h.play("quit");
            h.play("launch");
        }
        h.play("wait 0.5");
        h.clearTrace();
    }

    // The LED screen: the window's root, or the screen presented over the screen light.
    LEDViewController& led() {
        if (auto root = std::dynamic_pointer_cast<LEDViewController>(h.root())) return *root;
        return dynamic_cast<LEDViewController&>(*h.presented());
    }
    // Taps a button of the LED screen that has no outlet, found by its accessibility label.
    void tapLabelled(const std::string& label) {
        auto* button = find(*led().view(), label);
        ASSERT_NE(button, nullptr) << label;
        button->sendActions(ui::touchDown);
        button->sendActions(ui::touchUpInside);
    }
    LEDScreenState& state() { return LEDScreenState::current(); }
    bool powerSelected() { return led().powerButton.lock()->isSelected(); }
    bool torchLit() {
        auto device = av::CaptureDevice::defaultDevice(av::MediaType::video);
        return device && device->torchMode() == av::TorchMode::on;
    }
    bool traced(const std::string& kind, const std::string& text) {
        auto lines = h.trace(kind);
        return std::ranges::find(lines, text) != lines.end();
    }
    double now() { return foundation::toSeconds(foundation::RunLoop::main().now()); }
    void post(const char* name) { foundation::NotificationCenter::defaultCenter().post(name); }

    static ui::Button* find(ui::View& view, const std::string& label) {
        if (auto* button = dynamic_cast<ui::Button*>(&view); button && button->accessibilityLabel() == label) return button;
        for (const auto& sub : view.subviews())
            if (auto* found = find(*sub, label)) return found;
        return nullptr;
    }

    static double degrees(double radians) { return radians * 180 / std::numbers::pi; }

    AppHarness h;
};

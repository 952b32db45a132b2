/*
 * Shared fixtures for the UI tests. The screen and delegate classes append each callback they
 * receive to the single list returned by calls(), so a test can check which callbacks arrived and
 * in what order. The weak pointers on LoggingScreen let a test reach controls without keeping them
 * alive. UiTest builds a temporary device and launches the app on it; inApp then runs test code
 * with the app's process current, so any work on the app's views must come after launch.
 */
#pragma once
#include "device/Device.h"
#include "ui/ApplicationDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/Slider.h"
#include "ui/Switch.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/View.h"
#include "ui/ViewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

// What the test classes were told, in order ("First viewDidLoad", "delegate openURL torchlet://x").
std::vector<std::string>& calls();

// A screen that logs its appearance calls and the actions it gets.
class LoggingScreen : public ui::ViewController {
public:
    // name_ starts every entry this screen logs, which is how the shared log tells two screens
    // apart, e.g. "First viewDidLoad" versus "Second viewDidLoad".
    explicit LoggingScreen(std::string name) : name_(std::move(name)) {}
    void viewDidLoad() override { calls().push_back(name_ + " viewDidLoad"); }
    void viewWillAppear(bool) override { calls().push_back(name_ + " viewWillAppear"); }
    void viewDidAppear(bool) override { calls().push_back(name_ + " viewDidAppear"); }
    void viewWillDisappear(bool) override { calls().push_back(name_ + " viewWillDisappear"); }
    void viewDidDisappear(bool) override { calls().push_back(name_ + " viewDidDisappear"); }
    void traitCollectionDidChange(const std::optional<ui::TraitCollection>&) override {
        calls().push_back(name_ + " traitCollectionDidChange");
    }

    // These are weak pointers, so none of these fields ever keeps a control alive; a test must
    // lock() one and check the result for null before using it.
    std::weak_ptr<ui::Button> button;
    std::weak_ptr<ui::Button> covered;
    std::weak_ptr<ui::Slider> slider;
    std::weak_ptr<ui::Switch> toggle;
    std::weak_ptr<ui::Label> label;
    std::weak_ptr<ui::PanGestureRecognizer> pan;

    // A null sender is logged as "?" in place of a title, so the entry is still written.
    void pushButton(ui::Button* sender) { calls().push_back(name_ + " pushButton " + (sender ? sender->currentTitle() : "?")); }
    void pressButton(ui::Button*) { calls().push_back(name_ + " pressButton"); }
    // The value is truncated to an int before logging, so a slider at 3.7 logs "slide 3".
    void slide(ui::Slider* sender) { calls().push_back(name_ + " slide " + std::to_string(static_cast<int>(sender->value()))); }
    void toggled(ui::Switch* sender) { calls().push_back(name_ + " toggled " + (sender->isOn() ? "on" : "off")); }
    void doubleTap(ui::TapGestureRecognizer*) { calls().push_back(name_ + " doubleTap"); }
    void dragged(ui::PanGestureRecognizer* p) {
        // Only the y part of the translation is logged, truncated, so a drag of 41.9 points logs
        // "dragged 41".
        calls().push_back(name_ + " dragged " + std::to_string(static_cast<int>(p->translationInView(nullptr).y)));
    }

private:
    std::string name_;
};

class FirstScreen : public LoggingScreen {
public:
    FirstScreen() : LoggingScreen("First") {}
};
// Describes itself for `show`, as the app's light screens do.
class SecondScreen : public LoggingScreen {
public:
    SecondScreen() : LoggingScreen("Second") {}
    // Appends exactly one word to whatever words the caller has already collected.
    void describeState(std::vector<std::string>& words) const { words.push_back("mode=second"); }
};

class TestDelegate : public ui::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(ui::Application&, const ui::LaunchOptions&) override;
    bool openURL(ui::Application&, const foundation::URL& url, const foundation::Dictionary&) override;
    void performActionForShortcutItem(ui::Application&, const ui::ShortcutItem& item, std::function<void(bool)>) override;
    bool continueUserActivity(ui::Application&, const std::shared_ptr<ui::UserActivity>& a,
                              std::function<void(const std::vector<std::shared_ptr<ui::Object>>&)>) override;
    // These four callbacks log fixed entries that carry no screen name, only the "delegate"
    // prefix.
    void applicationDidBecomeActive(ui::Application&) override { calls().push_back("delegate applicationDidBecomeActive"); }
    void applicationWillResignActive(ui::Application&) override { calls().push_back("delegate applicationWillResignActive"); }
    void applicationDidEnterBackground(ui::Application&) override { calls().push_back("delegate applicationDidEnterBackground"); }
    void applicationWillEnterForeground(ui::Application&) override {
        calls().push_back("delegate applicationWillEnterForeground");
    }
};

// Registers the classes above.
void registerTestClasses();

// A temporary device with an app whose bundle holds an Info.plist and the test storyboard; the app's
// entry runs ui::applicationMain with TestDelegate.
class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;

    foundation::Process& launch(const device::LaunchRequest& request = {});
    // Runs `fn` with the app's process current.
    template <class F>
    decltype(auto) inApp(F&& fn) {
        // The process named "Torchlet" is looked up again on every call, so inApp needs the app to
        // be running, that is, it must follow launch(). decltype(auto) hands back whatever fn
        // returns, references included.
        return device->in(*device->running("Torchlet"), std::forward<F>(fn));
    }
    std::shared_ptr<FirstScreen> root();

    std::filesystem::path folder;
    // The fixture owns the device, so the device lasts exactly as long as each test.
    std::unique_ptr<device::Device> device;
};

}  // namespace uitest

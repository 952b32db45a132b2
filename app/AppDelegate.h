#pragma once
#include "LightMode.h"

#include "ui/ApplicationDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace ui {
class Registry;
class Window;
}  // namespace ui

// The application's delegate: start-up, activation, power state, and the routing of links, quick
// actions and continued activities to the two light screens.
class AppDelegate : public ui::ApplicationDelegate {
public:
    static void registerClass(ui::Registry& registry);

    // Launch and activation.
    bool didFinishLaunchingWithOptions(ui::Application& application, const ui::LaunchOptions& launchOptions) override;
    void applicationDidBecomeActive(ui::Application& application) override;
    void applicationWillResignActive(ui::Application& application) override;
    void applicationDidEnterBackground(ui::Application& application) override;
    void applicationWillEnterForeground(ui::Application& application) override;
    void applicationWillTerminate(ui::Application& application) override;
    void powerStateChanged();
    void registerDefaultsFromSettingsBundle();

    // Routing.
    bool openURL(ui::Application& application, const foundation::URL& url, const foundation::Dictionary& options) override;
    void performActionForShortcutItem(ui::Application& application, const ui::ShortcutItem& shortcutItem,
                                      std::function<void(bool succeeded)> completionHandler) override;
    bool continueUserActivity(ui::Application& application, const std::shared_ptr<ui::UserActivity>& userActivity,
                              std::function<void(const std::vector<std::shared_ptr<ui::Object>>&)> restorationHandler) override;
    void initWithScreenMode();
    void initWithLEDsMode();

    // The start-up flag, kept in the process's LaunchState, where the LED screen reads and clears it.
    bool startScreenModeViaURL() const;
    void setStartScreenModeViaURL(bool on);
    const std::shared_ptr<ui::Window>& window() const { return window_; }
    void setWindow(std::shared_ptr<ui::Window> window) override { window_ = std::move(window); }

private:
    // A routing request: the light screen to bring forward, the notification that starts its mode, and
    // whom to tell once it has.
    struct Route {
        LightScreen screen;
        std::string_view notification;
        std::function<void(bool succeeded)> done;
    };
    void route(Route request);
    void routeOnceSettled();

    bool isScreenLightInFront() const;
    void makeScreenLightRoot();
    void applyAlternateIcon(ui::Application& application);

    std::shared_ptr<ui::Window> window_;
    std::optional<Route> pendingRoute_;  // waits for a transition of the light screens to end
};

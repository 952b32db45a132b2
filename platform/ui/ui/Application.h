#pragma once
#include "ui/Error.h"

#include "foundation/URL.h"
#include "foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class ApplicationDelegate;
class Window;
class WindowScene;

enum class ApplicationState { active, inactive, background };

// The running app as the system sees it: one per process (in the process's state).
class Application {
public:
    // The platform's address of the app's own page in the system settings.
    static constexpr const char* openSettingsURLString = "app-settings:";

    static Application& shared();

    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> d) { delegate_ = std::move(d); }

    // The windows made so far (the application keeps them, in the app's one scene) and the key one.
    void addWindow(std::shared_ptr<Window> w);
    const std::vector<std::shared_ptr<Window>>& windows() const { return windows_; }
    Window* keyWindow() const { return keyWindow_; }
    void setKeyWindow(Window* w) { keyWindow_ = w; }

    ApplicationState applicationState() const { return state_; }
    // The key window hears of it: an app in the background is not on screen.
    void setApplicationState(ApplicationState s);

    // Traced at every set ("idle-timer disabled" / "idle-timer enabled").
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled);

    // From the device profile.
    bool supportsAlternateIcons() const;
    const std::optional<std::string>& alternateIconName() const { return iconName_; }
    // Asks for another icon (none: the primary one), which the property list must declare. The completion
    // runs through the run loop, with an error when the device refuses or the icon is not declared; a
    // change is traced ("icon <name>", "icon primary").
    void setAlternateIconName(std::optional<std::string> name, std::function<void(const std::optional<Error>&)> completion = {});

    // Hands a link to the system (traced "open <url>"), which opens it once this turn is over: one of the
    // app's own scheme (the bundle's URL types, compared without letter case) comes back to the delegate's
    // `openURL` through the run loop; any other opens elsewhere and the app leaves for it (resigns active,
    // enters the background). The completion then runs, told whether the system opened the link.
    void open(const foundation::URL& url, const foundation::Dictionary& options = {},
              std::move_only_function<void(bool)> completion = {});

private:
    std::shared_ptr<ApplicationDelegate> delegate_;
    std::vector<std::shared_ptr<Window>> windows_;
    std::shared_ptr<WindowScene> scene_;
    Window* keyWindow_ = nullptr;
    ApplicationState state_ = ApplicationState::inactive;
    bool idleTimerDisabled_ = false;
    std::optional<std::string> iconName_;
};

}  // namespace ui

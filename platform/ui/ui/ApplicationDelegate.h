#pragma once
#include "ui/LaunchOptions.h"
#include "ui/Object.h"
#include "ui/ShortcutItem.h"
#include "ui/UserActivity.h"

#include "foundation/URL.h"
#include "foundation/Value.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Application;
class Window;

// The app's side of the application: the platform calls these on the main thread. Each does nothing
// unless overridden.
class ApplicationDelegate : public Object {
public:
    virtual bool didFinishLaunchingWithOptions(Application&, const LaunchOptions&) { return true; }
    virtual bool openURL(Application&, const foundation::URL&, const foundation::Dictionary& options) {
        (void)options;
        return false;
    }
    virtual void performActionForShortcutItem(Application&, const ShortcutItem&,
                                              std::function<void(bool succeeded)> completionHandler) {
        (void)completionHandler;
    }
    virtual bool continueUserActivity(Application&, const std::shared_ptr<UserActivity>&,
                                      std::function<void(const std::vector<std::shared_ptr<Object>>&)> restorationHandler) {
        (void)restorationHandler;
        return false;
    }
    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationWillTerminate(Application&) {}

    // The platform hands over the window it made from the main storyboard before launching finishes.
    virtual void setWindow(std::shared_ptr<Window> window) { (void)window; }
};

}  // namespace ui

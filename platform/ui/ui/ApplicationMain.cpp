/*
 * Runs the launch sequence once and returns with the application active and its delegate set. The
 * order matters: the window exists and the delegate has it before launching is reported, and
 * routing waits for the launch handler's answer.
 */
#include "ui/ApplicationMain.h"

#include "ui/Application.h"
#include "ui/ApplicationDelegate.h"
#include "ui/LaunchOptions.h"
#include "ui/Registry.h"
#include "ui/Storyboard.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include "foundation/Bundle.h"
#include "foundation/Process.h"

#include <stdexcept>

namespace ui {

int applicationMain(int argc, char** argv, const std::string& delegateClassName) {
    (void)argc;
    (void)argv;
    auto& process = foundation::Process::current();
    auto& app = Application::shared();
    // make returns a general Object. The cast gives null both for an unknown name and for a class
    // that is not a delegate, and either case throws.
    auto delegate = std::dynamic_pointer_cast<ApplicationDelegate>(Registry::shared().make(delegateClassName));
    if (!delegate) throw std::runtime_error("no application delegate class '" + delegateClassName + "' is registered");
    app.setDelegate(delegate);

    std::shared_ptr<Window> window;
    const auto* storyboardName = foundation::find(process.mainBundle().infoDictionary(), "UIMainStoryboardFile");
    if (storyboardName && storyboardName->asString()) {
        window = std::make_shared<Window>();
        // The window joins the application, and so its scene, before it gets its root controller
        // and before the delegate receives it.
        app.addWindow(window);
        window->setRootViewController(Storyboard::named(*storyboardName->asString())->instantiateInitialViewController());
        delegate->setWindow(window);
    }

    // The launch options are a copy taken from the process's state.
    const LaunchOptions options = process.state<LaunchOptions>();
    const bool route = delegate->didFinishLaunchingWithOptions(app, options);
    // If the handler made any window key, this one is left as it is. Without a storyboard there is
    // no window to show.
    if (window && !app.keyWindow()) window->makeKeyAndVisible();

    if (route) {
        if (options.url) delegate->openURL(app, *options.url, {});
        // The completion and restoration handlers are empty, so the routing results are ignored.
        if (options.shortcutItem) delegate->performActionForShortcutItem(app, *options.shortcutItem, [](bool) {});
        if (options.userActivityDictionary && options.userActivityDictionary->userActivity)
            delegate->continueUserActivity(app, options.userActivityDictionary->userActivity, [](const auto&) {});
    }
    // The state is set before the delegate hears didBecomeActive, so it already sees active, and
    // the key window is told of the change.
    app.setApplicationState(ApplicationState::active);
    delegate->applicationDidBecomeActive(app);
    return 0;
}

}  // namespace ui

/*
 * Drives the app through its lifecycle states. Each entry point finds the shared application and
 * does nothing before a delegate is set; otherwise it changes the state, then calls the matching
 * delegate method. Events from outside go through `deliver`, which brings a backgrounded app
 * forward, runs the handler and leaves the app active. Trait changes walk the controller tree from
 * the key window's root.
 */
#include "ui/SystemEvents.h"

#include "ui/Application.h"
#include "ui/ApplicationDelegate.h"
#include "ui/UserActivity.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include "foundation/RunLoop.h"

#include <functional>

namespace ui::system {

namespace {

// The app counts as running only once it has a delegate, so every event before launch is ignored.
Application* running() {
    auto& app = Application::shared();
    return app.delegate() ? &app : nullptr;
}

void makeActive(Application& app) {
    // The state is set first, so the delegate already sees the app as active.
    app.setApplicationState(ApplicationState::active);
    app.delegate()->applicationDidBecomeActive(app);
}

// Hands the app something from outside: a backgrounded app comes forward around the handler.
void deliver(const std::function<void(Application&, ApplicationDelegate&)>& handler) {
    Application* app = running();
    if (!app) return;
    auto delegate = app->delegate();
    const bool wasBackground = app->applicationState() == ApplicationState::background;
    // Only a backgrounded app is resumed and hears `applicationWillEnterForeground`; an inactive
    // app goes straight to the handler.
    if (wasBackground) {
        foundation::RunLoop::main().resume();
        app->setApplicationState(ApplicationState::inactive);
        delegate->applicationWillEnterForeground(*app);
    }
    handler(*app, *delegate);
    // Checked after the handler, since the handler may change the state; an app already active
    // gets no second `applicationDidBecomeActive`.
    if (app->applicationState() != ApplicationState::active) makeActive(*app);
}

// Pre-order walk: the controller, then its children in order, then what it presents, recursively.
void walk(ViewController& vc, const std::function<void(ViewController&)>& fn) {
    fn(vc);
    for (auto& c : vc.children()) walk(*c, fn);
    if (auto p = vc.presentedViewController()) walk(*p, fn);
}

}  // namespace

bool resignActive() {
    Application* app = running();
    // Only an active app resigns; from any other state this returns false without any call.
    if (!app || app->applicationState() != ApplicationState::active) return false;
    app->setApplicationState(ApplicationState::inactive);
    app->delegate()->applicationWillResignActive(*app);
    return true;
}

void becomeActive() {
    Application* app = running();
    if (app && app->applicationState() == ApplicationState::inactive) makeActive(*app);
}

void enterBackground() {
    Application* app = running();
    if (!app || app->applicationState() == ApplicationState::background) return;
    auto delegate = app->delegate();
    // Does nothing from inactive. From active it sends `applicationWillResignActive` first, so the
    // order is resign, background, `applicationDidEnterBackground`, suspend.
    resignActive();
    app->setApplicationState(ApplicationState::background);
    delegate->applicationDidEnterBackground(*app);
    // Once its handlers have run the app is suspended: nothing more of it runs until it comes back.
    foundation::RunLoop::main().suspend();
}

void enterForeground() {
    // The empty handler leaves only the foreground and activation steps; an app that is already
    // active hears nothing.
    deliver([](Application&, ApplicationDelegate&) {});
}

void openURL(const foundation::URL& url) {
    deliver([&](Application& app, ApplicationDelegate& d) { d.openURL(app, url, {}); });
}

void performShortcut(const ShortcutItem& item) {
    deliver([&](Application& app, ApplicationDelegate& d) { d.performActionForShortcutItem(app, item, [](bool) {}); });
}

void continueActivity(const std::string& activityType) {
    auto activity = std::make_shared<UserActivity>(activityType);
    // The completion handlers given to the delegate ignore what they receive.
    deliver([&](Application& app, ApplicationDelegate& d) { d.continueUserActivity(app, activity, [](const auto&) {}); });
}

void traitsChanged(const TraitCollection& previous) {
    Application* app = running();
    if (!app || !app->keyWindow() || !app->keyWindow()->rootViewController()) return;
    // Unchanged traits send nothing. Only controllers whose view is loaded are told.
    if (previous == TraitCollection::current()) return;
    walk(*app->keyWindow()->rootViewController(), [&](ViewController& vc) {
        if (vc.isViewLoaded()) vc.traitCollectionDidChange(previous);
    });
}

std::shared_ptr<ViewController> frontViewController() {
    auto& app = Application::shared();
    if (!app.keyWindow()) return nullptr;
    auto vc = app.keyWindow()->rootViewController();
    while (vc && vc->presentedViewController()) vc = vc->presentedViewController();
    return vc;
}

}  // namespace ui::system

#include "ui/Application.h"

#include "ui/ApplicationDelegate.h"
#include "ui/Window.h"
#include "ui/WindowScene.h"

#include "foundation/Process.h"

namespace ui {

Application& Application::shared() { return foundation::Process::current().state<Application>(); }

void Application::addWindow(std::shared_ptr<Window> w) {
    if (!w) return;
    if (!scene_) scene_ = std::make_shared<WindowScene>();
    w->setWindowScene(scene_);
    windows_.push_back(std::move(w));
}

void Application::setIdleTimerDisabled(bool disabled) {
    idleTimerDisabled_ = disabled;
    foundation::Process::current().trace().emit("idle-timer", disabled ? "disabled" : "enabled");
}

bool Application::supportsAlternateIcons() const {
    return foundation::Process::current().profile().supportsAlternateIcons;
}

void Application::setAlternateIconName(std::optional<std::string> name,
                                       std::function<void(const std::optional<Error>&)> completion) {
    auto& process = foundation::Process::current();
    std::optional<Error> error;
    if (!process.profile().supportsAlternateIcons || process.profile().refusesIconChange) {
        error = Error{"The requested operation couldn't be completed because the feature is not supported."};
    } else {
        iconName_ = name;
        process.trace().emit("icon", name.value_or("primary"));
    }
    if (completion) process.runLoop().dispatchAsync([completion, error] { completion(error); });
}

void Application::open(const foundation::URL& url, const foundation::Dictionary&,
                       std::move_only_function<void(bool)> completion) {
    // The options ask the system for nothing the simulated phone does differently.
    auto& process = foundation::Process::current();
    process.trace().emit("open", url.absoluteString());
    const auto& openLink = process.system().openLink;
    const bool opened = openLink && openLink(url);
    if (completion)
        process.runLoop().dispatchAsync([completion = std::move(completion), opened]() mutable { completion(opened); });
}

}  // namespace ui

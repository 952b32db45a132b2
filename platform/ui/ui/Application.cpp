#include "ui/Application.h"

#include "ui/ApplicationDelegate.h"
#include "ui/UIProfile.h"
#include "ui/Window.h"
#include "ui/WindowScene.h"

#include "foundation/Bundle.h"
#include "foundation/Process.h"

namespace ui {

Application& Application::shared() { return foundation::Process::current().state<Application>(); }

void Application::addWindow(std::shared_ptr<Window> w) {
    if (!w) return;
    if (!scene_) scene_ = std::make_shared<WindowScene>();
    w->setWindowScene(scene_);
    windows_.push_back(std::move(w));
}

void Application::setApplicationState(ApplicationState s) {
    if (s == state_) return;
    state_ = s;
    if (keyWindow_) keyWindow_->screenChanged();
}

void Application::setIdleTimerDisabled(bool disabled) {
    idleTimerDisabled_ = disabled;
    foundation::Process::current().trace().emit("idle-timer", disabled ? "disabled" : "enabled");
}

bool Application::supportsAlternateIcons() const { return UIProfile::current().supportsAlternateIcons; }

namespace {

// The alternate icons the app's property list declares (CFBundleIcons, CFBundleAlternateIcons).
bool declaresAlternateIcon(const std::string& name) {
    const auto* icons = foundation::find(foundation::Bundle::main().infoDictionary(), "CFBundleIcons");
    const auto* iconsDict = icons ? icons->asDictionary() : nullptr;
    const auto* alternates = iconsDict ? foundation::find(*iconsDict, "CFBundleAlternateIcons") : nullptr;
    return alternates && alternates->asDictionary() && foundation::find(*alternates->asDictionary(), name);
}

}  // namespace

void Application::setAlternateIconName(std::optional<std::string> name,
                                       std::function<void(const std::optional<Error>&)> completion) {
    auto& process = foundation::Process::current();
    std::optional<Error> error;
    const auto& profile = UIProfile::current();
    if (!profile.supportsAlternateIcons || profile.refusesIconChange) {
        error = Error{"The requested operation couldn't be completed because the feature is not supported."};
    } else if (name && !declaresAlternateIcon(*name)) {
        error = Error{"The file doesn’t exist."};
    } else {
        iconName_ = name;
        process.trace().emit("icon", name.value_or("primary"));
    }
    if (completion) process.runLoop().dispatchAsync([completion, error] { completion(error); });
}

// The request is traced as the app makes it; as on the phone the system opens the link once this turn is
// over: one of the app's own scheme back into it, any other elsewhere, which the app leaves for. The
// completion hears whether the system opened it.
void Application::open(const foundation::URL& url, const foundation::Dictionary&,
                       std::move_only_function<void(bool)> completion) {
    // The options ask the system for nothing the simulated phone does differently.
    auto& process = foundation::Process::current();
    process.trace().emit("open", url.absoluteString());
    process.runLoop().dispatchAsync([&process, url, completion = std::move(completion)]() mutable {
        const auto& openLink = process.system().openLink;
        const bool opened = openLink && openLink(url);
        // After what the system handed on through the run loop (the app's own handler first).
        if (completion)
            process.runLoop().dispatchAsync([completion = std::move(completion), opened]() mutable { completion(opened); });
    });
}

}  // namespace ui

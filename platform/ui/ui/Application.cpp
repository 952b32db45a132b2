#include "ui/Application.h"

#include "ui/ApplicationDelegate.h"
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

bool Application::isOwnScheme(const foundation::URL& url) const {
    const auto& info = foundation::Bundle::main().infoDictionary();
    const auto* types = foundation::find(info, "CFBundleURLTypes");
    if (!types || !types->asArray()) return false;
    for (const auto& type : *types->asArray()) {
        const auto* dict = type.asDictionary();
        const auto* schemes = dict ? foundation::find(*dict, "CFBundleURLSchemes") : nullptr;
        if (!schemes || !schemes->asArray()) continue;
        for (const auto& s : *schemes->asArray())
            if (s.asString() && *s.asString() == url.scheme()) return true;
    }
    return false;
}

void Application::open(const foundation::URL& url, const foundation::Dictionary& options, std::function<void(bool)> completion) {
    auto& process = foundation::Process::current();
    if (isOwnScheme(url)) {
        process.runLoop().dispatchAsync([url, options] {
            auto& app = Application::shared();
            if (app.delegate()) app.delegate()->openURL(app, url, options);
        });
    } else {
        process.trace().emit("open", url.absoluteString());
    }
    if (completion) process.runLoop().dispatchAsync([completion] { completion(true); });
}

}  // namespace ui

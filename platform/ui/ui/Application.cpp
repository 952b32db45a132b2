#include "ui/Application.h"

#include "ui/ApplicationDelegate.h"
#include "ui/UIProfile.h"
#include "ui/Window.h"

#include "foundation/Bundle.h"
#include "foundation/Process.h"

namespace ui {

Application& Application::shared() { return foundation::Process::current().state<Application>(); }

void Application::addWindow(std::shared_ptr<Window> w) {
    if (w) windows_.push_back(std::move(w));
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

bool Application::supportsAlternateIcons() const {
    return UIProfile::current().supportsAlternateIcons;
}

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

bool Application::isOwnScheme(const foundation::URL& url) const {
    const auto& info = foundation::Bundle::main().infoDictionary();
    const auto* types = foundation::find(info, "CFBundleURLTypes");
    if (!types || !types->asArray()) return false;
    for (const auto& type : *types->asArray()) {
        const auto* dict = type.asDictionary();
        const auto* schemes = dict ? foundation::find(*dict, "CFBundleURLSchemes") : nullptr;
        if (!schemes || !schemes->asArray()) continue;
        for (const auto& s : *schemes->asArray())
            if (s.asString() && url.hasScheme(*s.asString())) return true;
    }
    return false;
}

// As on the phone the request is asynchronous: the system opens the link once this turn is over. With a
// device the system decides where it goes (the app leaves for anything not its own); a lone process
// keeps its own links and sends the others nowhere.
void Application::open(const foundation::URL& url, const foundation::Dictionary& options, std::function<void(bool)> completion) {
    auto& process = foundation::Process::current();
    process.runLoop().dispatchAsync([&process, url, options, completion = std::move(completion)] {
        if (auto* services = process.system().services) {
            services->openLink(url.absoluteString());
        } else if (auto& app = Application::shared(); app.isOwnScheme(url)) {
            if (app.delegate()) app.delegate()->openURL(app, url, options);
        } else {
            process.trace().emit("open", url.absoluteString());
        }
        if (completion) completion(true);
    });
}

}  // namespace ui

#include "device/Device.h"

#include "device/WidgetHost.h"

#include "foundation/Bundle.h"
#include "foundation/UserDefaults.h"

#include "ui/LaunchOptions.h"
#include "ui/SystemEvents.h"
#include "ui/TraitCollection.h"

#include <vector>

namespace device {

Device::Device(std::filesystem::path storage, std::unique_ptr<foundation::Clock> clock)
    : storage_(std::move(storage)),
      clock_(clock ? std::move(clock) : std::make_unique<foundation::VirtualClock>()),
      trace_(*clock_),
      system_{*clock_, trace_, storage_, profile_, [this](const foundation::URL& url) { return openLink(url); }} {
    std::filesystem::create_directories(storage_);
}

Device::~Device() {
    // The device is switched off: processes end without a trace of it.
    trace_.setSink(nullptr);
    trace_.setKeepLines(false);
    while (!processes_.empty()) quit(std::string(processes_.begin()->first));
}

void Device::install(Deliverable deliverable) {
    auto name = deliverable.name;
    auto& registry = appIntents_[name] = appintents::Registry{};
    if (deliverable.appIntents) deliverable.appIntents(registry);
    deliverables_[name] = std::move(deliverable);
}

const appintents::Registry* Device::appIntents(const std::string& name) const {
    auto it = appIntents_.find(name);
    return it == appIntents_.end() ? nullptr : &it->second;
}

const Deliverable* Device::deliverable(const std::string& name) const {
    auto it = deliverables_.find(name);
    return it == deliverables_.end() ? nullptr : &it->second;
}

namespace {

ui::LaunchOptions launchOptions(const LaunchRequest& request) {
    ui::LaunchOptions options;
    if (request.url) options.url = foundation::URL::fromString(*request.url);
    if (request.shortcut) options.shortcutItem = ui::ShortcutItem{*request.shortcut, ""};
    if (request.activity)
        options.userActivityDictionary = ui::UserActivityDictionary{*request.activity, std::make_shared<ui::UserActivity>(*request.activity)};
    return options;
}

}  // namespace

std::vector<std::string> Device::deliverableNames() const {
    std::vector<std::string> names;
    for (const auto& [name, d] : deliverables_) names.push_back(name);
    return names;
}

WidgetHost& Device::widgets() {
    if (!widgets_) widgets_ = std::make_unique<WidgetHost>(*this);
    return *widgets_;
}

foundation::Process& Device::launch(const std::string& name, const LaunchRequest& request) {
    quit(name);
    const Deliverable* d = deliverable(name);
    auto bundle = d ? d->bundle : std::filesystem::path();
    auto& process = *(processes_[name] = std::make_unique<foundation::Process>(system_, bundle));
    trace_.emit("launch", name);
    process.state<ui::LaunchOptions>() = launchOptions(request);
    if (d && d->entry) {
        foundation::Process::Scope scope(process);
        std::string argv0 = name;
        char* argv[] = {argv0.data(), nullptr};
        d->entry(1, argv);
    }
    return process;
}

void Device::quit(const std::string& requested) {
    const std::string name = requested;  // the caller's text may live in the map entry erased below
    auto it = processes_.find(name);
    if (it == processes_.end()) return;
    auto process = std::move(it->second);
    processes_.erase(it);
    process->terminate();
    trace_.emit("quit", name);
}

foundation::Process* Device::running(const std::string& name) {
    auto it = processes_.find(name);
    return it == processes_.end() ? nullptr : it->second.get();
}

void Device::writeSetting(const std::string& name, const std::string& key, foundation::Value value) {
    if (auto* process = running(name)) {
        foundation::Process::Scope scope(*process);
        auto& defaults = process->userDefaults();
        defaults.setObject(key, std::move(value));
        defaults.synchronize();
        return;
    }
    // Not running: the settings page writes the store file the app will read at its next launch.
    const Deliverable* d = deliverable(name);
    foundation::Process visitor(system_, d ? d->bundle : std::filesystem::path());
    foundation::Process::Scope scope(visitor);
    auto& defaults = visitor.userDefaults();
    defaults.setObject(key, std::move(value));
    defaults.synchronize();
}

void Device::setLowPowerMode(bool on) {
    if (profile_.lowPowerMode == on) return;
    profile_.lowPowerMode = on;
    for (auto& [name, process] : processes_) {
        foundation::Process::Scope scope(*process);
        process->processInfo().lowPowerModeChanged();
    }
}

void Device::setWidthClass(foundation::DeviceProfile::WidthClass width) {
    if (profile_.width == width) return;
    std::map<std::string, ui::TraitCollection> before;
    for (auto& [name, process] : processes_) before[name] = in(*process, [] { return ui::TraitCollection::current(); });
    profile_.width = width;
    for (auto& [name, process] : processes_) {
        auto previous = before[name];
        post(name, [previous] { ui::system::traitsChanged(previous); });
    }
}

bool Device::post(const std::string& name, foundation::Task fn) {
    auto* process = running(name);
    if (!process) return false;
    process->runLoop().dispatchAsync(std::move(fn));
    return true;
}

void Device::background(const std::string& name) { post(name, [] { ui::system::enterBackground(); }); }

void Device::foreground(const std::string& name) { post(name, [] { ui::system::enterForeground(); }); }

bool Device::open(const std::string& name, const std::string& url) {
    auto parsed = foundation::URL::fromString(url);
    return parsed && post(name, [u = *parsed] { ui::system::openURL(u); });
}

bool Device::shortcut(const std::string& name, const std::string& type) {
    return post(name, [type] { ui::system::performShortcut({type, ""}); });
}

bool Device::activity(const std::string& name, const std::string& type) {
    return post(name, [type] { ui::system::continueActivity(type); });
}

bool Device::openLink(const foundation::URL& url) {
    const std::string scheme = url.scheme();
    for (const auto& [name, d] : deliverables_) {
        // A running program's bundle has read its property list already.
        auto* process = running(name);
        const bool owns = process ? process->mainBundle().declaresURLScheme(scheme)
                                  : foundation::Bundle(d.bundle, profile_.language).declaresURLScheme(scheme);
        if (!owns) continue;
        if (process) post(name, [url] { ui::system::openURL(url); });
        else launch(name, {.url = url.absoluteString()});
        return true;
    }
    return true;
}

void Device::runUntilIdle() {
    for (auto& [name, process] : processes_) {
        foundation::Process::Scope scope(*process);
        process->runLoop().runUntilIdle();
    }
}

void Device::runFor(foundation::Nanos d) {
    // All processes share one clock: step to each next due time across every loop, half-open as runFor is.
    const foundation::Nanos end = clock_->now() + d;
    for (;;) {
        runUntilIdle();
        foundation::Nanos next = -1;
        for (auto& [name, process] : processes_) {
            auto t = process->runLoop().nextDueTime();
            if (t >= 0 && (next < 0 || t < next)) next = t;
        }
        if (next < 0 || next >= end) break;
        clock_->advanceTo(next);
    }
    clock_->advanceTo(end);
}

}  // namespace device

/*
 * Runs the simulated phone. It installs deliverables and reads each one's Info.plist once into a
 * cache, then launches and ends their processes. It tracks which app is in front and routes links,
 * quick actions and activities to the app that declares them. Work reaches a process either posted
 * to its run loop or run inside it under a Process::Scope. runUntilIdle and runFor drive every
 * process's loop on one shared clock.
 */
#include "device/Device.h"

#include "device/WidgetHost.h"

#include "foundation/Bundle.h"
#include "foundation/PropertyList.h"
#include "foundation/URL.h"
#include "foundation/UserDefaults.h"

#include "ui/LaunchOptions.h"
#include "ui/SystemEvents.h"
#include "ui/TraitCollection.h"
#include "ui/UIProfile.h"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace device {

// A null clock falls back to a VirtualClock. Links opened through the system go to route as asked
// by an app, so route leaves their open trace to the app; permission prompts go through prompt.
Device::Device(std::filesystem::path storage, std::unique_ptr<foundation::Clock> clock)
    : storage_(std::move(storage)),
      clock_(clock ? std::move(clock) : std::make_unique<foundation::VirtualClock>()),
      trace_(*clock_),
      system_{*clock_,
              trace_,
              storage_,
              profile_,
              [this](const foundation::URL& url) { return route(url, true); },
              [this](foundation::Process& process, const std::function<void()>& answer) { prompt(process, answer); }} {
    // Creates the storage directory with its parents when missing; a failure throws from the
    // filesystem library.
    std::filesystem::create_directories(storage_);
}

Device::~Device() {
    // The device is switched off: processes end without a trace of it.
    trace_.setSink(nullptr);
    // end erases each entry, so the loop keeps taking the first remaining process until the map is
    // empty.
    trace_.setKeepLines(false);
    while (!processes_.empty()) end(std::string(processes_.begin()->first));
}

void Device::install(Deliverable deliverable) {
    // The name is copied first because the deliverable is moved away below. Reinstalling drops the
    // cached property list, so the next read sees the new bundle.
    auto name = deliverable.name;
    infoCache_.erase(name);
    // The registry is reset and stored before the deliverable's callback fills it in place.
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

// Read once per installation: the system reads a program's property list when it is installed.
const Device::InfoEntry* Device::infoEntry(const std::string& name) const {
    const Deliverable* d = deliverable(name);
    if (!d) return nullptr;
    // Failures are cached too, so a missing or damaged file is not read again until the next
    // install.
    auto cached = infoCache_.find(name);
    if (cached == infoCache_.end()) {
        const auto file = d->bundle / "Info.plist";
        auto info = foundation::readPropertyList(file);
        InfoEntry entry;
        if (info && info->asDictionary()) {
            entry.info = *info->asDictionary();
            entry.extension = ExtensionInfo::of(*entry.info, d->bundle);
        } else {
            // A launch says only which of the two: whatever else is wrong counts as damage.
            const int error = info ? 0 : info.error().error;
            entry.info =
                foundation::fail(error == ENOENT ? "the property list is missing" : "the property list is damaged", file, error);
        }
        cached = infoCache_.emplace(name, std::move(entry)).first;
    }
    return &cached->second;
}

foundation::Expected<const foundation::Dictionary*> Device::infoDictionary(const std::string& name) const {
    // An unknown name yields this empty dictionary rather than an error, so it declares nothing
    // and isApp counts it as an app.
    static const foundation::Dictionary none;
    const InfoEntry* entry = infoEntry(name);
    if (!entry) return &none;
    if (!entry->info) return std::unexpected(entry->info.error());
    return &*entry->info;
}

// Extensions say so in their property list; everything else the system starts is an app.
bool Device::isApp(const std::string& name) const {
    // False when the property list cannot be read.
    auto info = infoDictionary(name);
    return info && !foundation::find(**info, "NSExtension");
}

const ExtensionInfo& Device::extensionInfo(const std::string& name) const {
    static const ExtensionInfo none;
    const InfoEntry* entry = infoEntry(name);
    return entry ? entry->extension : none;  // a missing or damaged property list says nothing
}

namespace {

// The texts an Info.plist declares under `key`: an array of strings, or of dictionaries holding the
// string `field`.
std::vector<std::string> declared(const foundation::Dictionary& info, const char* key, const char* field = nullptr) {
    // Entries of the wrong type are skipped. With a field, each entry must be a dictionary whose
    // field is a string; without one, each entry must itself be a string.
    std::vector<std::string> out;
    const auto* list = foundation::find(info, key);
    if (!list || !list->asArray()) return out;
    for (const auto& entry : *list->asArray()) {
        const auto* dict = field ? entry.asDictionary() : nullptr;
        const auto* value = dict ? foundation::find(*dict, field) : &entry;
        if (value && value->asString()) out.push_back(*value->asString());
    }
    return out;
}

}  // namespace

// URL schemes are matched by declaresURLScheme, the other kinds by exact string equality against
// the collected values.
bool Device::declares(const std::string& name, Declaration kind, const std::string& value) const {
    auto read = infoDictionary(name);
    if (!read) return false;
    const foundation::Dictionary& info = **read;
    std::vector<std::string> values;
    switch (kind) {
        case Declaration::urlScheme: return foundation::declaresURLScheme(info, value);
        case Declaration::quickAction:
            values = declared(info, "UIApplicationShortcutItems", "UIApplicationShortcutItemType");
            break;
        case Declaration::activityType: values = declared(info, "NSUserActivityTypes"); break;
    }
    return std::find(values.begin(), values.end(), value) != values.end();
}

namespace {

ui::LaunchOptions launchOptions(const LaunchRequest& request) {
    ui::LaunchOptions options;
    if (request.url) options.url = foundation::URL::fromString(*request.url);
    // The activity string fills both the dictionary's first member and a new UserActivity built
    // from it.
    if (request.activity)
        options.userActivityDictionary =
            ui::UserActivityDictionary{*request.activity, std::make_shared<ui::UserActivity>(*request.activity)};
    return options;
}

}  // namespace

std::vector<std::string> Device::deliverableNames() const {
    std::vector<std::string> names;
    for (const auto& [name, d] : deliverables_) names.push_back(name);
    return names;
}

WidgetHost& Device::widgets() {
    // Created on first use and kept for the device's lifetime.
    if (!widgets_) widgets_ = std::make_unique<WidgetHost>(*this);
    return *widgets_;
}

foundation::Process& Device::launch(const std::string& name, const LaunchRequest& request) {
    // A running copy is quit first, so each launch starts a fresh process, and the old one hears
    // enterBackground and is traced as quit. An unknown name still starts a process, with an empty
    // bundle path and no property list.
    quit(name);
    const Deliverable* d = deliverable(name);
    std::optional<foundation::Dictionary> info;
    if (d) {
        // A program without its property list does not start at all.
        auto read = infoDictionary(name);
        if (!read) throw LaunchError(read.error().path.string() + ": " + read.error().what);
        info = **read;
    }
    // Only apps come to the front, and this happens before the new process exists, so the previous
    // front app is told first.
    if (d && isApp(name)) bringToFront(name);
    auto bundle = d ? d->bundle : std::filesystem::path();
    // The process is stored before its entry runs, so code inside the entry finds it by name.
    auto& process = *(processes_[name] = std::make_unique<foundation::Process>(system_, bundle, std::move(info)));
    trace_.emit("launch", name);
    // Launch options are in the process state before the entry runs; a shortcut item is added to
    // them after the URL and activity.
    auto& options = process.state<ui::LaunchOptions>() = launchOptions(request);
    if (request.shortcut) options.shortcutItem = shortcutItem(name, *request.shortcut);
    if (d && d->entry) {
        foundation::Process::Scope scope(process);
        std::string argv0 = name;
        char* argv[] = {argv0.data(), nullptr};
        // The entry runs under the process's scope with argv holding only the name, and its return
        // value is ignored.
        d->entry(1, argv);
    }
    return process;
}

void Device::quit(const std::string& name) {
    auto* process = running(name);
    if (!process) return;
    // The app hears enterBackground before its process ends; a name that is not running is
    // ignored.
    in(*process, [] { ui::system::enterBackground(); });
    if (front_ == name) front_.reset();
    end(name);
}

void Device::end(const std::string& requested) {
    const std::string name = requested;  // the caller's text may live in the map entry erased below
    auto it = processes_.find(name);
    if (it == processes_.end()) return;
    // The process is taken out of the map before terminate, so running(name) finds nothing during
    // teardown; quit is traced only afterwards.
    auto process = std::move(it->second);
    processes_.erase(it);
    process->terminate();
    process.reset();
    if (front_ == name) front_.reset();
    trace_.emit("quit", name);
}

foundation::Process* Device::running(const std::string& name) {
    auto it = processes_.find(name);
    return it == processes_.end() ? nullptr : it->second.get();
}

void Device::withSettings(const std::string& name, const std::function<void(foundation::UserDefaults&)>& fn) {
    // A running app's own defaults object is used, so a change shows in it at once.
    if (auto* process = running(name)) {
        foundation::Process::Scope scope(*process);
        return fn(process->userDefaults());
    }
    // Not running: the settings page works on the store file the app will read at its next launch.
    const Deliverable* d = deliverable(name);
    foundation::Process visitor(system_, d ? d->bundle : std::filesystem::path());
    foundation::Process::Scope scope(visitor);
    fn(visitor.userDefaults());
}

void Device::writeSetting(const std::string& name, const std::string& key, foundation::Value value) {
    withSettings(name, [&](foundation::UserDefaults& defaults) {
        defaults.setObject(key, std::move(value));
        // synchronize runs before a temporary process, if one was made, goes away.
        defaults.synchronize();
    });
}

foundation::Dictionary Device::storedSettings(const std::string& name) {
    foundation::Dictionary stored;
    withSettings(name, [&](foundation::UserDefaults& defaults) { stored = defaults.persistentDomain(); });
    return stored;
}

void Device::setLowPowerMode(bool on) {
    // Only a real change notifies, and each running process hears it under its own scope.
    if (profile_.lowPowerMode == on) return;
    profile_.lowPowerMode = on;
    for (auto& [name, process] : processes_) {
        foundation::Process::Scope scope(*process);
        process->processInfo().lowPowerModeChanged();
    }
}

void Device::accessChanged() {
    // Names are collected first because quit erases map entries; extensions stay running.
    std::vector<std::string> apps;
    for (const auto& [name, process] : processes_)
        if (isApp(name)) apps.push_back(name);
    for (const auto& name : apps) quit(name);
}

void Device::setWidthClass(ui::SizeClass width) {
    auto& ui = profile_.part<ui::UIProfile>();
    if (ui.horizontalSizeClass == width) return;
    // Traits are read in every process before the size class changes, so each traitsChanged gets
    // that process's previous collection; the notifications are posted, not run at once.
    std::map<std::string, ui::TraitCollection> before;
    for (auto& [name, process] : processes_) before[name] = in(*process, [] { return ui::TraitCollection::current(); });
    ui.horizontalSizeClass = width;
    for (auto& [name, process] : processes_) {
        auto previous = before[name];
        post(name, [previous] { ui::system::traitsChanged(previous); });
    }
}

bool Device::post(const std::string& name, foundation::Task fn) {
    // False when the process is not running; otherwise the task is queued on its run loop.
    auto* process = running(name);
    if (!process) return false;
    process->runLoop().dispatchAsync(std::move(fn));
    return true;
}

void Device::bringToFront(const std::string& name) {
    // The old front app is told it entered the background before the new name takes the front;
    // naming the current front app does nothing.
    if (front_ == name) return;
    leaveFront();
    front_ = name;
}

bool Device::handToFront(const std::string& name, foundation::Task fn) {
    // False when the process is not running. Apps come to the front first, while an extension gets
    // the task without changing which app is in front.
    auto* process = running(name);
    if (!process) return false;
    if (isApp(name)) bringToFront(name);
    auto& loop = process->runLoop();
    if (!loop.isSuspended()) return post(name, std::move(fn));
    // A suspended app is resumed and hears of it before anything that waited meanwhile runs.
    loop.resume();
    in(*process, fn);
    return true;
}

void Device::leaveFront() {
    // front_ is cleared before the leaving app is told, and a front app that is no longer running
    // is simply dropped.
    if (!front_) return;
    const std::string leaving = *front_;
    front_.reset();
    if (auto* process = running(leaving)) in(*process, [] { ui::system::enterBackground(); });
}

void Device::background(const std::string& name) {
    // Unlike leaveFront, the notification is posted rather than run at once.
    if (front_ == name) front_.reset();
    post(name, [] { ui::system::enterBackground(); });
}

void Device::foreground(const std::string& name) {
    handToFront(name, [] { ui::system::enterForeground(); });
}

bool Device::openLink(const std::string& url) {
    auto parsed = foundation::URL::fromString(url);
    // An unparsable string opens nothing and returns false.
    return parsed && route(*parsed, false);
}

bool Device::openLink(const foundation::URL& url) { return route(url, false); }

bool Device::route(const foundation::URL& url, bool askedByApp) {
    // When several deliverables declare the scheme, the last in iteration order wins. A link
    // always counts as handled: an unclaimed one leaves the front, a stopped target is launched
    // with the URL, and a running one gets openURL.
    std::optional<std::string> target;
    for (const auto& [name, d] : deliverables_)
        if (declares(name, Declaration::urlScheme, url.scheme())) target = name;
    if (!target) {
        // Another app of the phone takes it (the browser, the settings page): the one in front leaves.
        // What the app asks for it has traced itself.
        if (!askedByApp) trace_.emit("open", url.absoluteString());
        leaveFront();
        return true;
    }
    if (!running(*target)) {
        launch(*target, LaunchRequest{.url = url.absoluteString()});
        return true;
    }
    handToFront(*target, [url] { ui::system::openURL(url); });
    return true;
}

bool Device::shortcut(const std::string& name, const std::string& type) {
    // False when the type is not declared or the app is not running; the item is built at hand-off
    // time.
    if (!declares(name, Declaration::quickAction, type)) return false;
    return handToFront(name, [item = shortcutItem(name, type)] { ui::system::performShortcut(item); });
}

bool Device::activity(const std::string& name, const std::string& type) {
    if (!declares(name, Declaration::activityType, type)) return false;
    return handToFront(name, [type] { ui::system::continueActivity(type); });
}

void Device::prompt(foundation::Process& process, const std::function<void()>& answer) {
    // The app resigns active while the answer runs and becomes active again only if it was active
    // before.
    in(process, [&] {
        const bool wasActive = ui::system::resignActive();
        answer();
        if (wasActive) ui::system::becomeActive();
    });
}

void Device::runUntilIdle() {
    // Loops are drained one process at a time under each one's scope; a loop that never goes idle
    // throws RunLoopSpinning naming the process.
    for (auto& [name, process] : processes_) {
        foundation::Process::Scope scope(*process);
        if (!process->runLoop().runUntilIdle())
            throw foundation::RunLoopSpinning(name + ": " + process->runLoop().spinDescription());
    }
}

void Device::runFor(foundation::Nanos d) {
    // All processes share one clock: step to each next due time across every loop, half-open as runFor is.
    const foundation::Nanos end = foundation::later(clock_->now(), d);
    // Each round drains every loop, then moves the clock to the earliest due time across all
    // processes. With the end at 10 and timers due at 4 and 12, the clock goes to 4 and that timer
    // runs. Then 12 is at or past the end, so stepping stops, the clock jumps to 10 and the 12
    // timer stays pending.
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

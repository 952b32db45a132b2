#pragma once
#include "foundation/Clock.h"
#include "foundation/DeviceProfile.h"
#include "foundation/Process.h"
#include "foundation/System.h"
#include "foundation/Trace.h"
#include "foundation/URL.h"
#include "foundation/Value.h"

#include "appintents/Registry.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace device {

class WidgetHost;

// What the system hands a program when it starts it: a link, a quick action or a user activity.
struct LaunchRequest {
    std::optional<std::string> url;
    std::optional<std::string> shortcut;
    std::optional<std::string> activity;
};

// A program the device can start: its bundle folder, its program entry and what it declares to the
// app-intent framework.
struct Deliverable {
    std::string name;
    std::filesystem::path bundle;
    std::function<int(int, char**)> entry;  // may be empty: the process then only exists
    std::function<void(appintents::Registry&)> appIntents;  // may be empty: it declares none
};

// The system runs an app intent, as the shortcuts app, the voice assistant or a control does.
struct IntentRequest {
    std::string app;     // the program that is brought forward when the intent asks for it
    std::string intent;  // the registered name ("OpenAppIntent")
    std::vector<std::pair<std::string, std::string>> parameters;  // name, raw value
    std::string runIn;   // the deliverable whose process runs it; empty: the app
};

// The simulated phone: what survives the app (storage folder, profile, clock, trace) and the one
// running process of each deliverable.
class Device {
public:
    // A virtual clock unless one is given.
    explicit Device(std::filesystem::path storage, std::unique_ptr<foundation::Clock> clock = nullptr);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    foundation::DeviceProfile& profile() { return profile_; }
    foundation::Trace& trace() { return trace_; }
    foundation::Clock& clock() { return *clock_; }
    const std::filesystem::path& storage() const { return storage_; }
    foundation::System& system() { return system_; }

    void install(Deliverable deliverable);
    const Deliverable* deliverable(const std::string& name) const;
    std::vector<std::string> deliverableNames() const;

    // What an installed deliverable declares to the app-intent framework; null when not installed.
    const appintents::Registry* appIntents(const std::string& name) const;

    // Cold launch into a new process (a running one of the same deliverable is quit first).
    foundation::Process& launch(const std::string& name, const LaunchRequest& request = {});
    void quit(const std::string& name);
    foundation::Process* running(const std::string& name);

    // The settings page of a deliverable writes a key: straight into the running process's store,
    // or into the store file when it is not running.
    void writeSetting(const std::string& name, const std::string& key, foundation::Value value);

    // Changes Low Power Mode; running processes see the power-state notification.
    void setLowPowerMode(bool on);
    // Changes the width class; the running app's screens hear of the new traits.
    void setWidthClass(foundation::DeviceProfile::WidthClass width);

    // The user leaves the running program or comes back to it (nothing when it does not run).
    void background(const std::string& name);
    void foreground(const std::string& name);
    // The system hands the running program a link, a quick action or a user activity, through its
    // run loop. False when the program does not run (or, for a link, when the text is no URL).
    bool open(const std::string& name, const std::string& url);
    bool shortcut(const std::string& name, const std::string& type);
    bool activity(const std::string& name, const std::string& type);

    // The widgets placed on the home and lock screens, and the system's widget editor.
    WidgetHost& widgets();

    // The system opens a link: into the installed program whose property list declares its scheme,
    // through its run loop when it runs, else by launching it with the link. A link of no installed
    // program's scheme goes to the rest of the phone (browser, settings), which is not simulated.
    bool openLink(const foundation::URL& url);

    // Creates the intent value, sets its parameters, brings the app forward when the intent asks for it
    // (launching it when it does not run), then runs `perform` on the main loop of the process that runs
    // it (traced "intent NAME ..." and, when perform completes, "intent NAME done"). Refused with the
    // reason, before anything happens, below system 16 or for an unknown intent, parameter or value.
    std::expected<void, std::string> runIntent(const IntentRequest& request);

    // Runs every running process's loop for `d` of clock time, or for what is due now.
    void runFor(foundation::Nanos d);
    void runUntilIdle();

    // Runs `fn` with `process` current.
    template <class F>
    decltype(auto) in(foundation::Process& process, F&& fn) {
        foundation::Process::Scope scope(process);
        return fn();
    }

private:
    // Launches the program, or brings it out of the background (traced "foreground NAME").
    void bringForward(const std::string& name);
    // Posts `fn` to the running program's run loop; false when it does not run.
    bool post(const std::string& name, foundation::Task fn);

    std::filesystem::path storage_;
    std::unique_ptr<foundation::Clock> clock_;
    foundation::DeviceProfile profile_;
    foundation::Trace trace_;
    foundation::System system_;
    std::map<std::string, Deliverable> deliverables_;
    std::map<std::string, appintents::Registry> appIntents_;
    std::map<std::string, std::unique_ptr<foundation::Process>> processes_;
    std::unique_ptr<WidgetHost> widgets_;
};

}  // namespace device

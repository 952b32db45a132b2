#pragma once
#include "foundation/Clock.h"
#include "foundation/DeviceProfile.h"
#include "foundation/Process.h"
#include "foundation/System.h"
#include "foundation/Trace.h"
#include "foundation/Value.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace device {

class WidgetHost;

// What the system hands a program when it starts it: a link, a quick action or a user activity.
struct LaunchRequest {
    std::optional<std::string> url;
    std::optional<std::string> shortcut;
    std::optional<std::string> activity;
};

// A program the device can start: its bundle folder and its program entry.
struct Deliverable {
    std::string name;
    std::filesystem::path bundle;
    std::function<int(int, char**)> entry;  // may be empty: the process then only exists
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
    // Posts `fn` to the running program's run loop; false when it does not run.
    bool post(const std::string& name, foundation::Task fn);

    std::filesystem::path storage_;
    std::unique_ptr<foundation::Clock> clock_;
    foundation::DeviceProfile profile_;
    foundation::Trace trace_;
    foundation::System system_;
    std::map<std::string, Deliverable> deliverables_;
    std::map<std::string, std::unique_ptr<foundation::Process>> processes_;
    std::unique_ptr<WidgetHost> widgets_;
};

}  // namespace device

#pragma once
#include "foundation/Clock.h"
#include "foundation/DeviceProfile.h"
#include "foundation/Failure.h"
#include "foundation/Process.h"
#include "foundation/System.h"
#include "foundation/Trace.h"
#include "foundation/URL.h"
#include "foundation/Value.h"
#include "ui/ShortcutItem.h"
#include "ui/TraitCollection.h"

#include "device/ExtensionInfo.h"

#include "appintents/Registry.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace foundation {
class UserDefaults;
}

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
    std::function<int(int, char**)> entry;                  // may be empty: the process then only exists
    std::function<void(appintents::Registry&)> appIntents;  // may be empty: it declares none
};

// The system runs an app intent, as the shortcuts app, the voice assistant or a control does.
struct IntentRequest {
    std::string app;     // the program that is brought forward when the intent asks for it
    std::string intent;  // the registered name ("OpenAppIntent")
    std::vector<std::pair<std::string, std::string>> parameters;  // name, raw value
    std::string runIn;                                            // the deliverable whose process runs it; empty: the app
};

// What a deliverable's property list declares for the system to offer it.
enum class Declaration { urlScheme, quickAction, activityType };

// A quick action on an app's icon, as the home screen shows it.
struct QuickAction {
    std::string type;
    std::string title;   // in the device's language
    std::string symbol;  // the system symbol of its icon; empty when it names none
};

// A deliverable cannot start: its property list is missing or damaged. The message names the file.
class LaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The simulated phone: what survives the app (storage folder, profile, clock, trace), the one running
// process of each deliverable, and which app is in front. It is the system its programs ask to open a
// link or to put up a prompt.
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
    // Whether the deliverable's property list declares `value` (a link scheme compares without letter case).
    bool declares(const std::string& name, Declaration kind, const std::string& value) const;

    // What an installed deliverable declares to the app-intent framework; null when not installed.
    const appintents::Registry* appIntents(const std::string& name) const;
    // What an installed deliverable's property list, read at installation, says of the extension it is;
    // nothing when it is not installed or its property list is missing or damaged.
    const ExtensionInfo& extensionInfo(const std::string& name) const;

    // Cold launch into a new process (a running one of the same deliverable is closed first); an app
    // comes to the front. Throws LaunchError when its property list is missing or damaged.
    foundation::Process& launch(const std::string& name, const LaunchRequest& request = {});
    // The user closes the program from the app switcher: it resigns active, enters the background,
    // then its process ends (and what only it held, the torch say, with it).
    void quit(const std::string& name);
    foundation::Process* running(const std::string& name);
    // The app in front, if any (none while another app or the home screen is).
    const std::optional<std::string>& front() const { return front_; }

    // The settings page of a deliverable writes a key: straight into the running process's store,
    // or into the store file when it is not running.
    void writeSetting(const std::string& name, const std::string& key, foundation::Value value);
    // The app's page in the Settings app, one line a row, as a person reads it in the device's language:
    // its groups, items with the stored value (or their default) and footers. Empty when the app has none.
    std::vector<std::string> settingsPage(const std::string& name);
    // The quick actions the home screen shows on the app's icon: those its property list declares, each
    // title translated by the app's InfoPlist table in the device's language (the declared title is the
    // key, as on the phone). None when it is not installed or its property list is missing or damaged.
    std::vector<QuickAction> quickActions(const std::string& name) const;

    // Changes Low Power Mode; running processes see the power-state notification.
    void setLowPowerMode(bool on);
    // Changes the width class; the running app's screens hear of the new traits.
    void setWidthClass(ui::SizeClass width);
    // The person changed in the Settings app what apps may use (camera access): as the phone does, each
    // running app leaves for the Settings app and its process is ended, so none goes on with an access it
    // no longer has (or without one it now has).
    void accessChanged();

    // The user leaves the running program (which is suspended once its background handlers have run) or
    // comes back to it (nothing when it does not run).
    void background(const std::string& name);
    void foreground(const std::string& name);
    // Opens a link system-wide, as a tap on it anywhere (a widget, another app) or an app intent would:
    // the app whose property list declares its scheme gets it (through its run loop, launched first when
    // it does not run) and comes to the front; any other link opens elsewhere ("open <url>" in the trace)
    // and the app in front leaves for it. False when the text is no URL.
    bool openLink(const std::string& url);
    bool openLink(const foundation::URL& url);
    // The system hands the running program a quick action or a user activity that its property list
    // declares, through its run loop, and brings it to the front. False when it does not run or does not
    // declare it.
    bool shortcut(const std::string& name, const std::string& type);
    bool activity(const std::string& name, const std::string& type);

    // The widgets placed on the home and lock screens, and the system's widget editor.
    WidgetHost& widgets();

    // Creates the intent value, sets its parameters, brings the app forward when the intent asks for it
    // (launching it when it does not run), then runs `perform` on the main loop of the process that runs
    // it (traced "intent NAME ..." and, when perform completes, "intent NAME done"). Refused with the
    // reason, before anything happens, below system 16 or for an unknown intent, parameter or value.
    [[nodiscard]] foundation::Expected<> runIntent(const IntentRequest& request);

    // Runs every running process's loop for `d` of clock time, or for what is due now. A program whose
    // instant never ends stops this with foundation::RunLoopSpinning naming the program and the cause.
    void runFor(foundation::Nanos d);
    void runUntilIdle();

    // Runs `fn` with `process` current.
    template <class F>
    decltype(auto) in(foundation::Process& process, F&& fn) {
        foundation::Process::Scope scope(process);
        return fn();
    }

private:
    // Where a link goes; `askedByApp` when the app in front asked for it (and traced it already).
    bool route(const foundation::URL& url, bool askedByApp);
    void prompt(foundation::Process& process, const std::function<void()>& answer);
    // Launches the program, or brings it out of the background (traced "foreground NAME").
    void bringForward(const std::string& name);
    // Posts `fn` to the running program's run loop; false when it does not run.
    bool post(const std::string& name, foundation::Task fn);
    // The property list of an installed deliverable (empty for one that is not), or why there is none:
    // "the property list is missing" or "the property list is damaged", with its file.
    [[nodiscard]] foundation::Expected<const foundation::Dictionary*> infoDictionary(const std::string& name) const;
    bool isApp(const std::string& name) const;
    // `name` comes to the front; the app that was there leaves for the background.
    void bringToFront(const std::string& name);
    // The system hands the running program `fn` (a link, a quick action, its return) and brings an app
    // to the front: through its run loop, or, when it was suspended, at once after resuming it. False
    // when it does not run.
    bool handToFront(const std::string& name, foundation::Task fn);
    void leaveFront();
    // Ends the process without any lifecycle call (the device switched off, a relaunch's old process).
    void end(const std::string& name);
    // Runs `fn` on the deliverable's settings store: the running process's, else the store file's, read
    // by a process that only visits it.
    void withSettings(const std::string& name, const std::function<void(foundation::UserDefaults&)>& fn);
    // What the deliverable's settings store holds, as the settings page reads it.
    foundation::Dictionary storedSettings(const std::string& name);
    // The ui::ShortcutItem of a declared quick action, with the title the home screen shows.
    ui::ShortcutItem shortcutItem(const std::string& name, const std::string& type) const;

    std::filesystem::path storage_;
    std::unique_ptr<foundation::Clock> clock_;
    foundation::DeviceProfile profile_;
    foundation::Trace trace_;
    foundation::System system_;
    std::map<std::string, Deliverable> deliverables_;
    std::map<std::string, appintents::Registry> appIntents_;
    std::map<std::string, std::unique_ptr<foundation::Process>> processes_;
    std::unique_ptr<WidgetHost> widgets_;
    std::optional<std::string> front_;
    struct InfoEntry {
        foundation::Expected<foundation::Dictionary> info;
        ExtensionInfo extension;
    };
    // What the system read of an installed deliverable's property list; null when it is not installed.
    const InfoEntry* infoEntry(const std::string& name) const;
    mutable std::map<std::string, InfoEntry> infoCache_;
};

}  // namespace device

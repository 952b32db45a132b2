// device, settings, settingspage, quickactions, launch, quit, background, foreground, wait; the system's own
// profile keys
#include "Simulator.h"

#include "foundation/Time.h"
#include "foundation/URL.h"

namespace torchlet {

namespace {

using foundation::DeviceProfile;
// One day in seconds, the longest wait allowed.
constexpr double kLongestWait = 86400;

// "MAJOR", "MAJOR.MINOR" or "MAJOR.MINOR.PATCH", each a run of digits.
bool isVersion(const std::string& v) {
    int parts = 0;
    for (std::size_t at = 0; at <= v.size(); ++parts) {
        std::size_t dot = v.find('.', at);
        if (dot == std::string::npos) dot = v.size();
        if (dot == at || v.find_first_not_of("0123456789", at) < dot) return false;
        at = dot + 1;
    }
    return parts <= 3;
}

void addProfileKeys(Simulator& sim) {
    sim.addProfileKey("os", "os=VERSION               system version, 13.0 to 18.x", [](Simulator& s, const std::string& v) {
        if (!isVersion(v)) throw ScenarioError("os takes a version such as 17.4 or 17.4.1, not '" + v + "'");
        // A throwaway profile computes the major version, so the device's profile changes only
        // when the version is in range; "12.9" is refused and "18.2" kept.
        DeviceProfile probe;
        probe.osVersion = v;
        if (probe.osMajor() < 13 || probe.osMajor() > 18) throw ScenarioError("os takes 13.0 to 18.x, not '" + v + "'");
        s.device().profile().osVersion = v;
    });
    sim.addProfileKey("low-power", "low-power=on|off",
                      [](Simulator& s, const std::string& v) { s.device().setLowPowerMode(parseBool(v, "low-power")); });
    sim.addProfileKey("lang", "lang=CODE                 the device language (en, de, es, de-AT ...)",
                      [](Simulator& s, const std::string& v) {
                          // An empty code is refused; any other text is stored as given.
                          if (v.empty()) throw ScenarioError("lang takes a language code");
                          s.device().profile().language = v;
                      });
    sim.addProfileKey("rtl", "rtl=on|off                right-to-left layout",
                      [](Simulator& s, const std::string& v) { s.device().profile().rightToLeft = parseBool(v, "rtl"); });
}

void deviceCommand(Simulator& sim, const Command& c) {
    if (c.words.empty()) throw ScenarioError("usage: device KEY=VALUE ...");
    // All pairs of the line go to setProfile together.
    sim.setProfile(c.keyValues());
}

void settingsCommand(Simulator& sim, const Command& c) {
    if (c.words.empty()) throw ScenarioError("usage: settings KEY=VALUE ...");
    for (const auto& [key, value] : c.keyValues()) {
        // The settings page writes switches as booleans and every other item as its text.
        foundation::Value v = value == "true"    ? foundation::Value(true)
                              : value == "false" ? foundation::Value(false)
                                                 : foundation::Value(value);
        sim.device().writeSetting(Simulator::kApp, key, std::move(v));
    }
}

// What a person reads on the app's page in the Settings app.
void settingsPageCommand(Simulator& sim, const Command& c) {
    c.expectWords(0, "settingspage");
    auto lines = sim.device().settingsPage(Simulator::kApp);
    // With no lines a single "none" is traced, so the trace always shows that the page was read.
    if (lines.empty()) sim.device().trace().emit("settings-page", "none");
    for (const auto& line : lines) sim.device().trace().emit("settings-page", line);
}

// What a person reads when holding the app's icon on the home screen.
void quickActionsCommand(Simulator& sim, const Command& c) {
    c.expectWords(0, "quickactions");
    auto actions = sim.device().quickActions(Simulator::kApp);
    if (actions.empty()) sim.device().trace().emit("quick-action", "none");
    // Each action is traced as "type | title | symbol".
    for (const auto& a : actions) sim.device().trace().emit("quick-action", a.type + " | " + a.title + " | " + a.symbol);
}

void launchCommand(Simulator& sim, const Command& c) {
    // With no pairs the request stays empty and the launch is a plain cold launch.
    device::LaunchRequest request;
    for (const auto& [key, value] : c.keyValues()) {
        if (key == "url") {
            // As `open` does: a launch with a text that is no link is a mistake in the scenario, not a plain launch.
            if (!foundation::URL::fromString(value)) throw ScenarioError("'" + value + "' is no URL");
            request.url = value;
        } else if (key == "shortcut") {
            // A shortcut or activity type must be one the app declares before it is put in the
            // request.
            sim.requireDeclared(device::Declaration::quickAction, value);
            request.shortcut = value;
        } else if (key == "activity") {
            sim.requireDeclared(device::Declaration::activityType, value);
            request.activity = value;
        } else {
            throw ScenarioError("launch takes url=, shortcut= and activity=, not '" + key + "='");
        }
    }
    sim.device().launch(Simulator::kApp, request);
}

void waitCommand(Simulator& sim, const Command& c) {
    c.expectWords(1, "wait SECONDS");
    double s = parseNumber(c.words[0], "wait");
    // A day is more than any journey needs, and keeps the clock's nanoseconds far from overflow.
    if (s < 0 || s > kLongestWait) throw ScenarioError("wait takes 0 to 86400 seconds, not '" + c.words[0] + "'");
    sim.device().runFor(foundation::seconds(s));
}

}  // namespace

void addDeviceCommands(Simulator& sim) {
    addProfileKeys(sim);
    sim.add("device", "device KEY=VALUE ...     set the device's profile (keys below)", deviceCommand);
    sim.add("settings", "settings KEY=VALUE ...   what the system settings page writes (startup_mode=sos led_taptolight=true)",
            settingsCommand);
    sim.add("settingspage", "settingspage             the app's page in the Settings app, in the device's language",
            settingsPageCommand);
    sim.add("quickactions", "quickactions             the quick actions on the app's icon, as the home screen shows them",
            quickActionsCommand);
    sim.add("launch", "launch [url=URL] [shortcut=TYPE] [activity=TYPE]   cold launch into a new process", launchCommand);
    // This help line covers quit, background and foreground, so the other two register an empty
    // help text.
    sim.add("quit", "quit | background | foreground   close the app from the app switcher, leave it, come back",
            [](Simulator& s, const Command& c) {
                c.expectWords(0, "quit");
                s.app();
                s.device().quit(Simulator::kApp);
            });
    sim.add("background", "", [](Simulator& s, const Command& c) {
        c.expectWords(0, "background");
        s.app();
        s.device().background(Simulator::kApp);
    });
    sim.add("foreground", "", [](Simulator& s, const Command& c) {
        c.expectWords(0, "foreground");
        s.app();
        s.device().foreground(Simulator::kApp);
    });
    sim.add("wait", "wait SECONDS             advance the clock", waitCommand);
}

}  // namespace torchlet

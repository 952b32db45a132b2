// device, settings, launch, quit, background, foreground, wait; the system's own profile keys
#include "Simulator.h"

#include "foundation/Time.h"
#include "foundation/URL.h"

namespace torchlet {

namespace {

using foundation::DeviceProfile;
constexpr double kLongestWait = 86400;

void addProfileKeys(Simulator& sim) {
    sim.addProfileKey("os", "os=VERSION               system version, 13.0 to 18.x",
        [](Simulator& s, const std::string& v) {
            parseNumber(v, "os");
            DeviceProfile probe;
            probe.osVersion = v;
            if (probe.osMajor() < 13 || probe.osMajor() > 18) throw ScenarioError("os takes 13.0 to 18.x, not '" + v + "'");
            s.device().profile().osVersion = v;
        });
    sim.addProfileKey("low-power", "low-power=on|off",
        [](Simulator& s, const std::string& v) { s.device().setLowPowerMode(parseBool(v, "low-power")); });
    sim.addProfileKey("lang", "lang=CODE                 the device language (en, de, es, de-AT ...)",
        [](Simulator& s, const std::string& v) {
            if (v.empty()) throw ScenarioError("lang takes a language code");
            s.device().profile().language = v;
        });
    sim.addProfileKey("rtl", "rtl=on|off                right-to-left layout",
        [](Simulator& s, const std::string& v) { s.device().profile().rightToLeft = parseBool(v, "rtl"); });
}

void deviceCommand(Simulator& sim, const Command& c) {
    if (c.words.empty()) throw ScenarioError("usage: device KEY=VALUE ...");
    sim.setProfile(c.keyValues());
}

void settingsCommand(Simulator& sim, const Command& c) {
    if (c.words.empty()) throw ScenarioError("usage: settings KEY=VALUE ...");
    for (const auto& [key, value] : c.keyValues()) {
        // The settings page writes switches as booleans and every other item as its text.
        foundation::Value v = value == "true" ? foundation::Value(true)
                           : value == "false" ? foundation::Value(false)
                                              : foundation::Value(value);
        sim.device().writeSetting(Simulator::kApp, key, std::move(v));
    }
}

void launchCommand(Simulator& sim, const Command& c) {
    device::LaunchRequest request;
    for (const auto& [key, value] : c.keyValues()) {
        if (key == "url") {
            // As `open` does: a launch with a text that is no link is a mistake in the scenario, not a plain launch.
            if (!foundation::URL::fromString(value)) throw ScenarioError("'" + value + "' is no URL");
            request.url = value;
        } else if (key == "shortcut") {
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
    sim.add("settings", "settings KEY=VALUE ...   what the system settings page writes (startup_mode=sos led_taptolight=true)", settingsCommand);
    sim.add("launch", "launch [url=URL] [shortcut=TYPE] [activity=TYPE]   cold launch into a new process", launchCommand);
    sim.add("quit", "quit | background | foreground   close the app from the app switcher, leave it, come back", [](Simulator& s, const Command& c) {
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

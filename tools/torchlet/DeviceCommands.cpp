// device, settings, launch, quit, background, foreground, wait
#include "Simulator.h"

#include "foundation/Time.h"
#include "foundation/URL.h"

#include <functional>
#include <map>

namespace torchlet {

namespace {

using foundation::DeviceProfile;
constexpr double kLongestWait = 86400;

template <class E>
E pick(const std::string& key, const std::string& value, const std::map<std::string, E>& choices) {
    auto it = choices.find(value);
    if (it != choices.end()) return it->second;
    std::string names;
    for (const auto& [name, e] : choices) names += (names.empty() ? "" : "|") + name;
    throw ScenarioError(key + " takes " + names + ", not '" + value + "'");
}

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
    sim.addProfileKey("os", "os=VERSION               system version, 13.0 to 18.x",
        [](Simulator& s, const std::string& v) {
            if (!isVersion(v)) throw ScenarioError("os takes a version such as 17.4 or 17.4.1, not '" + v + "'");
            DeviceProfile probe;
            probe.osVersion = v;
            if (probe.osMajor() < 13 || probe.osMajor() > 18) throw ScenarioError("os takes 13.0 to 18.x, not '" + v + "'");
            s.device().profile().osVersion = v;
        });
    sim.addProfileKey("idiom", "idiom=phone|pad",
        [](Simulator& s, const std::string& v) {
            s.device().profile().idiom = pick<DeviceProfile::Idiom>("idiom", v, {{"phone", DeviceProfile::Idiom::phone}, {"pad", DeviceProfile::Idiom::pad}});
        });
    sim.addProfileKey("width", "width=compact|regular    the width class",
        [](Simulator& s, const std::string& v) {
            s.device().setWidthClass(pick<DeviceProfile::WidthClass>("width", v, {{"compact", DeviceProfile::WidthClass::compact}, {"regular", DeviceProfile::WidthClass::regular}}));
        });
    sim.addProfileKey("camera", "camera=torch|no-torch|none",
        [](Simulator& s, const std::string& v) {
            s.device().profile().camera = pick<DeviceProfile::Camera>("camera", v, {{"torch", DeviceProfile::Camera::torch}, {"no-torch", DeviceProfile::Camera::noTorch}, {"none", DeviceProfile::Camera::none}});
        });
    sim.addProfileKey("flash", "flash=yes|no",
        [](Simulator& s, const std::string& v) { s.device().profile().flash = parseBool(v, "flash"); });
    sim.addProfileKey("camera-access", "camera-access=not-determined|authorized|denied|restricted",
        [](Simulator& s, const std::string& v) {
            s.device().profile().cameraAccess = pick<DeviceProfile::Access>("camera-access", v,
                {{"not-determined", DeviceProfile::Access::notDetermined}, {"authorized", DeviceProfile::Access::authorized},
                 {"denied", DeviceProfile::Access::denied}, {"restricted", DeviceProfile::Access::restricted}});
        });
    sim.addProfileKey("camera-answer", "camera-answer=grant|deny what the camera prompt answers",
        [](Simulator& s, const std::string& v) {
            s.device().profile().cameraAnswerGrant = pick<bool>("camera-answer", v, {{"grant", true}, {"deny", false}});
        });
    sim.addProfileKey("tracking-answer", "tracking-answer=authorized|denied",
        [](Simulator& s, const std::string& v) {
            s.device().profile().trackingAuthorized = pick<bool>("tracking-answer", v, {{"authorized", true}, {"denied", false}});
        });
    sim.addProfileKey("low-power", "low-power=on|off",
        [](Simulator& s, const std::string& v) { s.device().setLowPowerMode(parseBool(v, "low-power")); });
    sim.addProfileKey("lang", "lang=CODE                 the device language (en, de, es ...)",
        [](Simulator& s, const std::string& v) {
            if (v.empty()) throw ScenarioError("lang takes a language code");
            s.device().profile().language = v;
        });
    sim.addProfileKey("rtl", "rtl=on|off                right-to-left layout",
        [](Simulator& s, const std::string& v) { s.device().profile().rightToLeft = parseBool(v, "rtl"); });
    sim.addProfileKey("torch-max", "torch-max=LEVEL           the highest torch level, (0, 1]",
        [](Simulator& s, const std::string& v) {
            double level = parseNumber(v, "torch-max");
            if (level <= 0 || level > 1) throw ScenarioError("torch-max takes a level in (0, 1]");
            s.device().profile().maxTorchLevel = static_cast<float>(level);
        });
    sim.addProfileKey("brightness", "brightness=0..1           the screen brightness",
        [](Simulator& s, const std::string& v) {
            double b = parseNumber(v, "brightness");
            if (b < 0 || b > 1) throw ScenarioError("brightness takes 0 to 1");
            s.device().profile().screenBrightness = static_cast<float>(b);
        });
    sim.addProfileKey("alternate-icons", "alternate-icons=on|off",
        [](Simulator& s, const std::string& v) { s.device().profile().supportsAlternateIcons = parseBool(v, "alternate-icons"); });
    sim.addProfileKey("icon-change", "icon-change=accept|refuse",
        [](Simulator& s, const std::string& v) {
            s.device().profile().refusesIconChange = !pick<bool>("icon-change", v, {{"accept", true}, {"refuse", false}});
        });
    sim.addProfileKey("review", "review=on|off             whether a store review may be requested",
        [](Simulator& s, const std::string& v) { s.device().profile().reviewAvailable = parseBool(v, "review"); });
}

void deviceCommand(Simulator& sim, const Command& c) {
    if (c.words.empty()) throw ScenarioError("usage: device KEY=VALUE ...");
    for (const auto& [key, value] : c.keyValues()) {
        sim.setProfileKey(key, value);
    }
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
        } else if (key == "shortcut") request.shortcut = value;
        else if (key == "activity") request.activity = value;
        else throw ScenarioError("launch takes url=, shortcut= and activity=, not '" + key + "='");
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
    sim.add("quit", "quit | background | foreground", [](Simulator& s, const Command& c) {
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

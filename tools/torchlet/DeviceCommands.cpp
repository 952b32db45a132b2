// device, settings, launch, quit, background, foreground, wait
#include "Simulator.h"

#include "foundation/Time.h"
#include "foundation/URL.h"

#include <functional>
#include <map>

namespace torchlet {

namespace {

using foundation::DeviceProfile;
using ProfileSetter = std::function<void(Simulator&, const std::string&)>;
constexpr double kLongestWait = 86400;

template <class E>
E pick(const std::string& key, const std::string& value, const std::map<std::string, E>& choices) {
    auto it = choices.find(value);
    if (it != choices.end()) return it->second;
    std::string names;
    for (const auto& [name, e] : choices) names += (names.empty() ? "" : "|") + name;
    throw ScenarioError(key + " takes " + names + ", not '" + value + "'");
}

const std::map<std::string, ProfileSetter>& profileSetters() {
    static const std::map<std::string, ProfileSetter> setters = {
        {"os", [](Simulator& s, const std::string& v) {
             parseNumber(v, "os");
             DeviceProfile probe;
             probe.osVersion = v;
             if (probe.osMajor() < 13 || probe.osMajor() > 18) throw ScenarioError("os takes 13.0 to 18.x, not '" + v + "'");
             s.device().profile().osVersion = v;
         }},
        {"idiom", [](Simulator& s, const std::string& v) {
             s.device().profile().idiom = pick<DeviceProfile::Idiom>("idiom", v, {{"phone", DeviceProfile::Idiom::phone}, {"pad", DeviceProfile::Idiom::pad}});
         }},
        {"width", [](Simulator& s, const std::string& v) {
             s.device().setWidthClass(pick<DeviceProfile::WidthClass>("width", v, {{"compact", DeviceProfile::WidthClass::compact}, {"regular", DeviceProfile::WidthClass::regular}}));
         }},
        {"camera", [](Simulator& s, const std::string& v) {
             s.device().profile().camera = pick<DeviceProfile::Camera>("camera", v, {{"torch", DeviceProfile::Camera::torch}, {"no-torch", DeviceProfile::Camera::noTorch}, {"none", DeviceProfile::Camera::none}});
         }},
        {"flash", [](Simulator& s, const std::string& v) { s.device().profile().flash = parseBool(v, "flash"); }},
        {"camera-access", [](Simulator& s, const std::string& v) {
             s.device().profile().cameraAccess = pick<DeviceProfile::Access>("camera-access", v,
                 {{"not-determined", DeviceProfile::Access::notDetermined}, {"authorized", DeviceProfile::Access::authorized},
                  {"denied", DeviceProfile::Access::denied}, {"restricted", DeviceProfile::Access::restricted}});
         }},
        {"camera-answer", [](Simulator& s, const std::string& v) {
             s.device().profile().cameraAnswerGrant = pick<bool>("camera-answer", v, {{"grant", true}, {"deny", false}});
         }},
        {"tracking-answer", [](Simulator& s, const std::string& v) {
             s.device().profile().trackingAuthorized = pick<bool>("tracking-answer", v, {{"authorized", true}, {"denied", false}});
         }},
        {"low-power", [](Simulator& s, const std::string& v) { s.device().setLowPowerMode(parseBool(v, "low-power")); }},
        {"lang", [](Simulator& s, const std::string& v) {
             if (v.empty()) throw ScenarioError("lang takes a language code");
             s.device().profile().language = v;
         }},
        {"rtl", [](Simulator& s, const std::string& v) { s.device().profile().rightToLeft = parseBool(v, "rtl"); }},
        {"torch-max", [](Simulator& s, const std::string& v) {
             double level = parseNumber(v, "torch-max");
             if (level <= 0 || level > 1) throw ScenarioError("torch-max takes a level in (0, 1]");
             s.device().profile().maxTorchLevel = static_cast<float>(level);
         }},
        {"brightness", [](Simulator& s, const std::string& v) {
             double b = parseNumber(v, "brightness");
             if (b < 0 || b > 1) throw ScenarioError("brightness takes 0 to 1");
             s.device().profile().screenBrightness = static_cast<float>(b);
         }},
        {"alternate-icons", [](Simulator& s, const std::string& v) { s.device().profile().supportsAlternateIcons = parseBool(v, "alternate-icons"); }},
        {"icon-change", [](Simulator& s, const std::string& v) {
             s.device().profile().refusesIconChange = !pick<bool>("icon-change", v, {{"accept", true}, {"refuse", false}});
         }},
        {"review", [](Simulator& s, const std::string& v) { s.device().profile().reviewAvailable = parseBool(v, "review"); }},
    };
    return setters;
}

void deviceCommand(Simulator& sim, const Command& c) {
    if (c.words.empty()) throw ScenarioError("usage: device KEY=VALUE ...");
    for (const auto& [key, value] : c.keyValues()) {
        auto it = profileSetters().find(key);
        if (it == profileSetters().end()) throw ScenarioError("unknown device setting '" + key + "'");
        it->second(sim, value);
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
    sim.add("device", deviceCommand);
    sim.add("settings", settingsCommand);
    sim.add("launch", launchCommand);
    sim.add("quit", [](Simulator& s, const Command& c) {
        c.expectWords(0, "quit");
        s.app();
        s.device().quit(Simulator::kApp);
    });
    sim.add("background", [](Simulator& s, const Command& c) {
        c.expectWords(0, "background");
        s.app();
        s.device().background(Simulator::kApp);
    });
    sim.add("foreground", [](Simulator& s, const Command& c) {
        c.expectWords(0, "foreground");
        s.app();
        s.device().foreground(Simulator::kApp);
    });
    sim.add("wait", waitCommand);
}

}  // namespace torchlet

// One language for one person: what the system shows of each deliverable (the quick actions on the app's
// icon, its page in the Settings app, the widget gallery and editor, the widget's labels and the control)
// reads in the device's language, as the app does.
#include "Simulator.h"
#include "TempFolder.h"

#include "ui/LaunchOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

struct Phone {
    TempFolder folder;
    device::Device device{folder.path};
    std::ostringstream errors;
    torchlet::Simulator sim{device, errors};

    explicit Phone(const std::string& language) {
        torchlet::installDeliverables(device);
        torchlet::addAllCommands(sim);
        play("device os=18.0 lang=" + language);
    }
    void play(const std::string& line) {
        std::istringstream in(line + "\n");
        ASSERT_EQ(sim.run(in, "s.scenario"), 0) << errors.str();
    }
    std::vector<std::string> lines(const char* kind) { return device.trace().linesOfKind(kind); }
    bool shows(const char* kind, const std::string& text) {
        auto all = lines(kind);
        return std::any_of(all.begin(), all.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

struct Case {
    const char* language;
    const char* screenLight;  // the app's word, in the quick action, the settings page and the editor
    const char* openApp;      // the control and the widget's open-app entry
    const char* colourLamp;   // a widget label
    const char* startWith;    // a settings page item
};

const Case kCases[] = {
    {"en", "Screen Light", "Open Torchlet", "Color-changing Lamp", "Start with"},
    {"de", "Bildschirmlicht", "Torchlet öffnen", "Farbwechsel-Lampe", "Starten mit"},
    {"es", "Luz de pantalla", "Abrir Torchlet", "Lámpara de colores", "Empezar con"},
    {"de-AT", "Bildschirmlicht", "Torchlet öffnen", "Farbwechsel-Lampe", "Starten mit"},
    {"fr", "Screen Light", "Open Torchlet", "Color-changing Lamp", "Start with"},  // none of ours: English
};

TEST(LanguagesTest, EveryDeliverableSpeaksTheDevicesLanguage) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language);
        Phone phone(c.language);
        phone.play("quickactions");
        EXPECT_EQ(phone.lines("quick-action").front(),
                  std::string("com.quorvane.torchlethd.screenmode | ") + c.screenLight + " | iphone.gen3");
        phone.play("settingspage");
        EXPECT_TRUE(phone.shows("settings-page", std::string("choice \"") + c.startWith + "\"")) << "settings page";
        EXPECT_TRUE(phone.shows("settings-page", std::string("group \"") + c.screenLight + "\"")) << "settings page";
        phone.play("widget add medium");
        phone.play("widget options");
        EXPECT_TRUE(phone.shows("options", std::string("section \"") + c.screenLight + "\"")) << "widget editor";
        EXPECT_TRUE(phone.shows("options", std::string("item 0 \"") + c.openApp + "\"")) << "widget editor";
        phone.play("widget gallery");
        EXPECT_TRUE(phone.shows("gallery", std::string("control com.quorvane.torchlethd.widget.launch \"") + c.openApp + "\""))
            << "control";
        phone.play("widget show 1");
        EXPECT_TRUE(phone.shows("view", std::string("Text \"") + c.colourLamp + "\"")) << "widget label";
    }
}

// The Settings app shows each item's stored value, by the title of its choice, or its default.
TEST(LanguagesTest, TheSettingsPageShowsTheStoredValuesInTheDevicesLanguage) {
    Phone phone("es");
    phone.play("settings startup_mode=sos led_taptolight=true");
    phone.play("settingspage");
    const auto page = phone.lines("settings-page");
    const std::vector<std::string> expected = {
        "group \"Inicio\"",
        "choice \"Empezar con\" = \"SOS\"",
        "switch \"Empezar con la luz encendida\" = on",
        "group \"Linterna LED\"",
        "switch \"Iluminar al mantener pulsado\" = on",
        "footer \"Con «Iluminar al mantener pulsado», el LED solo se enciende mientras mantienes pulsado el botón de "
        "encendido.\"",
        "group \"Luz de pantalla\"",
        "switch \"Ocultar la barra de menú automáticamente\" = off",
        "switch \"Doble toque enciende y apaga la luz\" = on",
        "group \"Icono de la app\"",
        "choice \"Icono\" = \"Clásico\"",
    };
    EXPECT_EQ(page, expected);
}

// The app receives the quick action with the title the home screen showed.
TEST(LanguagesTest, AQuickActionReachesTheAppWithItsShownTitle) {
    Phone phone("de");
    phone.play("launch shortcut=com.quorvane.torchlethd.ledmode");
    auto& app = *phone.device.running(torchlet::Simulator::kApp);
    const auto& item = app.state<ui::LaunchOptions>().shortcutItem;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->localizedTitle, "LED-Taschenlampe");
}

}  // namespace

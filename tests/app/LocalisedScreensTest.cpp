// One person reads one language: the words of the app's own screens, shown or said to a person who
// cannot see them, are those of the device's language; the signs stay signs.
#include "AppHarness.h"
#include "ScreenModeSelectionViewController.h"
#include "ScreenViewController.h"

#include "ui/Button.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Which root a row is checked under: led rows when the LED screen is the root, screenLight and
// modeMenu rows when a ScreenViewController is, with modeMenu buttons looked up on its mode
// selection controller.
enum class Screen { led, screenLight, modeMenu };
// Which text of a button a row compares: the normal-state title, the selected-state title or the
// accessibility label.
enum class Said { title, selectedTitle, accessibilityLabel };

struct Row {
    Screen screen;
    const char* id;  // as the interface file names the button
    Said said;
    const char* en;
    const char* de;
    const char* es;
};

// One row per button text, with its English, German and Spanish wording. Rows whose three columns
// agree (SOS, +, -, LED) check that signs are not translated. An id such as settingsLinkButton can
// appear under two screens, since each row is looked up on its own controller.
const Row kRows[] = {
    {Screen::led, "selectSimpleModeButton", Said::title, "Simple", "Einfach", "Sencillo"},
    {Screen::led, "selectStrobeModeButton", Said::title, "Strobe", "Stroboskop", "Estroboscopio"},
    {Screen::led, "selectSOSModeButton", Said::title, "SOS", "SOS", "SOS"},
    {Screen::led, "powerButton", Said::accessibilityLabel, "Power", "Ein/Aus", "Encendido"},
    {Screen::led, "settingsLinkButton", Said::accessibilityLabel, "Settings", "Einstellungen", "Ajustes"},
    {Screen::led, "brightnessSettingsButton", Said::accessibilityLabel, "Brightness", "Helligkeit", "Brillo"},
    {Screen::led, "brightnessCloseButton", Said::accessibilityLabel, "Close", "Schließen", "Cerrar"},
    {Screen::led, "screenModeButton", Said::accessibilityLabel, "Screen light", "Bildschirmlicht", "Luz de pantalla"},
    {Screen::led, "lockButton", Said::accessibilityLabel, "Lock", "Sperren", "Bloquear"},
    // The code tells the faster strobe button by its "+".
    {Screen::led, "strobeSpeedPlusButton", Said::accessibilityLabel, "+", "+", "+"},
    {Screen::led, "strobeSpeedMinusButton", Said::accessibilityLabel, "-", "-", "-"},
    {Screen::screenLight, "backButton", Said::accessibilityLabel, "LED", "LED", "LED"},
    {Screen::screenLight, "modeSelectionButton", Said::title, "Modes", "Modi", "Modos"},
    {Screen::screenLight, "settingsLinkButton", Said::accessibilityLabel, "Settings", "Einstellungen", "Ajustes"},
    {Screen::modeMenu, "simpleModeButton", Said::title, "Simple", "Einfach", "Sencillo"},
    {Screen::modeMenu, "simpleModeButton", Said::selectedTitle, "● Simple", "● Einfach", "● Sencillo"},
    {Screen::modeMenu, "colorModeButton", Said::title, "Color", "Farbe", "Color"},
    {Screen::modeMenu, "colorChangingModeButton", Said::title, "Color changing", "Farbwechsel", "Cambio de color"},
    {Screen::modeMenu, "colorChangingModeButton", Said::selectedTitle, "● Color changing", "● Farbwechsel", "● Cambio de color"},
    {Screen::modeMenu, "graffitiModeButton", Said::title, "Light graffiti", "Lichtgraffiti", "Grafiti de luz"},
    {Screen::modeMenu, "strobeModeButton", Said::selectedTitle, "● Strobe", "● Stroboskop", "● Estroboscopio"},
    {Screen::modeMenu, "sosModeButton", Said::title, "SOS", "SOS", "SOS"},
};

std::string said(const ui::Button& button, Said what) {
    switch (what) {
        // A missing title becomes "(none)", which matches no row, so a button without that title
        // fails the comparison instead of throwing.
        case Said::title: return button.title(ui::ControlState::normal).value_or("(none)");
        case Said::selectedTitle: return button.title(ui::ControlState::selected).value_or("(none)");
        case Said::accessibilityLabel: return button.accessibilityLabel();
    }
    // Reached only for a value outside the three enumerators; the empty string it returns matches
    // no row.
    return {};
}

TEST(LocalisedScreensTest, TheScreensSpeakTheDevicesLanguage) {
    for (const std::string language : {"en", "de", "es"})
        for (const char* startupMode : {"simple-led", "simple"}) {
            AppHarness h;
            h.play("device os=17.4 lang=" + language + " camera=torch camera-access=authorized tracking-answer=denied");
            h.play(std::string("settings showSeizureWarning-Screen=false startup_mode=") + startupMode);
            h.play("launch");
            h.play("wait 1");
            // Null unless the root is a ScreenViewController; this decides which rows apply on
            // this run.
            auto* light = dynamic_cast<ScreenViewController*>(h.root().get());
            for (const auto& row : kRows) {
                // Skips rows that belong to the other root. With a ScreenViewController root,
                // bool(light) is true, so a led row gives true == true and is skipped, while
                // screenLight and modeMenu rows go on; with any other root the reverse holds.
                if ((row.screen == Screen::led) == bool(light)) continue;
                SCOPED_TRACE(language + " " + row.id);
                const ui::ViewController* owner = h.root().get();
                // light is non-null here, because modeMenu rows were skipped above whenever it was
                // null.
                if (row.screen == Screen::modeMenu) owner = light->screenModeSelectionViewController.get();
                auto button = std::dynamic_pointer_cast<ui::Button>(owner->interfaceObject(row.id));
                // ASSERT rather than EXPECT, so a missing button ends the test before it is
                // dereferenced.
                ASSERT_TRUE(button);
                // German for "de", Spanish for "es", English for any other language.
                EXPECT_EQ(said(*button, row.said), language == "de" ? row.de : language == "es" ? row.es : row.en);
            }
        }
}

}  // namespace

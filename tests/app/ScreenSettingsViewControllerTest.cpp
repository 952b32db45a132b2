/*
 * Tests the settings panel's sliders, labels and layout in a bare process, with the screen light
 * defaults registered and a recording delegate. Loading the view sets each slider from the stored
 * defaults, clamped to the slider's range, and writes its label through the bundle's unit formats.
 * A slider move relabels and reports the raw value to the delegate. setupViewFor puts one mode's
 * settings view into the panel and sizes the panel to it. The label subclass rewrites the unit
 * formats with many decimals, so tests can see how each shown number was computed.
 */
#include "BareAppProcess.h"
#include "ScreenSettingsViewController.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Registry.h"
#include "ui/Slider.h"
#include "ui/UIProfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Panel = ScreenSettingsViewController;
using SliderOutlet = std::weak_ptr<ui::Slider> Panel::*;
using LabelOutlet = std::weak_ptr<ui::Label> Panel::*;

// Records every report: which method, and the value.
struct RecordingDelegate : ScreenSettingsViewControllerDelegate {
    // Short method tags with their values, in call order; caller is the panel of the latest call.
    std::vector<std::pair<std::string, float>> calls;
    const Panel* caller = nullptr;

    void record(const char* method, Panel& panel, float value) {
        caller = &panel;
        calls.emplace_back(method, value);
    }
    void didChooseHueValueForColorMode(Panel& p, float v) override { record("hue", p, v); }
    void didChooseSaturationValueForColorMode(Panel& p, float v) override { record("saturation", p, v); }
    void didChooseBrightnessValueForColorMode(Panel& p, float v) override { record("brightness", p, v); }
    void didChooseColor1ValueForColorChangingMode(Panel& p, float v) override { record("color1", p, v); }
    void didChooseColor2ValueForColorChangingMode(Panel& p, float v) override { record("color2", p, v); }
    void didChooseColor3ValueForColorChangingMode(Panel& p, float v) override { record("color3", p, v); }
    void didChooseSaturationValueForColorChangingMode(Panel& p, float v) override { record("changingSaturation", p, v); }
    void didChooseSpeedValueForStrobeMode(Panel& p, float v) override { record("speed", p, v); }
};

// The unit formats with enough decimals to tell a single-precision product from a double one.
void precisePrintingBundle(const std::filesystem::path& bundle) {
    const auto file = bundle / "en.lproj" / "Localizable.strings";
    std::ifstream in(file);
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("\"unit.", 0) != 0) kept << line << '\n';
    in.close();
    kept << "\"unit.Degree\" = \"%.13f deg\";\n\"unit.Percent\" = \"%.13f pc\";\n\"unit.Hertz\" = \"%.8f Hz\";\n";
    // The kept lines and the new formats replace the whole file.
    std::ofstream(file) << kept.str();
}

class ScreenSettingsViewControllerTest : public ::testing::Test {
protected:
    // The view is not loaded here, so a test can store defaults before loading, as the clamping
    // test does. The optional bundle edit is handed to the process, and the label tests pass
    // precisePrintingBundle.
    explicit ScreenSettingsViewControllerTest(std::function<void(const std::filesystem::path&)> editBundle = {})
        : app(editBundle) {
        Panel::registerClass(ui::Registry::shared());
        BareAppProcess::registerScreenLightDefaults();
        panel = ui::ViewController::fromNib<Panel>("ScreenSettingsViewController");
        // The panel's delegate link does not keep the delegate alive; the test without a delegate
        // relies on that.
        panel->delegate = delegate;
    }

    std::string label(LabelOutlet outlet) { return (panel.get()->*outlet).lock()->text(); }
    ui::Slider& slider(SliderOutlet outlet) { return *(panel.get()->*outlet).lock(); }

    // Declared first, so the process outlives the delegate and the panel.
    BareAppProcess app;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<Panel> panel;
};

class ScreenSettingsLabelTest : public ScreenSettingsViewControllerTest {
protected:
    ScreenSettingsLabelTest() : ScreenSettingsViewControllerTest(precisePrintingBundle) {}
};

struct LabelCase {
    SliderOutlet slider;
    LabelOutlet label;
    float value;
    const char* text;
};

// 0.2f*360 in float rounds to exactly 72, where the double product would show 72.0000001072884.
// The strobe row is the one reciprocal: 0.1f reads as 9.99999985.
TEST_F(ScreenSettingsLabelTest, RegisteredDefaultsShowAsSinglePrecisionProductsAndADoubleReciprocal) {
    panel->loadViewIfNeeded();
    const LabelCase cases[] = {
        {&Panel::colorHueSlider, &Panel::colorHueSliderLabel, 0.555f, "199.8000030517578 deg"},
        {&Panel::colorSaturationSlider, &Panel::colorSaturationSliderLabel, 1.0f, "100.0000000000000 pc"},
        {&Panel::colorBrightnessSlider, &Panel::colorBrightnessSliderLabel, 1.0f, "100.0000000000000 pc"},
        {&Panel::colorChangingSlider1, &Panel::colorChangingSlider1Label, 0.2f, "72.0000000000000 deg"},
        {&Panel::colorChangingSlider2, &Panel::colorChangingSlider2Label, 0.5f, "180.0000000000000 deg"},
        {&Panel::colorChangingSlider3, &Panel::colorChangingSlider3Label, 0.9f, "324.0000000000000 deg"},
        {&Panel::colorChangingSaturationSlider, &Panel::colorChangingSaturationSliderLabel, 1.0f, "100.0000000000000 pc"},
        {&Panel::strobeSpeedSlider, &Panel::strobeSpeedSliderLabel, 0.1f, "9.99999985 Hz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(slider(c.slider).value(), c.value);
        EXPECT_EQ(label(c.label), c.text);
    }
    // Loading alone sets sliders and labels without reporting anything.
    EXPECT_TRUE(delegate->calls.empty());
}

// A stored hue of -0.5 is clamped to 0. A stored speed of 60 is clamped to the slider's maximum,
// and its label is that maximum's reciprocal in double.
TEST_F(ScreenSettingsLabelTest, StoredValuesOutsideTheRangeShowAsTheNearerEnd) {
    foundation::UserDefaults::standard().setFloat("colorMode-HueValue", -0.5f);
    foundation::UserDefaults::standard().setFloat("stroboscopeMode-SpeedValue", 60.0f);
    panel->loadViewIfNeeded();
    EXPECT_EQ(slider(&Panel::colorHueSlider).value(), 0.0f);
    EXPECT_EQ(label(&Panel::colorHueSliderLabel), "0.0000000000000 deg");
    auto& strobe = slider(&Panel::strobeSpeedSlider);
    EXPECT_EQ(strobe.value(), strobe.maximumValue());
    char expected[64];
    // The expectation is computed from the maximum read back, so the test does not hard-code the
    // nib's range.
    std::snprintf(expected, sizeof expected, "%.8f Hz", 1.0 / static_cast<double>(strobe.maximumValue()));
    EXPECT_EQ(label(&Panel::strobeSpeedSliderLabel), expected);
}

// With the shipped formats the raw products round: 199.8 reads 200°, and 9.99999985 reads 10.0 Hz.
TEST_F(ScreenSettingsViewControllerTest, ShippedFormatsRoundTheDefaults) {
    panel->loadViewIfNeeded();
    EXPECT_EQ(label(&Panel::colorHueSliderLabel), "200°");
    EXPECT_EQ(label(&Panel::colorSaturationSliderLabel), "100%");
    EXPECT_EQ(label(&Panel::colorChangingSlider3Label), "324°");
    EXPECT_EQ(label(&Panel::strobeSpeedSliderLabel), "10.0 Hz");
}

// Each track picture is a named image stretched with 5-point caps. The sliders carry only the knob
// and empty track images, so the picture behind shows through. The three settings views are clear.
TEST_F(ScreenSettingsViewControllerTest, ViewLoadDressesEverySliderOverItsTrackPicture) {
    panel->loadViewIfNeeded();
    const std::pair<std::weak_ptr<ui::ImageView> Panel::*, const char*> tracks[] = {
        {&Panel::colorHueSliderBG, "colorRangeSlider"},
        {&Panel::colorSaturationSliderBG, "saturationSlider"},
        {&Panel::colorBrightnessSliderBG, "brightnessSlider"},
        {&Panel::colorChangingSlider1BG, "colorRangeSlider"},
        {&Panel::colorChangingSlider2BG, "colorRangeSlider"},
        {&Panel::colorChangingSlider3BG, "colorRangeSlider"},
        {&Panel::colorChangingSaturationSliderBG, "saturationSlider"},
        {&Panel::strobeSpeedSliderBG, "brightnessSlider"},
    };
    const ui::EdgeInsets caps{5, 5, 5, 5};
    for (const auto& [outlet, name] : tracks) {
        SCOPED_TRACE(name);
        const auto image = (panel.get()->*outlet).lock()->image();
        ASSERT_TRUE(image);
        EXPECT_EQ(*image, ui::Image::named(name).resizable(caps, ui::ImageResizingMode::stretch));
    }
    for (SliderOutlet outlet : {&Panel::colorHueSlider, &Panel::colorSaturationSlider, &Panel::colorBrightnessSlider,
                                &Panel::colorChangingSlider1, &Panel::colorChangingSlider2, &Panel::colorChangingSlider3,
                                &Panel::colorChangingSaturationSlider, &Panel::strobeSpeedSlider}) {
        auto& s = slider(outlet);
        EXPECT_EQ(s.thumbImage(ui::ControlState::normal), ui::Image::named("sliderKnob"));
        EXPECT_EQ(s.minimumTrackImage(ui::ControlState::normal), ui::Image());
        EXPECT_EQ(s.maximumTrackImage(ui::ControlState::normal), ui::Image());
    }
    for (const auto& v : {panel->colorSettingsView, panel->colorChangingSettingsView, panel->strobeSettingsView})
        EXPECT_EQ(v->backgroundColor(), ui::Color::clear());
}

// Each move relabels only its own slider and makes exactly one delegate call carrying the value
// set, not the rounded text. For example, 0.1 reads 36°, and the strobe's 0.25 reads 4.0 Hz as its
// reciprocal.
TEST_F(ScreenSettingsViewControllerTest, EverySliderMoveLabelsAndReportsTheRawValue) {
    panel->loadViewIfNeeded();
    struct Case {
        SliderOutlet slider;
        LabelOutlet label;
        float value;
        const char* method;
        const char* text;
    };
    const Case cases[] = {
        {&Panel::colorHueSlider, &Panel::colorHueSliderLabel, 1.0f, "hue", "360°"},
        {&Panel::colorSaturationSlider, &Panel::colorSaturationSliderLabel, 0.25f, "saturation", "25%"},
        {&Panel::colorBrightnessSlider, &Panel::colorBrightnessSliderLabel, 0.5f, "brightness", "50%"},
        {&Panel::colorChangingSlider1, &Panel::colorChangingSlider1Label, 0.1f, "color1", "36°"},
        {&Panel::colorChangingSlider2, &Panel::colorChangingSlider2Label, 0.0f, "color2", "0°"},
        {&Panel::colorChangingSlider3, &Panel::colorChangingSlider3Label, 0.75f, "color3", "270°"},
        {&Panel::colorChangingSaturationSlider, &Panel::colorChangingSaturationSliderLabel, 0.3f, "changingSaturation", "30%"},
        {&Panel::strobeSpeedSlider, &Panel::strobeSpeedSliderLabel, 0.25f, "speed", "4.0 Hz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        delegate->calls.clear();
        auto& s = slider(c.slider);
        s.setValue(c.value);
        s.sendActions(ui::valueChanged);
        EXPECT_EQ(label(c.label), c.text);
        ASSERT_EQ(delegate->calls.size(), 1u);
        EXPECT_EQ(delegate->calls[0], std::make_pair(std::string(c.method), c.value));
        EXPECT_EQ(delegate->caller, panel.get());
    }
    // Reporting to the delegate is the panel's only output; no default is written.
    EXPECT_TRUE(foundation::UserDefaults::standard().persistentDomain().empty()) << "the panel never stores";
}

TEST_F(ScreenSettingsViewControllerTest, WithoutItsDelegateAMoveOnlyLabels) {
    panel->loadViewIfNeeded();
    delegate.reset();  // the panel's link does not keep it
    auto& hue = slider(&Panel::colorHueSlider);
    hue.setValue(0.5f);
    hue.sendActions(ui::valueChanged);
    EXPECT_EQ(label(&Panel::colorHueSliderLabel), "180°");
}

// The panel's view as the host would see it after setupViewFor: its frame, and its subviews' frames.
struct Layout {
    ui::Rect view;
    std::vector<std::pair<const ui::View*, ui::Rect>> subviews;
    bool operator==(const Layout&) const = default;
};

// Prints the frames and view addresses in gtest failure messages.
std::ostream& operator<<(std::ostream& out, const Layout& l) {
    auto rect = [&](const ui::Rect& r) -> std::ostream& {
        return out << "(" << r.origin.x << " " << r.origin.y << " " << r.size.width << " " << r.size.height << ")";
    };
    rect(l.view) << " holding";
    for (const auto& [view, frame] : l.subviews) {
        out << " " << static_cast<const void*>(view) << "@";
        rect(frame);
    }
    return out;
}

Layout layoutOf(Panel& panel) {
    Layout l{panel.view()->frame(), {}};
    for (const auto& v : panel.view()->subviews()) l.subviews.emplace_back(v.get(), v->frame());
    return l;
}

// A fresh panel for each case is needed because a second setupViewFor stacks another view rather
// than replacing one. The panel starts 500 wide and 0 high. It ends as high as the mode's settings
// view is in the nib, with that view as its only subview at full width, 0 down on a phone and 13
// on a pad.
TEST_F(ScreenSettingsViewControllerTest, SettingsViewSitsBelowThePadOffsetAndSizesThePanel) {
    struct Case {
        ui::UserInterfaceIdiom idiom;
        double offset;
    };
    for (const auto& c : {Case{ui::UserInterfaceIdiom::phone, 0}, Case{ui::UserInterfaceIdiom::pad, 13}}) {
        for (LightMode mode : {LightMode::color, LightMode::colorChanging, LightMode::strobe}) {
            SCOPED_TRACE(testing::Message() << "offset " << c.offset << " mode " << std::to_underlying(mode));
            app.device.profile().part<ui::UIProfile>().idiom = c.idiom;
            auto fresh = ui::ViewController::fromNib<Panel>("ScreenSettingsViewController");
            fresh->view()->setFrame({0, 0, 500, 0});
            const auto& settingsView = mode == LightMode::color           ? fresh->colorSettingsView
                                       : mode == LightMode::colorChanging ? fresh->colorChangingSettingsView
                                                                          : fresh->strobeSettingsView;
            // Read before setupViewFor, so the expected height is the nib's own.
            const double height = settingsView->frame().size.height;
            fresh->setupViewFor(mode);
            EXPECT_EQ(layoutOf(*fresh), (Layout{{0, 0, 500, height}, {{settingsView.get(), {0, c.offset, 500, height}}}}));
        }
    }
}

// The casts of 1, 4, 6, 0 and 7 leave the layout exactly as the colour mode set it.
TEST_F(ScreenSettingsViewControllerTest, ModesWithoutSettingsChangeNothing) {
    panel->setupViewFor(LightMode::color);
    const Layout before = layoutOf(*panel);
    for (int mode : {1, 4, 6, 0, 7}) {
        panel->setupViewFor(static_cast<LightMode>(mode));
        EXPECT_EQ(layoutOf(*panel), before) << "mode " << mode;
    }
}

// In this nib the colour view is 180 high and the strobe view 70.
TEST_F(ScreenSettingsViewControllerTest, AViewInPlaceStaysAndAnotherGoesOnTop) {
    app.device.profile().part<ui::UIProfile>().idiom = ui::UserInterfaceIdiom::pad;
    panel->loadViewIfNeeded();
    auto* colour = panel->colorSettingsView.get();
    auto* strobe = panel->strobeSettingsView.get();
    panel->view()->setFrame({0, 0, 360, 0});
    panel->setupViewFor(LightMode::color);
    EXPECT_EQ(layoutOf(*panel), (Layout{{0, 0, 360, 180}, {{colour, {0, 13, 360, 180}}}}));

    // The host gives it another size: the settings view takes the new width and keeps its place and
    // height; a second call only sizes the panel again.
    panel->view()->setFrame({0, 0, 999, 5});
    panel->setupViewFor(LightMode::color);
    EXPECT_EQ(layoutOf(*panel), (Layout{{0, 0, 999, 180}, {{colour, {0, 13, 999, 180}}}}));

    // The strobe view goes on top while the colour view stays; the panel takes the newest view's
    // height.
    panel->setupViewFor(LightMode::strobe);
    EXPECT_EQ(layoutOf(*panel), (Layout{{0, 0, 999, 70}, {{colour, {0, 13, 999, 180}}, {strobe, {0, 13, 999, 70}}}}));
}

// Each slider of the view in place gives its value to three decimals, then its label text in
// quotes.
TEST_F(ScreenSettingsViewControllerTest, TheSimulatorSeesTheSlidersOfThePanelInPlace) {
    std::vector<std::string> words;
    panel->describeState(words);
    EXPECT_TRUE(words.empty()) << "nothing before the view loads";
    panel->setupViewFor(LightMode::strobe);
    panel->describeState(words);
    EXPECT_EQ(words, (std::vector<std::string>{"strobeSpeedSlider=0.100", "strobeSpeedSliderLabel=\"10.0 Hz\""}));
}

}  // namespace

/*
 * Builds the screen light's settings panel from one table of eight slider rows, and every
 * per-slider step reads its outlets, key, unit and delegate method from a row. registerClass wires
 * each row's three outlets by name, setupSliders dresses every slider and loads its stored value,
 * and each move action goes through report, which rewrites the row's label and passes the raw
 * value to the delegate. setupViewFor puts one of three top-level settings views inside this
 * controller's view and sizes the view to it. removeFromHost undoes that, and viewDidDisappear
 * calls it once the view has no superview. describeState reads back only the rows whose settings
 * view is attached.
 */
#include "ScreenSettingsViewController.h"

#include "SettingsKeys.h"

#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/Image.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Registry.h"
#include "ui/Slider.h"
#include "ui/TraitCollection.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"

#include <span>

namespace {

using Self = ScreenSettingsViewController;
using Delegate = ScreenSettingsViewControllerDelegate;

// Chooses both how labelNumber scales a value and which string-table format formatKey picks.
enum class Unit { degree, percent, hertz };

// One slider with everything that dresses, labels and reports it; all eight work alike.
struct SliderRow {
    // Base outlet name: registerClass derives the BG and Label outlet names from it by suffix, and
    // describeState uses it as the word prefix.
    const char* name;
    // Member pointer to the settings view that holds this slider; describeState checks that view's
    // superview to tell whether the row is on show.
    std::shared_ptr<ui::View> Self::*settingsView;
    std::weak_ptr<ui::Slider> Self::*slider;
    std::weak_ptr<ui::ImageView> Self::*background;
    std::weak_ptr<ui::Label> Self::*label;
    // Image name of the track picture shown under the slider; setupSliders makes it stretchable.
    const char* track;
    // User-defaults key whose float setupSliders loads into the slider; the delegate, not this
    // panel, writes it.
    const char* key;
    Unit unit;
    // Delegate method that the row's move action calls with the slider's unscaled value.
    void (Delegate::*report)(Self&, float);
};

// In the order the sliders are dressed: colour view, colour-changing view, strobe view.
const SliderRow kRows[] = {
    {"colorHueSlider", &Self::colorSettingsView, &Self::colorHueSlider, &Self::colorHueSliderBG, &Self::colorHueSliderLabel,
     "colorRangeSlider", settingskeys::colorMode_HueValue, Unit::degree, &Delegate::didChooseHueValueForColorMode},
    {"colorSaturationSlider", &Self::colorSettingsView, &Self::colorSaturationSlider, &Self::colorSaturationSliderBG,
     &Self::colorSaturationSliderLabel, "saturationSlider", settingskeys::colorMode_SaturationValue, Unit::percent,
     &Delegate::didChooseSaturationValueForColorMode},
    {"colorBrightnessSlider", &Self::colorSettingsView, &Self::colorBrightnessSlider, &Self::colorBrightnessSliderBG,
     &Self::colorBrightnessSliderLabel, "brightnessSlider", settingskeys::colorMode_BrightnessValue, Unit::percent,
     &Delegate::didChooseBrightnessValueForColorMode},
    {"colorChangingSlider1", &Self::colorChangingSettingsView, &Self::colorChangingSlider1, &Self::colorChangingSlider1BG,
     &Self::colorChangingSlider1Label, "colorRangeSlider", settingskeys::colorChangingMode_Color1Value, Unit::degree,
     &Delegate::didChooseColor1ValueForColorChangingMode},
    {"colorChangingSlider2", &Self::colorChangingSettingsView, &Self::colorChangingSlider2, &Self::colorChangingSlider2BG,
     &Self::colorChangingSlider2Label, "colorRangeSlider", settingskeys::colorChangingMode_Color2Value, Unit::degree,
     &Delegate::didChooseColor2ValueForColorChangingMode},
    {"colorChangingSlider3", &Self::colorChangingSettingsView, &Self::colorChangingSlider3, &Self::colorChangingSlider3BG,
     &Self::colorChangingSlider3Label, "colorRangeSlider", settingskeys::colorChangingMode_Color3Value, Unit::degree,
     &Delegate::didChooseColor3ValueForColorChangingMode},
    {"colorChangingSaturationSlider", &Self::colorChangingSettingsView, &Self::colorChangingSaturationSlider,
     &Self::colorChangingSaturationSliderBG, &Self::colorChangingSaturationSliderLabel, "saturationSlider",
     settingskeys::colorChangingMode_SaturationValue, Unit::percent, &Delegate::didChooseSaturationValueForColorChangingMode},
    {"strobeSpeedSlider", &Self::strobeSettingsView, &Self::strobeSpeedSlider, &Self::strobeSpeedSliderBG,
     &Self::strobeSpeedSliderLabel, "brightnessSlider", settingskeys::stroboscopeMode_SpeedValue, Unit::hertz,
     &Delegate::didChooseSpeedValueForStrobeMode},
};
// Group sizes for setupSliders' subspans: rows 0 to 2 belong to the colour view, rows 3 to 6 to
// the colour-changing view, and the rest to the strobe view, so reordering or extending kRows
// means changing these.
constexpr std::size_t kColorRows = 3, kColorChangingRows = 4;

// Degrees and per cent are products in single precision, widened afterwards; hertz divides in double.
double labelNumber(Unit unit, float value) {
    // Worked values: 0.5 gives 180 for degrees and 50 for per cent; a strobe value of 0.1 gives 1
    // / 0.1 = 10, so the label shows the reciprocal of the slider's value, and a value of 0
    // divides to infinity.
    switch (unit) {
        case Unit::degree: return static_cast<double>(value * 360.0f);
        case Unit::percent: return static_cast<double>(value * 100.0f);
        case Unit::hertz: return 1.0 / static_cast<double>(value);
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

const char* formatKey(Unit unit) {
    switch (unit) {
        case Unit::degree: return "unit.Degree";
        case Unit::percent: return "unit.Percent";
        case Unit::hertz: return "unit.Hertz";
    }
    return "";
}

// The string table's text is a format; the log formatter expands only the real and percent conversions,
// so a text with other conversions cannot read arguments that are not there.
void setLabel(const SliderRow& row, const Self& self, float value) {
    // A label that is not connected, or no longer exists, leaves nothing to write.
    auto label = (self.*row.label).lock();
    if (!label) return;
    // The format is looked up from the main bundle on every call rather than cached.
    const std::string format = foundation::Bundle::main().localizedString(formatKey(row.unit), "");
    label->setText(foundation::formatLog(format, {labelNumber(row.unit, value)}));
}

// A slider action: the label from the slider's value, then the delegate with the value unscaled.
void report(Self& self, const SliderRow& row, ui::Slider* sender) {
    // An action passes the slider that moved; a null sender falls back to the row's own outlet, so
    // the action can also be called directly.
    auto slider = sender ? sender->self<ui::Slider>() : (self.*row.slider).lock();
    if (!slider) return;
    // The label and the delegate both get this raw value; only the label scales it.
    const float value = slider->value();
    setLabel(row, self, value);
    // The delegate is held weakly: if it is gone, the label still updates but nothing applies or
    // stores the value.
    if (auto delegate = self.delegate.lock()) ((*delegate).*row.report)(self, value);
}

}  // namespace

// The outlet and action names are the strings the nib's connections look up, so renaming a member
// does not rename its connection.
void ScreenSettingsViewController::registerClass(ui::Registry& registry) {
    auto cls = registry.registerClass<Self>("ScreenSettingsViewController");
    cls.outlet("colorSettingsView", &Self::colorSettingsView)
        .outlet("colorChangingSettingsView", &Self::colorChangingSettingsView)
        .outlet("strobeSettingsView", &Self::strobeSettingsView);
    // Three outlets per row: the row named strobeSpeedSlider registers strobeSpeedSlider,
    // strobeSpeedSliderBG and strobeSpeedSliderLabel.
    for (const auto& r : kRows) {
        const std::string name = r.name;
        cls.outlet(name, r.slider).outlet(name + "BG", r.background).outlet(name + "Label", r.label);
    }
    // Each action method passes a fixed index into kRows, so these names and the table order must
    // stay in step.
    cls.action("moveColorHueSlider:", &Self::moveColorHueSlider)
        .action("moveColorSaturationSlider:", &Self::moveColorSaturationSlider)
        .action("moveColorBrightnessSlider:", &Self::moveColorBrightnessSlider)
        .action("moveColorChangingSlider1:", &Self::moveColorChangingSlider1)
        .action("moveColorChangingSlider2:", &Self::moveColorChangingSlider2)
        .action("moveColorChangingSlider3:", &Self::moveColorChangingSlider3)
        .action("moveColorChangingSaturationSlider:", &Self::moveColorChangingSaturationSlider)
        .action("moveStrobeSpeedSlider:", &Self::moveStrobeSpeedSlider)
        .describe(&Self::describeState);
}

void ScreenSettingsViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // The three settings views are made transparent so that whatever hosts them, the menu bar or
    // the popover, shows through.
    for (const auto& v : {colorSettingsView, colorChangingSettingsView, strobeSettingsView})
        if (v) v->setBackgroundColor(ui::Color::clear());
    // Sliders are dressed only here, once per view load; later openings of the panel reuse them
    // with whatever values they hold.
    setupSliders();
}

// Dresses every slider first, then fills each settings view in turn, so the rows of one view get
// their pictures, values and labels together.
void ScreenSettingsViewController::setupSliders() {
    const ui::Image knob = ui::Image::named("sliderKnob");
    const ui::Image empty;
    const ui::EdgeInsets caps{5, 5, 5, 5};
    // The 5-point caps keep the ends of the track picture unstretched while its middle stretches
    // to the image view's width.
    auto track = [&](const char* name) { return ui::Image::named(name).resizable(caps, ui::ImageResizingMode::stretch); };
    for (const auto& r : kRows) {
        if (auto slider = (this->*r.slider).lock()) {
            // The slider's own tracks are blanked, so the only track visible is the picture in the
            // row's background image view.
            slider->setMinimumTrackImage(empty, ui::ControlState::normal);
            slider->setMaximumTrackImage(empty, ui::ControlState::normal);
            slider->setThumbImage(knob, ui::ControlState::normal);
        }
    }
    // View by view: the track pictures, then the stored values, then the labels read back from the sliders.
    const std::span<const SliderRow> all(kRows);
    // The groups are subspan(0, 3) for the colour view, subspan(3, 4) for the colour-changing view
    // and subspan(7) for the remaining strobe row.
    for (auto group : {all.subspan(0, kColorRows), all.subspan(kColorRows, kColorChangingRows),
                       all.subspan(kColorRows + kColorChangingRows)}) {
        for (const auto& r : group)
            if (auto bg = (this->*r.background).lock()) bg->setImage(track(r.track));
        for (const auto& r : group)
            if (auto slider = (this->*r.slider).lock())
                slider->setValue(foundation::UserDefaults::standard().floatForKey(r.key), false);
        // Labels are built from the value read back from the slider, the same source report uses,
        // rather than from the stored float directly.
        for (const auto& r : group)
            if (auto slider = (this->*r.slider).lock()) setLabel(r, *this, slider->value());
    }
}

void ScreenSettingsViewController::setupViewFor(LightMode mode) {
    // On the pad idiom the settings view sits 13 points lower inside this view.
    const double offset = ui::currentUserInterfaceIdiom() == ui::UserInterfaceIdiom::pad ? 13 : 0;
    const auto& root = view();  // the settings views arrive with the view
    std::shared_ptr<ui::View> settingsView;
    switch (mode) {
        case LightMode::color: settingsView = colorSettingsView; break;
        case LightMode::colorChanging: settingsView = colorChangingSettingsView; break;
        case LightMode::strobe: settingsView = strobeSettingsView; break;
        // Simple, light graffiti, SOS and any other mode have no settings view, and this view is
        // left as it was.
        default: return;
    }
    if (!settingsView) return;
    // The settings view is attached only once; a repeated call for the same mode keeps its frame,
    // whose width was taken from the root when it was first attached.
    if (settingsView->superview() != root.get()) {
        root->addSubview(settingsView);
        settingsView->setFrame({0, offset, root->frame().size.width, settingsView->frame().size.height});
    }
    // The root takes the settings view's bounds, that is, origin zero and the settings view's
    // size, so the host can read the panel's height from the root.
    root->setFrame(settingsView->bounds());
}

void ScreenSettingsViewController::removeFromHost() {
    if (!isViewLoaded()) return;
    const auto& root = view();
    root->removeFromSuperview();
    // Held as a copy of the list, so removing views in the loop does not disturb the iteration.
    const auto settingsViews = root->subviews();
    // Every subview goes, so whichever settings view was in place leaves, and the next
    // setupViewFor attaches the then current mode's view afresh.
    for (const auto& v : settingsViews) v->removeFromSuperview();
}

void ScreenSettingsViewController::viewDidDisappear(bool animated) {
    ui::ViewController::viewDidDisappear(animated);
    // A view that still has a superview, because the dropdown has moved it into the menu bar, is
    // left in place.
    if (!view()->superview()) removeFromHost();
}

// Each action passes its own row; the indices follow the order of kRows.
void ScreenSettingsViewController::moveColorHueSlider(ui::Slider* sender) { report(*this, kRows[0], sender); }
void ScreenSettingsViewController::moveColorSaturationSlider(ui::Slider* sender) { report(*this, kRows[1], sender); }
void ScreenSettingsViewController::moveColorBrightnessSlider(ui::Slider* sender) { report(*this, kRows[2], sender); }
void ScreenSettingsViewController::moveColorChangingSlider1(ui::Slider* sender) { report(*this, kRows[3], sender); }
void ScreenSettingsViewController::moveColorChangingSlider2(ui::Slider* sender) { report(*this, kRows[4], sender); }
void ScreenSettingsViewController::moveColorChangingSlider3(ui::Slider* sender) { report(*this, kRows[5], sender); }
void ScreenSettingsViewController::moveColorChangingSaturationSlider(ui::Slider* sender) { report(*this, kRows[6], sender); }
void ScreenSettingsViewController::moveStrobeSpeedSlider(ui::Slider* sender) { report(*this, kRows[7], sender); }

void ScreenSettingsViewController::describeState(std::vector<std::string>& words) const {
    // The sliders of the settings view the panel holds, in the dropdown and in the popover alike.
    if (!isViewLoaded()) return;
    // The walk follows kRows, so the words come out in table order for the view on show.
    for (const auto& r : kRows) {
        // A settings view has a superview only while this controller's view holds it, that is, on show.
        const auto& settingsView = this->*r.settingsView;
        // Rows whose settings view is detached are skipped, so only the sliders of the mode on
        // show appear.
        if (!settingsView || !settingsView->superview()) continue;
        auto slider = (this->*r.slider).lock();
        auto label = (this->*r.label).lock();
        // Slider and label are reported independently; a missing one drops only its own word.
        if (slider) words.push_back(std::string(r.name) + "=" + slider->describeState());
        if (label) words.push_back(std::string(r.name) + "Label=" + label->describeState());
    }
}

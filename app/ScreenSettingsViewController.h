#pragma once
#include "LightMode.h"
#include "ScreenSettingsViewControllerDelegate.h"

#include "ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class ImageView;
class Label;
class Registry;
class Slider;
class View;
}  // namespace ui

// The screen light's settings panel: the sliders of the colour mode, the colour-changing lamp and the
// stroboscope, showing the stored values and reporting every move to the delegate.
class ScreenSettingsViewController : public ui::ViewController {
public:
    static void registerClass(ui::Registry& registry);

    void viewDidLoad() override;
    void setupSliders();
    // Puts the settings view of `mode` (colour, colour-changing lamp or stroboscope) in place and sizes
    // this view to it; the host then reads this view's height.
    void setupViewFor(LightMode mode);
    // Closing either form: takes this view out of the host and every settings view out of it, so the
    // next opening rebuilds it for the then current mode.
    void removeFromHost();
    // However the popover closed (a tap outside it, a width change, a way to the LED screen), it
    // closes empty, unless the dropdown has taken the view meanwhile.
    void viewDidDisappear(bool animated) override;

    void moveColorHueSlider(ui::Slider* sender);
    void moveColorSaturationSlider(ui::Slider* sender);
    void moveColorBrightnessSlider(ui::Slider* sender);
    void moveColorChangingSlider1(ui::Slider* sender);
    void moveColorChangingSlider2(ui::Slider* sender);
    void moveColorChangingSlider3(ui::Slider* sender);
    void moveColorChangingSaturationSlider(ui::Slider* sender);
    void moveStrobeSpeedSlider(ui::Slider* sender);

    // For the simulator: the sliders and labels of the settings view in place, as unprefixed words
    // ("strobeSpeedSlider=0.100 strobeSpeedSliderLabel=\"10.0 Hz\""); the host adds its own prefix.
    void describeState(std::vector<std::string>& words) const;

    std::weak_ptr<ScreenSettingsViewControllerDelegate> delegate;

    // Top-level views of the nib, outside this controller's view until a mode needs one.
    std::shared_ptr<ui::View> colorSettingsView;
    std::shared_ptr<ui::View> colorChangingSettingsView;
    std::shared_ptr<ui::View> strobeSettingsView;

    std::weak_ptr<ui::Slider> colorHueSlider;
    std::weak_ptr<ui::ImageView> colorHueSliderBG;
    std::weak_ptr<ui::Label> colorHueSliderLabel;
    std::weak_ptr<ui::Slider> colorSaturationSlider;
    std::weak_ptr<ui::ImageView> colorSaturationSliderBG;
    std::weak_ptr<ui::Label> colorSaturationSliderLabel;
    std::weak_ptr<ui::Slider> colorBrightnessSlider;
    std::weak_ptr<ui::ImageView> colorBrightnessSliderBG;
    std::weak_ptr<ui::Label> colorBrightnessSliderLabel;
    std::weak_ptr<ui::Slider> colorChangingSlider1;
    std::weak_ptr<ui::ImageView> colorChangingSlider1BG;
    std::weak_ptr<ui::Label> colorChangingSlider1Label;
    std::weak_ptr<ui::Slider> colorChangingSlider2;
    std::weak_ptr<ui::ImageView> colorChangingSlider2BG;
    std::weak_ptr<ui::Label> colorChangingSlider2Label;
    std::weak_ptr<ui::Slider> colorChangingSlider3;
    std::weak_ptr<ui::ImageView> colorChangingSlider3BG;
    std::weak_ptr<ui::Label> colorChangingSlider3Label;
    std::weak_ptr<ui::Slider> colorChangingSaturationSlider;
    std::weak_ptr<ui::ImageView> colorChangingSaturationSliderBG;
    std::weak_ptr<ui::Label> colorChangingSaturationSliderLabel;
    std::weak_ptr<ui::Slider> strobeSpeedSlider;
    std::weak_ptr<ui::ImageView> strobeSpeedSliderBG;
    std::weak_ptr<ui::Label> strobeSpeedSliderLabel;
};

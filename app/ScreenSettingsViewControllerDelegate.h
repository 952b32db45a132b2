#pragma once

class ScreenSettingsViewController;

// Told of every move of a settings-panel slider, with the slider's raw value. The panel holds its
// delegate weakly; the delegate applies and stores the value.
class ScreenSettingsViewControllerDelegate {
public:
    virtual ~ScreenSettingsViewControllerDelegate() = default;

    virtual void didChooseHueValueForColorMode(ScreenSettingsViewController& controller, float value) = 0;
    virtual void didChooseSaturationValueForColorMode(ScreenSettingsViewController& controller, float value) = 0;
    virtual void didChooseBrightnessValueForColorMode(ScreenSettingsViewController& controller, float value) = 0;
    virtual void didChooseColor1ValueForColorChangingMode(ScreenSettingsViewController& controller, float value) = 0;
    virtual void didChooseColor2ValueForColorChangingMode(ScreenSettingsViewController& controller, float value) = 0;
    virtual void didChooseColor3ValueForColorChangingMode(ScreenSettingsViewController& controller, float value) = 0;
    virtual void didChooseSaturationValueForColorChangingMode(ScreenSettingsViewController& controller, float value) = 0;
    virtual void didChooseSpeedValueForStrobeMode(ScreenSettingsViewController& controller, float value) = 0;
};

#pragma once

// The keys the app keeps in the settings store. Each constant is named as its key, with '_' for '-'.
namespace settingskeys {

// The system's settings page of the app writes these; the app only reads them.
inline constexpr const char* startup_mode = "startup_mode";
inline constexpr const char* settings_app_icon = "settings_app_icon";
inline constexpr const char* auto_hide_menubar = "auto_hide_menubar";
inline constexpr const char* double_tap_toggle = "double_tap_toggle";
inline constexpr const char* start_with_lights_on = "start_with_lights_on";
inline constexpr const char* led_taptolight = "led_taptolight";

// The app's own state, with defaults registered at every launch.
inline constexpr const char* DefaultScreenBrightness = "DefaultScreenBrightness";
inline constexpr const char* LEDStrobeSpeed = "LEDStrobeSpeed";
inline constexpr const char* LEDBrightnessLevel = "LEDBrightnessLevel";
inline constexpr const char* colorMode_HueValue = "colorMode-HueValue";
inline constexpr const char* colorMode_SaturationValue = "colorMode-SaturationValue";
inline constexpr const char* colorMode_BrightnessValue = "colorMode-BrightnessValue";
inline constexpr const char* colorChangingMode_Color1Value = "colorChangingMode-Color1Value";
inline constexpr const char* colorChangingMode_Color2Value = "colorChangingMode-Color2Value";
inline constexpr const char* colorChangingMode_Color3Value = "colorChangingMode-Color3Value";
inline constexpr const char* colorChangingMode_SaturationValue = "colorChangingMode-SaturationValue";
inline constexpr const char* stroboscopeMode_SpeedValue = "stroboscopeMode-SpeedValue";
inline constexpr const char* appIcon = "appIcon";
inline constexpr const char* appStarts = "appStarts";
inline constexpr const char* showSeizureWarning_Screen = "showSeizureWarning-Screen";
inline constexpr const char* showSeizureWarning_LED = "showSeizureWarning-LED";

}  // namespace settingskeys

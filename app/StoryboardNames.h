#pragma once

// The names the code asks the main storyboard for: the screen light's identifier and the two segues
// between the light screens.
namespace storyboardnames {

inline constexpr const char* ScreenModeVC = "ScreenModeVC";
inline constexpr const char* showScreenMode = "showScreenMode";
inline constexpr const char* showLEDMode = "showLEDMode";

}  // namespace storyboardnames

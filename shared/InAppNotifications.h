#pragma once

// The app's in-app notifications that start no mode (those that do are in the app's routes table),
// posted without payload on the process's default notification centre. Here rather than in the app
// because the shared intent posts one of them.
namespace notifications {

// The mode menu's background asks the screen light to show or hide the menu.
inline constexpr const char* toggleModeSelection = "toggleModeSelection";
// Puts the LED torch and its timers out.
inline constexpr const char* allLEDLightOff = "allLEDLightOff";

}  // namespace notifications

#pragma once

// The app's haptic feedback, given only where the system's UI framework is new enough
// (framework version number, rounded down, above 1299).
namespace haptics {

bool available();
void selection();         // a selection tick
void impact();            // a new impact generator, prepared, then fired
void impactUnprepared();  // a new impact generator fired without preparing
void warning();           // a notification of the warning type

}  // namespace haptics

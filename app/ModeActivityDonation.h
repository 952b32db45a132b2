#pragma once
#include "LightMode.h"

namespace ui {
class ViewController;
}

// Below system 16 only: a light screen offers its mode to search and suggestions as a user activity
// of the mode's type, titled with the mode's localised title, set on the screen's view and made current.
// From system 16 on nothing is donated.
void donateModeActivity(ui::ViewController& screen, LightMode mode);

#pragma once
#include "ui/Object.h"

namespace ui {

// The scene the app's windows are shown in. The app has one; system overlays are presented in it.
class WindowScene : public Object {};

}  // namespace ui

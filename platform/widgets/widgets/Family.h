#pragma once
#include "ui/Geometry.h"

#include <optional>
#include <string>

namespace widgets {

// Where a widget is placed: the home screen's small and medium squares, the lock screen's circle.
enum class WidgetFamily { systemSmall, systemMedium, accessoryCircular };

// The appearance a widget is drawn in.
enum class ColorScheme { light, dark };

std::string familyName(WidgetFamily family);  // "systemSmall", ...
std::optional<WidgetFamily> familyNamed(const std::string& name);

// The family's size on the phone, in points.
ui::Size familySize(WidgetFamily family);

}  // namespace widgets

#pragma once
#include "BackgroundColor.h"

#include "IntentTypes/ConfigurationIntent.h"

namespace torchlet_widget_extension {

// The widget's background for the configuration's colour: never set (0) and 1 both give `system`.
BackgroundColor widgetBackgroundColor(const shared::ConfigurationIntent& configuration);

}  // namespace torchlet_widget_extension

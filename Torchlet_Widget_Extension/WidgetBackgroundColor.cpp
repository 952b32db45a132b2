#include "WidgetBackgroundColor.h"

namespace torchlet_widget_extension {

BackgroundColor widgetBackgroundColor(const shared::ConfigurationIntent& configuration) {
    // The configuration reads 0 for a value it never had, so every other value names its own case.
    return backgroundColorFromRawValue(configuration.backgroundColor().rawValue()).value_or(BackgroundColor::system);
}

}  // namespace torchlet_widget_extension

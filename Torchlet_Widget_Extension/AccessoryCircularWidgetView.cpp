/*
 * Builds the lock-screen circle from the first selected mode.
 */
#include "AccessoryCircularWidgetView.h"

namespace torchlet_widget_extension {

using namespace widgets;

View AccessoryCircularWidgetView::body() const {
    // An empty list falls back to the open-app mode, so there is always an icon and a tap target.
    const auto first = selectedLaunchModes.empty() ? shared::openAppMode() : selectedLaunchModes.front();
    ViewList layers;
    if (showLabelsAndBadges) layers.push_back(AccessoryWidgetBackground());
    layers.push_back(Image(first.imageName));
    return ZStack(Alignment::center, std::move(layers)).widgetURL(first.launchURL);
}

}  // namespace torchlet_widget_extension

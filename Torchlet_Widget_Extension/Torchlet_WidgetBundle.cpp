/*
 * Lists the extension's widgets: the configurable widget first and, on system 18 or later, the
 * open-app control after it.
 */
#include "Torchlet_WidgetBundle.h"

#include "LaunchAppControl.h"
#include "Torchlet_Widget.h"

#include "widgets/Environment.h"

namespace torchlet_widget_extension {

widgets::WidgetList Torchlet_WidgetBundle::body() const {
    widgets::WidgetList list{std::make_shared<const Torchlet_Widget>()};
    if (widgets::systemAtLeast(18)) list.push_back(std::make_shared<const LaunchAppControl>());
    return list;
}

}  // namespace torchlet_widget_extension

#pragma once
#include "widgets/Widget.h"

namespace torchlet_widget_extension {

// The extension's main type: the widget, and from system 18 the control after it.
class Torchlet_WidgetBundle : public widgets::WidgetBundleEntry<Torchlet_WidgetBundle> {
public:
    widgets::WidgetList body() const override;
};

}  // namespace torchlet_widget_extension

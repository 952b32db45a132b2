#pragma once
#include "widgets/Widget.h"

#include "appintents/LocalizedStringResource.h"

namespace torchlet_widget_extension {

// The control that opens the app (system 18 and later): a button that runs SimpleOpenIntent.
class LaunchAppControl : public widgets::Widget {
public:
    LaunchAppControl();

    const appintents::LocalizedStringResource label;

    widgets::WidgetConfiguration body() const override;
};

}  // namespace torchlet_widget_extension

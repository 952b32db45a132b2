#pragma once
#include "widgets/Widget.h"

#include <string>
#include <vector>

namespace torchlet_widget_extension {

// The configurable widget: small and medium on the home screen, and from system 16 the lock-screen circle.
// Its families are settled when the value is made.
class Torchlet_Widget : public widgets::Widget {
public:
    Torchlet_Widget();

    const std::string kind;
    const std::vector<widgets::WidgetFamily> supportedFamilies;

    widgets::WidgetConfiguration body() const override;
};

}  // namespace torchlet_widget_extension

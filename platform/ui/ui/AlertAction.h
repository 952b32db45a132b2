#pragma once
#include <functional>
#include <string>

namespace ui {

enum class AlertActionStyle { defaultStyle, cancel, destructive };

// A button of an alert and what pressing it runs.
struct AlertAction {
    std::string title;
    AlertActionStyle style = AlertActionStyle::defaultStyle;
    std::function<void(const AlertAction&)> handler;
};

}  // namespace ui

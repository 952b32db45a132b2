#pragma once
#include "ui/Control.h"
#include "ui/Image.h"

#include <map>
#include <optional>
#include <string>

namespace ui {

// A button: a title and a background image per state (a missing state falls back to normal).
class Button : public Control {
public:
    using Control::Control;

    void setTitle(std::string title, ControlState state);
    std::optional<std::string> title(ControlState state) const;
    std::string currentTitle() const;

    void setBackgroundImage(Image image, ControlState state);
    std::optional<Image> backgroundImage(ControlState state) const;
    std::optional<Image> currentBackgroundImage() const;

    std::string describeState() const override;

private:
    std::map<ControlState, std::string> titles_;
    std::map<ControlState, Image> backgrounds_;
};

}  // namespace ui

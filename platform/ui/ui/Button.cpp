/*
 * Keeps a title and a background image per control state and picks the one to show from the
 * control's current state, falling back to the normal state's entry.
 */
#include "ui/Button.h"

namespace ui {

void Button::setTitle(std::string title, ControlState state) { titles_[state] = std::move(title); }

std::optional<std::string> Button::title(ControlState state) const {
    auto it = titles_.find(state);
    return it == titles_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::string Button::currentTitle() const {
    // A state with no title of its own shows the normal title, and no normal title gives an empty
    // string.
    if (auto t = title(state())) return *t;
    return title(ControlState::normal).value_or("");
}

void Button::setBackgroundImage(Image image, ControlState state) { backgrounds_[state] = std::move(image); }

std::optional<Image> Button::backgroundImage(ControlState state) const {
    auto it = backgrounds_.find(state);
    return it == backgrounds_.end() ? std::nullopt : std::optional<Image>(it->second);
}

std::optional<Image> Button::currentBackgroundImage() const {
    if (auto i = backgroundImage(state())) return i;
    return backgroundImage(ControlState::normal);
}

std::string Button::describeState() const {
    std::string s = Control::describeState();
    if (s == "hidden") return s;
    // Appends the background's asset name, e.g. "selected,star", unless the image is missing or
    // empty.
    if (auto image = currentBackgroundImage(); image && !image->isEmpty()) s += "," + image->name();
    return s;
}

}  // namespace ui

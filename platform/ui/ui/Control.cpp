/*
 * Derives a control's display state from its flags and runs the registered actions whose event
 * masks overlap the events sent.
 */
#include "ui/Control.h"

namespace ui {

ControlState Control::state() const {
    if (!enabled_) return ControlState::disabled;
    if (selected_) return ControlState::selected;
    if (highlighted_) return ControlState::highlighted;
    return ControlState::normal;
}

void Control::addTarget(std::weak_ptr<Object> target, std::string selector, ActionFn fn, unsigned events) {
    entries_.push_back({{std::move(target), std::move(selector), std::move(fn)}, events});
}

void Control::sendActions(unsigned events) {
    auto keep = shared_from_this();  // an action may remove this control from its screen
    // Iterates a copy, so an action that adds targets neither disturbs the loop nor runs the new
    // ones now.
    auto entries = entries_;
    for (const auto& e : entries)
        if (e.events & events) e.action.send(this);
}

std::vector<std::string> Control::selectors(unsigned events) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.events & events) out.push_back(e.action.selector);
    return out;
}

std::string Control::describeState() const {
    if (!isShown()) return "hidden";
    if (!enabled_) return "disabled";
    // A highlighted control still describes as "normal".
    return selected_ ? "selected" : "normal";
}

}  // namespace ui

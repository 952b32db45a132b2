#pragma once
#include "ui/Action.h"
#include "ui/View.h"

#include <vector>

namespace ui {

enum ControlEvents : unsigned {
    touchDown = 1u << 0,
    touchUpInside = 1u << 6,
    touchUpOutside = 1u << 7,
    touchCancel = 1u << 8,
    valueChanged = 1u << 12,
};

enum class ControlState { normal, highlighted, selected, disabled };

// A view that sends actions to targets on control events.
class Control : public View {
public:
    using View::View;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isSelected() const { return selected_; }
    void setSelected(bool s) { selected_ = s; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; }
    // The state whose title and images show now: disabled, then selected, then highlighted, else normal.
    ControlState state() const;

    void addTarget(std::weak_ptr<Object> target, std::string selector, ActionFn fn, unsigned events);
    template <class T, class M>
    void addTarget(const std::shared_ptr<T>& target, M member, unsigned events) {
        addTarget(std::weak_ptr<Object>(target), "", bindAction(member), events);
    }
    // Runs the actions registered for any of `events`, in the order they were added.
    void sendActions(unsigned events);
    // The selectors wired for any of `events` (what an interface file connected).
    std::vector<std::string> selectors(unsigned events) const;

    std::string describeState() const override;

private:
    struct Entry {
        Action action;
        unsigned events;
    };
    std::vector<Entry> entries_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace ui

#pragma once
#include <string>
#include <vector>

namespace ui {

// A screen that waits for the person to press one of its buttons: an alert, a service's form. Its
// presentation is traced; nothing under it can be touched until it is answered.
class Answerable {
public:
    virtual ~Answerable() = default;

    virtual const std::string& title() const = 0;
    virtual std::vector<std::string> buttonTitles() const = 0;
    // Presses the button titled `title` (it goes, then acts); false when it has none.
    virtual bool answer(const std::string& title) = 0;

    // The trace line of its presentation ("alert", "<title> | <message> | <button>, <button>").
    virtual std::string traceKind() const = 0;
    virtual std::string traceText() const = 0;
    // What an inspector (the simulator's `show`) calls it and says of it.
    virtual std::string inspectorName() const = 0;
    virtual void describeState(std::vector<std::string>& words) const = 0;
};

}  // namespace ui

#pragma once
#include "Simulator.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace torchlet {

// `widget SUBVERB ...`: one command whose sub-verbs come in groups, each group in a file of its own that
// adds its sub-verbs with their usage lines. A sub-verb's handler gets the words after the sub-verb.
class WidgetCommands {
public:
    using Handler = std::function<void(Simulator&, const Command&)>;

    void add(const std::string& subverb, const std::string& usage, Handler handler);
    void dispatch(Simulator& sim, const Command& c) const;
    const std::vector<std::string>& usages() const { return usages_; }

private:
    std::map<std::string, Handler> handlers_;
    std::vector<std::string> usages_;
};

// The kind of widget the simulator places, and the intent class of its configuration.
inline constexpr const char* kWidgetKind = "Torchlet_Widget";
inline constexpr const char* kWidgetIntent = "ConfigurationIntent";

// The system's widget editor: add, options, set.
void addWidgetEditorCommands(WidgetCommands& widget);

}  // namespace torchlet

#pragma once
#include "Simulator.h"

#include "device/WidgetHost.h"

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

// The widget the simulator places: the first the installed widget extensions offer, with the intent class of its
// configuration.
device::WidgetHost::Kind offeredWidget(Simulator& sim);
// A widget's number (1, 2, ...) or a family by its short name (small, medium, circular), else a scenario error
// naming the command that takes it.
int widgetNumber(const std::string& word, const std::string& command);
device::WidgetHost::Family familyWord(const std::string& word, const std::string& command);
inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The system's widget editor: add, options, set.
void addWidgetEditorCommands(WidgetCommands& widget);
// The home and lock screens: show, render, preview, gallery, tap.
void addWidgetScreenCommands(WidgetCommands& widget);
// `control tap`: the control centre runs the first control offered.
void addControlCommands(Simulator& sim);

}  // namespace torchlet

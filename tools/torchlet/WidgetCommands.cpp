// widget: the dispatcher on the sub-verb
#include "WidgetCommands.h"

#include "device/WidgetHost.h"

#include <memory>

namespace torchlet {

void WidgetCommands::add(const std::string& subverb, const std::string& usage, Handler handler) {
    handlers_[subverb] = std::move(handler);
    usages_.push_back(usage);
}

void WidgetCommands::dispatch(Simulator& sim, const Command& c) const {
    std::string names;
    for (const auto& [name, handler] : handlers_) names += (names.empty() ? "" : "|") + name;
    if (c.words.empty()) throw ScenarioError("usage: widget " + names + " ...");
    auto it = handlers_.find(c.words.front());
    if (it == handlers_.end()) throw ScenarioError("unknown widget command '" + c.words.front() + "' (" + names + ")");
    Command sub{c.line, c.words.front(), std::vector<std::string>(c.words.begin() + 1, c.words.end())};
    try {
        it->second(sim, sub);
    } catch (const device::WidgetError& e) {
        throw ScenarioError(e.what());
    }
}

void addWidgetCommands(Simulator& sim) {
    auto widget = std::make_shared<WidgetCommands>();
    addWidgetEditorCommands(*widget);
    auto dispatch = [widget](Simulator& s, const Command& c) { widget->dispatch(s, c); };
    // One usage line per sub-verb; every line registers the same dispatcher.
    for (const auto& usage : widget->usages()) sim.add("widget", usage, dispatch);
}

}  // namespace torchlet

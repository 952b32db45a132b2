// widget: the dispatcher on the sub-verb
#include "WidgetCommands.h"

#include <charconv>
#include <memory>

namespace torchlet {

// Registering a sub-verb that is already present replaces its handler but still appends a second
// usage line, so usages_ can hold more lines than handlers_ has entries.
void WidgetCommands::add(const std::string& subverb, const std::string& usage, Handler handler) {
    handlers_[subverb] = std::move(handler);
    usages_.push_back(usage);
}

void WidgetCommands::dispatch(Simulator& sim, const Command& c) const {
    std::string names;
    // The names come out in the map's sorted key order and are joined with "|", for example
    // "add|gallery|options|...". They are built on every dispatch, including when the sub-verb is
    // found.
    for (const auto& [name, handler] : handlers_) names += (names.empty() ? "" : "|") + name;
    if (c.words.empty()) throw ScenarioError("usage: widget " + names + " ...");
    auto it = handlers_.find(c.words.front());
    if (it == handlers_.end()) throw ScenarioError("unknown widget command '" + c.words.front() + "' (" + names + ")");
    // The sub-command keeps the original line and takes the sub-verb as its verb. For example,
    // "widget set 1 simpleLook=1" reaches the handler as verb "set" with words {"1",
    // "simpleLook=1"}.
    Command sub{c.line, c.words.front(), std::vector<std::string>(c.words.begin() + 1, c.words.end())};
    try {
        it->second(sim, sub);
    } catch (const device::WidgetError& e) {
        // A device widget error becomes a scenario error with the same message. Other exceptions
        // pass through unchanged.
        throw ScenarioError(e.what());
    }
}

device::WidgetHost::Kind offeredWidget(Simulator& sim) {
    // Only gallery items of type widget count, so controls are skipped. The first widget item
    // found decides both the kind and the configuration intent class.
    for (const auto& item : sim.device().widgets().gallery())
        if (item.type == device::WidgetHost::GalleryItem::Type::widget) return {item.kind, item.intentClass};
    throw ScenarioError("no widget is offered on system " + sim.device().profile().osVersion);
}

int widgetNumber(const std::string& word, const std::string& command) {
    int n = 0;
    // from_chars reads a decimal int, with an optional leading '-'. "2x" stops at 'x' and fails
    // the end check, and a number too large for int fails through ec. "0" and "-1" pass here.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (ec != std::errc() || end != word.data() + word.size() || word.empty())
        throw ScenarioError(command + " takes a widget number, not '" + word + "'");
    return n;
}

device::WidgetHost::Family familyWord(const std::string& word, const std::string& command) {
    using Family = device::WidgetHost::Family;
    if (word == "small") return Family::systemSmall;
    if (word == "medium") return Family::systemMedium;
    if (word == "circular") return Family::accessoryCircular;
    throw ScenarioError(command + " takes small|medium|circular, not '" + word + "'");
}

void addWidgetCommands(Simulator& sim) {
    auto widget = std::make_shared<WidgetCommands>();
    addWidgetEditorCommands(*widget);
    addWidgetScreenCommands(*widget);
    // The lambda holds the shared_ptr, so the WidgetCommands built here stays alive for as long as
    // any registered copy of the dispatcher does.
    auto dispatch = [widget](Simulator& s, const Command& c) { widget->dispatch(s, c); };
    // One usage line per sub-verb; every line registers the same dispatcher.
    for (const auto& usage : widget->usages()) sim.add("widget", usage, dispatch);
    // control is registered as a verb of its own, not as a widget sub-verb.
    addControlCommands(sim);
}

}  // namespace torchlet

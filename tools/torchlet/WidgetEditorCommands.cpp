// widget add, widget options, widget set: the system's widget editor
#include "WidgetCommands.h"

#include "device/WidgetHost.h"

#include <charconv>

namespace torchlet {
namespace {

using device::WidgetHost;

WidgetHost::Family family(const std::string& word) {
    if (word == "small") return WidgetHost::Family::systemSmall;
    if (word == "medium") return WidgetHost::Family::systemMedium;
    if (word == "circular") return WidgetHost::Family::accessoryCircular;
    throw ScenarioError("widget add takes small|medium|circular, not '" + word + "'");
}

int widgetNumber(const std::string& word) {
    int n = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (ec != std::errc() || end != word.data() + word.size() || word.empty())
        throw ScenarioError("widget set takes a widget number, not '" + word + "'");
    return n;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

void printOptions(Simulator& sim, const intents::ObjectCollection& options) {
    auto& trace = sim.device().trace();
    for (const auto& section : options.sections()) {
        trace.emit("options", "section " + (section.title() ? quoted(*section.title()) : std::string("(untitled)")));
        for (const auto& item : section.items()) {
            std::string line = "item " + item->identifier().value_or("(no identifier)") + " " + quoted(item->displayString());
            if (item->subtitleString()) line += " subtitle=" + quoted(*item->subtitleString());
            if (item->displayImage()) line += " image=" + item->displayImage()->name();
            trace.emit("options", line);
        }
    }
}

}  // namespace

void addWidgetEditorCommands(WidgetCommands& widget) {
    widget.add("add", "widget add small|medium|circular   place a widget; widgets are numbered 1, 2, ... in order of placing",
        [](Simulator& sim, const Command& c) {
            c.expectWords(1, "widget add small|medium|circular");
            sim.device().widgets().add(family(c.words[0]), {kWidgetKind, kWidgetIntent});
        });
    widget.add("options", "widget options           the launch modes the widget editor offers",
        [](Simulator& sim, const Command& c) {
            c.expectWords(0, "widget options");
            printOptions(sim, *sim.device().widgets().options(kWidgetIntent, "launchModes"));
        });
    widget.add("set", "widget set N launchModes=ID,ID,ID backgroundColor=0..7 simpleLook=0|1   edit widget N",
        [](Simulator& sim, const Command& c) {
            if (c.words.size() < 2) throw ScenarioError("usage: widget set N KEY=VALUE ...");
            Command changes{c.line, c.verb, std::vector<std::string>(c.words.begin() + 1, c.words.end())};
            sim.device().widgets().set(widgetNumber(c.words[0]), changes.keyValues());
        });
}

}  // namespace torchlet

// widget add, widget options, widget set: the system's widget editor
#include "WidgetCommands.h"

namespace torchlet {
namespace {

// Each section is traced as one line, followed by one line per item. An item without an identifier
// prints "(no identifier)", and subtitle= and image= are appended only when the item has them.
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
                   // The single word must be small, medium or circular. The placed widget takes
                   // the next number after those already placed.
                   c.expectWords(1, "widget add small|medium|circular");
                   sim.device().widgets().add(familyWord(c.words[0], "widget add"), offeredWidget(sim));
               });
    widget.add("options", "widget options           the launch modes the widget editor offers",
               [](Simulator& sim, const Command& c) {
                   c.expectWords(0, "widget options");
                   // The editor's choices are those for the "launchModes" parameter of the offered
                   // widget's intent class. The returned pointer is dereferenced without a check.
                   printOptions(sim, *sim.device().widgets().options(offeredWidget(sim).intentClass, "launchModes"));
               });
    widget.add("set", "widget set N launchModes=ID,ID,ID backgroundColor=0..7 simpleLook=0|1   edit widget N",
               [](Simulator& sim, const Command& c) {
                   // At least a widget number and one change are required, so "widget set 2" alone
                   // is rejected here.
                   if (c.words.size() < 2) throw ScenarioError("usage: widget set N KEY=VALUE ...");
                   // The changes are rewrapped without the number so that keyValues sees only the
                   // KEY=VALUE words. For example, "widget set 2 backgroundColor=3 simpleLook=1"
                   // gives {"backgroundColor=3", "simpleLook=1"}.
                   Command changes{c.line, c.verb, std::vector<std::string>(c.words.begin() + 1, c.words.end())};
                   sim.device().widgets().set(widgetNumber(c.words[0], "widget set"), changes.keyValues());
               });
}

}  // namespace torchlet

// widget show, render, preview, gallery, tap and control tap: the home and lock screens and the control centre
#include "WidgetCommands.h"

#include "widgets/TreeDescription.h"

#include "foundation/Fixed3.h"

#include <cstdio>

namespace torchlet {
namespace {

using device::WidgetHost;

// The words after the fixed ones: appearance=, scale=, button= or outside, as the verb allows.
struct Options {
    // These are the defaults when a verb's words leave a setting out.
    widgets::Appearance appearance = widgets::Appearance::light;
    double scale = 3;
    // The word "outside" leaves tap at its default-constructed value, exactly as if no button=
    // word had been given.
    WidgetHost::Tap tap;
};

// Words from index fixed onward are parsed, and only keys in allowed are accepted. A repeated key
// overrides the earlier one, so "scale=2 scale=4" gives 4.
Options options(const Command& c, std::size_t fixed, std::initializer_list<std::string> allowed, const std::string& usage) {
    Options o;
    auto allows = [&](const std::string& key) { return std::find(allowed.begin(), allowed.end(), key) != allowed.end(); };
    for (std::size_t i = fixed; i < c.words.size(); ++i) {
        const auto& word = c.words[i];
        // "outside" is the only word without '=' that is accepted, and only where the verb allows
        // it.
        if (word == "outside" && allows("outside")) continue;
        const auto eq = word.find('=');
        const auto key = word.substr(0, eq);
        // With no '=', key is the whole word. Both a bare word and a key the verb does not allow
        // produce the verb's usage message.
        if (eq == std::string::npos || !allows(key)) throw ScenarioError("usage: " + usage);
        const auto value = word.substr(eq + 1);
        if (key == "appearance") {
            auto appearance = widgets::appearanceNamed(value);
            if (!appearance) throw ScenarioError("appearance is light|dark|tinted, not '" + value + "'");
            o.appearance = *appearance;
        } else if (key == "scale") {
            o.scale = parseNumber(value, "scale");
        } else if (key == "button") {
            // The button value goes through the same number check as a widget number, so
            // "button=x" names "button=" in its error.
            o.tap = widgetNumber(value, "button=");
        }
    }
    return o;
}

// The time is formatted as a seconds string with three decimals, for example "0.000".
std::string seconds(foundation::Nanos t) { return std::string(foundation::Fixed3::seconds(t).view()); }

// The heading's summary ("1 entry, shown dated 0.000, reload at end"), then the tree.
void printContent(Simulator& sim, const std::string& heading, const std::string& summary, const WidgetHost::Content& content) {
    // One "widget" trace line carries the heading, family, appearance and summary. It is followed
    // by one "view" line for each line of the tree description.
    auto& trace = sim.device().trace();
    trace.emit("widget", heading + " " + widgets::familyName(content.family) + " " + widgets::appearanceName(content.appearance) +
                             ": " + summary);
    for (const auto& line : widgets::describeTree(content.view)) trace.emit("view", line);
}

std::string families(const std::vector<WidgetHost::Family>& list) {
    std::string text;
    // The family names are joined with ", ", and an empty list gives an empty string.
    for (auto f : list) text += (text.empty() ? "" : ", ") + widgets::familyName(f);
    return text;
}

}  // namespace

void addWidgetScreenCommands(WidgetCommands& widget) {
    widget.add("show", "widget show N [appearance=light|dark|tinted]   the content of widget N's timeline entry, as a tree",
               [](Simulator& sim, const Command& c) {
                   const char* usage = "widget show N [appearance=light|dark|tinted]";
                   if (c.words.empty()) throw ScenarioError(std::string("usage: ") + usage);
                   // The widget number is checked before the options, so a bad N is reported ahead
                   // of a bad option word.
                   const int n = widgetNumber(c.words[0], "widget show");
                   const auto o = options(c, 1, {"appearance"}, usage);
                   const auto content = sim.device().widgets().content(n, o.appearance);
                   // The summary pluralises the entry count: 1 gives "1 entry", while 0 or 2 give
                   // "0 entries" or "2 entries".
                   printContent(sim, std::to_string(n),
                                std::to_string(content.entries) + " entr" + (content.entries == 1 ? "y" : "ies") +
                                    ", shown dated " + seconds(content.date) + ", reload " + content.policy.description(),
                                content);
               });
    widget.add("render",
               "widget render N FILE.png [appearance=light|dark|tinted] [scale=3]   draw widget N into a PNG, "
               "as its screen shows it",
               [](Simulator& sim, const Command& c) {
                   const char* usage = "widget render N FILE.png [appearance=light|dark|tinted] [scale=3]";
                   if (c.words.size() < 2) throw ScenarioError(std::string("usage: ") + usage);
                   // Here the options are parsed before the widget number is read, so a bad option
                   // word is reported ahead of a bad N.
                   const auto o = options(c, 2, {"appearance", "scale"}, usage);
                   sim.device().widgets().render(widgetNumber(c.words[0], "widget render"), o.appearance, o.scale, c.words[1]);
               });
    widget.add("preview",
               "widget preview small|medium|circular [FILE.png] [appearance=light|dark|tinted] [scale=3]   "
               "the placeholder of that family, as a tree (and drawn redacted into a PNG)",
               [](Simulator& sim, const Command& c) {
                   const char* usage = "widget preview small|medium|circular [FILE.png] [appearance=light|dark|tinted] [scale=3]";
                   if (c.words.empty()) throw ScenarioError(std::string("usage: ") + usage);
                   // The second word counts as a file only when it contains no '='. So "widget
                   // preview small p.png" draws, while "widget preview small appearance=dark" does
                   // not, and a file name containing '=' would be taken for an option.
                   const bool drawn = c.words.size() > 1 && c.words[1].find('=') == std::string::npos;
                   // scale= is accepted only when drawing, because the tree alone has no use for
                   // it.
                   const auto o = drawn ? options(c, 2, {"appearance", "scale"}, usage) : options(c, 1, {"appearance"}, usage);
                   auto& host = sim.device().widgets();
                   // The placeholder depends only on the family and appearance, not on any placed
                   // widget.
                   const auto content = host.placeholder(familyWord(c.words[0], "widget preview"), o.appearance);
                   printContent(sim, "preview", "placeholder dated " + seconds(content.date), content);
                   // The PNG is drawn only after the tree has been traced.
                   if (drawn) host.draw(content, o.scale, c.words[1], "preview");
               });
    widget.add("gallery", "widget gallery           the widgets and controls offered on this system",
               [](Simulator& sim, const Command& c) {
                   c.expectWords(0, "widget gallery");
                   auto& trace = sim.device().trace();
                   // Every gallery item is traced. Any type other than widget takes the control
                   // branch.
                   for (const auto& item : sim.device().widgets().gallery()) {
                       if (item.type == WidgetHost::GalleryItem::Type::widget) {
                           trace.emit("gallery", "widget " + item.kind + " " + quoted(item.displayName) + " " +
                                                     quoted(item.description) + " configured by " + item.intentClass + ": " +
                                                     families(item.families));
                       } else {
                           trace.emit("gallery", "control " + item.kind + " " + quoted(item.displayName) + ": button " +
                                                     quoted(item.title) + " image " + item.imageName + " runs " + item.intent);
                       }
                   }
               });
    widget.add("tap",
               "widget tap N [button=K|outside]   tap button K (1 the big one, then the column from the top) or outside them",
               [](Simulator& sim, const Command& c) {
                   const char* usage = "widget tap N [button=K|outside]";
                   // At most the number and one option word are allowed, for example "widget tap 1
                   // button=2" or "widget tap 1 outside".
                   if (c.words.empty() || c.words.size() > 2) throw ScenarioError(std::string("usage: ") + usage);
                   const auto o = options(c, 1, {"button", "outside"}, usage);
                   sim.device().widgets().tap(widgetNumber(c.words[0], "widget tap"), o.tap);
               });
}

void addControlCommands(Simulator& sim) {
    sim.add("control", "control tap              tap the control: it runs its app intent (system 18 and later)",
            [](Simulator& s, const Command& c) {
                // The command takes exactly the single word "tap", so "control" alone and "control
                // tap now" are both usage errors.
                if (c.words.size() != 1 || c.words[0] != "tap") throw ScenarioError("usage: control tap");
                try {
                    s.device().widgets().tapControl();
                } catch (const device::WidgetError& e) {
                    // control does not go through WidgetCommands::dispatch, so it converts widget
                    // errors itself.
                    throw ScenarioError(e.what());
                }
            });
}

}  // namespace torchlet

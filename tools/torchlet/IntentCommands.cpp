// intent, shortcuts, intents: the system runs an app intent, and shows what it offers of the app's.
#include "Simulator.h"

#include "appintents/Availability.h"
#include "appintents/Offers.h"
#include "foundation/Bundle.h"

#include <map>
#include <memory>

namespace torchlet {

namespace {

// Where the system runs an intent that both deliverables declare.
const std::map<std::string, std::string> kRunners{{"app", Simulator::kApp}, {"widget", Simulator::kWidgetExtension}};

// The first word names the intent, and every later word must be KEY=VALUE, since keyValues throws
// otherwise. Each key other than `in` becomes an intent parameter, kept in order. `in` picks the
// runner from kRunners, so a repeated `in` leaves the last one. A failed run becomes a
// ScenarioError carrying the device's reason.
void intentCommand(Simulator& sim, const Command& c) {
    if (c.words.empty()) throw ScenarioError("usage: intent NAME [PARAMETER=RAW_VALUE ...] [in=app|widget]");
    device::IntentRequest request{.app = Simulator::kApp, .intent = c.words[0]};
    // A copy without the intent's name, so that keyValues sees only the parameter words.
    Command rest = c;
    rest.words.erase(rest.words.begin());
    for (const auto& [key, value] : rest.keyValues()) {
        if (key != "in") {
            request.parameters.emplace_back(key, value);
            continue;
        }
        request.runIn = parseChoice("in", value, kRunners);
    }
    if (auto ran = sim.device().runIntent(request); !ran) throw ScenarioError(ran.error().what);
}

// The app's texts as the system shows them: its display name and its string table in the device language.
appintents::TextLookup lookupFor(Simulator& sim, const device::Deliverable& app) {
    // The bundle is held by a shared pointer that the returned lookup's lambda captures by value,
    // so it outlives this call.
    auto bundle = std::make_shared<foundation::Bundle>(app.bundle, sim.device().profile().language);
    std::string name = app.name;
    // CFBundleDisplayName is tried after CFBundleName, so when both hold strings the display name
    // wins; with neither, the deliverable's own name stays.
    for (const char* key : {"CFBundleName", "CFBundleDisplayName"})
        if (const auto* v = foundation::find(bundle->infoDictionary(), key); v && v->asString()) name = *v->asString();
    return {name, [bundle](const appintents::LocalizedStringResource& r) { return bundle->localizedString(r.key, ""); }};
}

// The app's registry, or nothing when the system has no app intents.
const appintents::Registry* offered(Simulator& sim, const char* kind) {
    auto& device = sim.device();
    // On a system without app intents the command still answers with one trace line naming the OS
    // version, and the callers stop at the null registry.
    if (!appintents::isAvailable(device.profile())) {
        device.trace().emit(kind, "none (system " + device.profile().osVersion + " has no app intents)");
        return nullptr;
    }
    return device.appIntents(Simulator::kApp);
}

void shortcutsCommand(Simulator& sim, const Command& c) {
    c.expectWords(0, "shortcuts");
    const auto* registry = offered(sim, "shortcut");
    if (!registry) return;
    // Without a shortcuts provider the app offers none, traced as a single "shortcut none" line.
    const auto* provider = registry->shortcutsProvider();
    if (!provider) {
        sim.device().trace().emit("shortcut", "none");
        return;
    }
    const auto lookup = lookupFor(sim, *sim.device().deliverable(Simulator::kApp));
    // One tile colour belongs to the provider and is printed on every shortcut line.
    const auto tile = std::string(appintents::name(provider->shortcutTileColor()));
    for (const auto& shortcut : provider->appShortcuts()) {
        // A shortcut with no intent, or one whose type the registry does not know, shows "?" in
        // place of the type name.
        const auto* type = shortcut.intent ? registry->typeOf(*shortcut.intent) : nullptr;
        sim.device().trace().emit("shortcut", (type ? type->name : "?") + " | " + lookup.text(shortcut.shortTitle) + " | " +
                                                  shortcut.systemImageName + " | " + tile);
        for (const auto& phrase : appintents::spokenPhrases(shortcut, lookup)) sim.device().trace().emit("phrase", phrase);
    }
}

// Each discoverable intent type gives an "offer" line with its name, title, parameter summary and
// description. Then each of its parameters gives a "parameter" line, and each value that parameter
// supports gives a "value" line. An absent optional text leaves its field empty, so lines of one
// kind keep the same count of " | " separators.
void intentsCommand(Simulator& sim, const Command& c) {
    c.expectWords(0, "intents");
    const auto* registry = offered(sim, "offer");
    if (!registry) return;
    const auto lookup = lookupFor(sim, *sim.device().deliverable(Simulator::kApp));
    auto& trace = sim.device().trace();
    for (const auto& type : registry->intents()) {
        if (!type.isDiscoverable) continue;
        // A fresh instance of the type supplies the parameters' current values and the values the
        // summary text is built from.
        auto intent = type.make();
        std::string line = type.name + " | " + lookup.text(type.title);
        line += " | " + (type.parameterSummary ? appintents::summaryText(*type.parameterSummary, *intent, lookup) : "");
        line += " | " + (type.description ? lookup.text(type.description->text) : "");
        trace.emit("offer", line);
        for (const auto& field : type.parameters) {
            const auto& parameter = field.on(*intent);
            const auto& texts = parameter.texts();
            trace.emit("parameter", field.name + " | " + lookup.text(texts.title) + " | " +
                                        lookup.text(parameter.typeDisplayRepresentation().name) + " | " +
                                        (texts.description ? lookup.text(*texts.description) : "") + " | " +
                                        (texts.requestValueDialog ? lookup.text(texts.requestValueDialog->text) : "") +
                                        " | default " + parameter.current().rawValue);
            for (const auto& value : parameter.supportedValues()) {
                const auto& d = value.display;
                trace.emit("value", value.rawValue + " | " + lookup.text(d.title) + " | " +
                                        (d.subtitle ? lookup.text(*d.subtitle) : "") + " | " +
                                        (d.image ? d.image->systemName + (d.image->isTemplate ? " template" : "") : ""));
            }
        }
    }
}

}  // namespace

// The usage line given with shortcuts covers intents too, so intents registers an empty one and
// the help lists that line once.
void addIntentCommands(Simulator& sim) {
    sim.add("intent", "intent OpenAppIntent [mode=RAW] | intent SimpleOpenIntent [in=app|widget]   the system runs an app intent",
            intentCommand);
    sim.add("shortcuts", "shortcuts | intents      the app's shortcut with its phrases; its discoverable intents",
            shortcutsCommand);
    sim.add("intents", "", intentsCommand);
}

}  // namespace torchlet

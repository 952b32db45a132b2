/*
 * Declares the configuration intent's three parameters to the intents runtime, and reads and
 * writes their values through the base's generic parameter storage under the same keys. The launch
 * modes' options and default hooks reach the handler by casting it to the handling protocol. When
 * the handler or the intent is of another type, they answer with an error or with nothing.
 */
#include "IntentTypes/ConfigurationIntent.h"

#include "IntentTypes/ConfigurationIntentHandling.h"

namespace shared {
namespace {

constexpr const char* kLaunchModes = "launchModes";
constexpr const char* kBackgroundColor = "backgroundColor";
constexpr const char* kSimpleLook = "simpleLook";

// How the system reaches the handler for the launch modes' options and default: through the handling
// protocol, when the handler adopts it.
ConfigurationIntentHandling* adopter(ui::Object& handler) { return dynamic_cast<ConfigurationIntentHandling*>(&handler); }

void provideOptions(ui::Object& handler, const intents::Intent& intent, intents::OptionsCompletion completion) {
    auto* h = adopter(handler);
    const auto* configuration = dynamic_cast<const ConfigurationIntent*>(&intent);
    // Either failed cast answers the completion at once with no collection and an error, so the
    // caller still gets an answer.
    if (!h || !configuration) return completion(nullptr, ui::Error{"the handler does not handle ConfigurationIntent"});
    h->provideLaunchModesOptionsCollection(*configuration, std::move(completion));
}

std::optional<intents::ObjectList> provideDefault(ui::Object& handler, const intents::Intent& intent) {
    auto* h = adopter(handler);
    const auto* configuration = dynamic_cast<const ConfigurationIntent*>(&intent);
    if (!h || !configuration) return std::nullopt;
    auto modes = h->defaultLaunchModes(*configuration);
    if (!modes) return std::nullopt;
    // The shared launch modes are copied into a list of generic intent objects. An empty list from
    // the handler stays an empty default rather than none.
    return intents::ObjectList(modes->begin(), modes->end());
}

}  // namespace

const intents::IntentDescription& ConfigurationIntent::description() {
    using Type = intents::ParameterDescription::Type;
    // Built on the first call and returned by reference from then on. Launch modes are capped per
    // family: 1 for small, 3 for medium, 1 for circular. The colour's range ends at
    // BackgroundColors::last, which is 7, and defaults to 1 (system).
    static const intents::IntentDescription described{
        "ConfigurationIntent",
        {
            {.name = kLaunchModes,
             .type = Type::objects,
             .objectClass = "LaunchMode",
             .maximumCountPerFamily = {{"systemSmall", 1}, {"systemMedium", 3}, {"accessoryCircular", 1}},
             .provideOptions = provideOptions,
             .provideDefault = provideDefault},
            {.name = kBackgroundColor,
             .type = Type::enumeration,
             .minimum = 0,
             .maximum = BackgroundColors::last,
             .defaultValue = 1},
            {.name = kSimpleLook, .type = Type::boolean, .defaultValue = 0},
        }};
    return described;
}

bool ConfigurationIntent::initWithCoder(const intents::Decoder& coder) { return Intent::initWithCoder(coder); }

BackgroundColors ConfigurationIntent::backgroundColor() const {
    // A raw value that fromRawValue rejects, for example 9, reads as unknown.
    return BackgroundColors::fromRawValue(enumerationValue(kBackgroundColor)).value_or(BackgroundColors::unknown);
}

void ConfigurationIntent::setBackgroundColor(BackgroundColors value) { setParameterValue(kBackgroundColor, value.rawValue()); }

intents::Number ConfigurationIntent::simpleLook() const { return numberValue(kSimpleLook); }

void ConfigurationIntent::setSimpleLook(intents::Number value) {
    if (value) setParameterValue(kSimpleLook, std::move(value));
    else setParameterValue(kSimpleLook, std::nullopt);
}

std::optional<ConfigurationIntent::LaunchModes> ConfigurationIntent::launchModes() const {
    auto objects = objectsValue(kLaunchModes);
    if (!objects) return std::nullopt;
    LaunchModes modes;
    // An object that is not a LaunchMode becomes a null entry, so the list keeps its length and
    // callers must check each entry.
    for (auto& object : *objects) modes.push_back(std::dynamic_pointer_cast<LaunchMode>(object));
    return modes;
}

void ConfigurationIntent::setLaunchModes(std::optional<LaunchModes> value) {
    if (value) setParameterValue(kLaunchModes, intents::ObjectList(value->begin(), value->end()));
    else setParameterValue(kLaunchModes, std::nullopt);
}

}  // namespace shared

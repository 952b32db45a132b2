/*
 * Serves the intent editor inside the extension's process. Intents are made through the runtime,
 * then seeded with declared defaults and with the defaults the handler supplies. Options and
 * defaults come from the handler that the principal object returns for the intent. Placeholder
 * objects are made by unarchiving a hand-built archive. Stored lists are trimmed to a widget
 * family's caps, and parameters can be described as text.
 */
#include "intents/Editing.h"

#include "intents/Archive.h"
#include "intents/Coder.h"
#include "intents/Extension.h"
#include "intents/Runtime.h"

#include "foundation/Process.h"

#include <algorithm>

namespace intents {
namespace {

// Null when the extension has no principal object or the principal returns no handler.
std::shared_ptr<ui::Object> handlerFor(const Intent& intent) {
    auto principal = principalObject();
    return principal ? principal->handlerForIntent(intent) : nullptr;
}

std::string describe(const ParameterValue* value) {
    if (!value) return "-";
    // An enumeration shows its raw value, e.g. 3 as "3".
    if (const auto* raw = std::get_if<std::int64_t>(value)) return std::to_string(*raw);
    if (const auto* number = std::get_if<Number>(value)) {
        // A null Number, or one with no integer value, shows as "-".
        auto integer = *number ? (*number)->integerValue() : std::nullopt;
        return integer ? std::to_string(*integer) : "-";
    }
    // The remaining alternative is a list: objects with identifiers "a" and "b" give "a,b"; a null
    // object or one without identifier adds "(no identifier)".
    const auto& objects = std::get<ObjectList>(*value);
    if (objects.empty()) return "(none)";
    std::string text;
    for (const auto& object : objects) {
        if (!text.empty()) text += ',';
        text += object && object->identifier() ? *object->identifier() : "(no identifier)";
    }
    return text;
}

}  // namespace

std::shared_ptr<Intent> makeIntent(const std::string& intentClass) {
    // Null both when the runtime cannot make the class and when what it makes is not an Intent.
    return std::dynamic_pointer_cast<Intent>(Runtime::current().make(intentClass));
}

std::shared_ptr<Intent> newIntentForEditing(const std::string& intentClass) {
    auto intent = makeIntent(intentClass);
    if (!intent) return nullptr;
    using Type = ParameterDescription::Type;
    // Within one parameter the declared default is set first, and a default from the handler
    // replaces it. A boolean default is stored as a Number holding true for any nonzero value,
    // e.g. 2 becomes true.
    for (const auto& parameter : intent->intentDescription().parameters) {
        if (parameter.defaultValue && parameter.type == Type::enumeration)
            intent->setParameterValue(parameter.name, *parameter.defaultValue);
        if (parameter.defaultValue && parameter.type == Type::boolean)
            intent->setParameterValue(parameter.name, std::make_shared<const foundation::Value>(*parameter.defaultValue != 0));
        if (parameter.provideDefault) {
            if (auto value = requestDefaultValue(*intent, parameter.name))
                intent->setParameterValue(parameter.name, std::move(*value));
        }
    }
    return intent;
}

OptionsAnswer requestOptions(const Intent& intent, const std::string& parameter) {
    const auto& description = intent.intentDescription();
    const auto* p = description.parameter(parameter);
    if (!p || !p->provideOptions)
        return {nullptr, ui::Error{description.intentClass + " has no options for '" + parameter + "' from its handler"}};
    auto handler = handlerFor(intent);
    if (!handler) return {nullptr, ui::Error{"the extension has no handler for " + description.intentClass}};
    // The callback may come late (the handler's business); it then finds its slot still there.
    auto answer = std::make_shared<std::optional<OptionsAnswer>>();
    p->provideOptions(*handler, intent, [answer](std::shared_ptr<ObjectCollection> collection, std::optional<ui::Error> error) {
        // Only the first answer is kept; later calls are ignored.
        if (!*answer) *answer = OptionsAnswer{std::move(collection), std::move(error)};
    });
    // A callback that did not answer at once gets one pass of the run loop until idle to do so.
    if (!*answer) foundation::Process::current().runLoop().runUntilIdle();
    if (!*answer) return {nullptr, ui::Error{"the handler gave no options for '" + parameter + "'"}};
    // A callback that gave neither a collection nor an error counts as a failure.
    if (!(*answer)->collection && !(*answer)->error) return {nullptr, ui::Error{"the handler gave an empty answer"}};
    return **answer;
}

std::optional<ObjectList> requestDefaultValue(const Intent& intent, const std::string& parameter) {
    const auto* p = intent.intentDescription().parameter(parameter);
    // The handler is looked up only for a parameter that declares provideDefault.
    auto handler = p && p->provideDefault ? handlerFor(intent) : nullptr;
    if (!handler) return std::nullopt;
    return p->provideDefault(*handler, intent);
}

std::shared_ptr<IntentObject> makeObject(const std::string& objectClass, const std::string& identifier,
                                         const std::string& displayString) {
    // Shaped as an archive of objectClass, so the class's own decoder checks and builds it. An
    // unknown class or rejected keys give null, and the reason is dropped.
    foundation::Dictionary keys{{kClassKey, objectClass}, {"identifier", identifier}, {"displayString", displayString}};
    auto object = unarchive(foundation::Value(std::move(keys)));
    return object ? std::dynamic_pointer_cast<IntentObject>(*object) : nullptr;
}

void keepWithinFamilyCaps(Intent& intent, const std::string& family) {
    for (const auto& parameter : intent.intentDescription().parameters) {
        // Parameters without a cap for the family, and parameters that hold no list, are skipped.
        auto cap = parameter.maximumCount(family);
        auto objects = cap ? intent.objectsValue(parameter.name) : std::nullopt;
        if (!objects || static_cast<int>(objects->size()) <= *cap) continue;
        // A negative cap empties the list; e.g. a cap of 2 with 5 objects keeps the first 2.
        objects->resize(static_cast<std::size_t>(std::max(*cap, 0)));
        intent.setParameterValue(parameter.name, std::move(*objects));
    }
}

std::string describeParameters(const Intent& intent) {
    std::string text;
    for (const auto& parameter : intent.intentDescription().parameters) {
        if (!text.empty()) text += ' ';
        // Follows the description's parameter order, e.g. "mode=3 items=a,b flag=-".
        text += parameter.name + "=" + describe(intent.parameterValue(parameter.name));
    }
    return text;
}

}  // namespace intents

/*
 * Lookups over the intent types are linear scans in registration order, giving a pointer into the
 * deque, or null when nothing matches.
 */
#include "appintents/Registry.h"

namespace appintents {

const IntentParameterField* IntentType::parameter(std::string_view fieldName) const {
    for (const auto& p : parameters)
        if (p.name == fieldName) return &p;
    return nullptr;
}

IntentType& Registry::add(std::string name, std::type_index type) {
    // Registering a name again replaces it, as the UI layer's class registry does.
    for (auto& existing : intents_)
        if (existing.name == name) return existing = IntentType{std::move(name), type};
    return intents_.emplace_back(IntentType{std::move(name), type});
}

const IntentType* Registry::intent(std::string_view name) const {
    for (const auto& t : intents_)
        if (t.name == name) return &t;
    return nullptr;
}

const IntentType* Registry::typeOf(const AppIntent& intent) const {
    // Matches the value's dynamic type, so a subclass of a registered type is found only if
    // registered itself.
    const std::type_index type(typeid(intent));
    for (const auto& t : intents_)
        if (t.type == type) return &t;
    return nullptr;
}

}  // namespace appintents

/*
 * Answers two lookups on an intent's declaration: a parameter's per-family object cap, and a
 * parameter by name.
 */
#include "intents/IntentDescription.h"

namespace intents {

std::optional<int> ParameterDescription::maximumCount(const std::string& family) const {
    auto cap = maximumCountPerFamily.find(family);
    return cap == maximumCountPerFamily.end() ? std::nullopt : std::optional<int>(cap->second);
}

// A linear scan in declaration order, so with duplicate names the first one wins.
const ParameterDescription* IntentDescription::parameter(const std::string& name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace intents

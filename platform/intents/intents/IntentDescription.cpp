#include "intents/IntentDescription.h"

namespace intents {

const ParameterDescription* IntentDescription::parameter(const std::string& name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace intents

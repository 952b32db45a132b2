#pragma once
#include "intents/IntentObject.h"
#include "intents/ObjectCollection.h"

#include "ui/Error.h"
#include "ui/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace intents {

class Intent;

using OptionsCompletion = std::function<void(std::shared_ptr<ObjectCollection>, std::optional<ui::Error>)>;

// One parameter of an intent as its class declares it (what the intent definition compiles to): the
// decoding checks and the system's editor follow it.
struct ParameterDescription {
    enum class Type { enumeration, boolean, objects };

    std::string name;
    Type type = Type::enumeration;
    std::int64_t minimum = 0;  // enumeration: the raw values it has
    std::int64_t maximum = 0;
    std::optional<std::int64_t> defaultValue;  // enumeration or boolean (0, 1): what a new intent starts with
    std::string objectClass;                   // objects: the runtime name of each object's class
    bool multipleValues = false;
    std::map<std::string, int> maximumCountPerFamily;  // objects in a widget: how many each family may hold

    // How many objects a widget of `family` may hold; nothing when the family has no cap.
    std::optional<int> maximumCount(const std::string& family) const;

    // How the system reaches the handler for the options and the default of the parameter: the handling
    // protocol's methods for it. Empty when the handler supplies neither.
    std::function<void(ui::Object& handler, const Intent& intent, OptionsCompletion completion)> provideOptions;
    std::function<std::optional<ObjectList>(ui::Object& handler, const Intent& intent)> provideDefault;
};

struct IntentDescription {
    std::string intentClass;
    std::vector<ParameterDescription> parameters;  // in the editor's order

    const ParameterDescription* parameter(const std::string& name) const;
};

}  // namespace intents

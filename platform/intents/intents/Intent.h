#pragma once
#include "intents/Codable.h"
#include "intents/IntentDescription.h"
#include "intents/IntentObject.h"

#include "foundation/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace intents {

// A number object (a boolean parameter's value), shared by reference.
using Number = std::shared_ptr<const foundation::Value>;
// What the intent keeps for one parameter: an enumeration's raw value, a number object, or a list of objects.
using ParameterValue = std::variant<std::int64_t, Number, ObjectList>;

// A request the system keeps and hands to extensions. Subclasses declare their parameters in a
// description; the values live here, by property name, so a subclass's properties need no storage
// of their own. Archiving writes and checks the parameters against the description.
class Intent : public Codable {
public:
    static bool supportsSecureCoding() { return true; }

    virtual const IntentDescription& intentDescription() const = 0;

    // Nothing when the parameter was never set.
    const ParameterValue* parameterValue(const std::string& name) const;
    void setParameterValue(const std::string& name, std::optional<ParameterValue> value);

    // Typed reads for the subclasses' accessors: an unset enumeration reads 0, an unset number or list nothing.
    std::int64_t enumerationValue(const std::string& name) const;
    Number numberValue(const std::string& name) const;
    std::optional<ObjectList> objectsValue(const std::string& name) const;

    void encodeWithCoder(Encoder& coder) const override;
    bool initWithCoder(const Decoder& coder) override;

private:
    bool decodeParameter(const Decoder& coder, const ParameterDescription& parameter, const foundation::Value& value);

    std::map<std::string, ParameterValue> parameters_;
};

}  // namespace intents

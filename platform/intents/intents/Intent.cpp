/*
 * Keeps an intent's parameters by name, each as a raw integer, a Number or an object list. Typed
 * getters answer a neutral value when a parameter is unset or of another kind. Encoding writes
 * every parameter into one dictionary under "parameters", with objects as nested archives.
 * Decoding accepts only that key and checks each entry against the intent's description: name,
 * type, integer range and object class. The first mismatch fails the whole intent.
 */
#include "intents/Intent.h"

#include "intents/Coder.h"

namespace intents {
namespace {
// All parameters are archived together as one dictionary under this key.
constexpr const char* kParameters = "parameters";
}  // namespace

const ParameterValue* Intent::parameterValue(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : &it->second;
}

void Intent::setParameterValue(const std::string& name, std::optional<ParameterValue> value) {
    // An empty optional removes the parameter, so setting nothing leaves it unset.
    if (value) parameters_.insert_or_assign(name, std::move(*value));
    else parameters_.erase(name);
}

std::int64_t Intent::enumerationValue(const std::string& name) const {
    const auto* v = parameterValue(name);
    const auto* raw = v ? std::get_if<std::int64_t>(v) : nullptr;
    // Unset, or holding a Number or list, gives 0.
    return raw ? *raw : 0;
}

Number Intent::numberValue(const std::string& name) const {
    const auto* v = parameterValue(name);
    const auto* number = v ? std::get_if<Number>(v) : nullptr;
    // Null when unset or when the parameter holds another kind.
    return number ? *number : nullptr;
}

std::optional<ObjectList> Intent::objectsValue(const std::string& name) const {
    const auto* v = parameterValue(name);
    const auto* objects = v ? std::get_if<ObjectList>(v) : nullptr;
    // A copy of the stored list, so the caller may change it without touching the intent.
    return objects ? std::optional<ObjectList>(*objects) : std::nullopt;
}

void Intent::encodeWithCoder(Encoder& coder) const {
    foundation::Dictionary parameters;
    for (const auto& [name, value] : parameters_) {
        // A null Number is left out, so it reads back as unset. A list becomes an array of nested
        // archives with null objects skipped, and an empty list is still written as an empty
        // array.
        if (const auto* raw = std::get_if<std::int64_t>(&value)) {
            parameters.emplace(name, *raw);
        } else if (const auto* number = std::get_if<Number>(&value)) {
            if (*number) parameters.emplace(name, **number);
        } else {
            foundation::Array archived;
            for (const auto& object : std::get<ObjectList>(value))
                if (object) archived.push_back(coder.archiveOf(*object));
            parameters.emplace(name, std::move(archived));
        }
    }
    coder.encode(kParameters, std::move(parameters));
}

bool Intent::initWithCoder(const Decoder& coder) {
    // Besides the class name only "parameters" may appear; any other key fails before anything is
    // set.
    if (!coder.onlyKeys({kParameters})) return false;
    const auto* archived = coder.value(kParameters);
    // An archive without parameters gives an intent with none set, which counts as success.
    if (!archived) return true;
    if (!archived->asDictionary()) return coder.fail("the parameters are not a dictionary");
    const auto& description = intentDescription();
    for (const auto& [name, value] : *archived->asDictionary()) {
        const auto* parameter = description.parameter(name);
        // A name the description does not declare fails the whole decode at that entry.
        if (!parameter) return coder.fail(description.intentClass + " has no parameter '" + name + "'");
        if (!decodeParameter(coder, *parameter, value)) return false;
    }
    return true;
}

bool Intent::decodeParameter(const Decoder& coder, const ParameterDescription& parameter, const foundation::Value& value) {
    using Type = ParameterDescription::Type;
    const auto& name = parameter.name;
    switch (parameter.type) {
        case Type::enumeration: {
            const auto* raw = std::get_if<std::int64_t>(&value.storage());
            if (!raw) return coder.fail(name + " is not an integer");
            // Both bounds are inclusive: with minimum 0 and maximum 3, the value 3 is kept and 4
            // fails.
            if (*raw < parameter.minimum || *raw > parameter.maximum)
                return coder.fail(name + " " + std::to_string(*raw) + " is outside " + std::to_string(parameter.minimum) +
                                  " to " + std::to_string(parameter.maximum));
            setParameterValue(name, *raw);
            return true;
        }
        case Type::boolean: {
            if (!std::holds_alternative<bool>(value.storage()) && !std::holds_alternative<std::int64_t>(value.storage()))
                return coder.fail(name + " is not a number");
            // Held as the editor holds it, true or false, whatever number a stored archive gives.
            setParameterValue(name, std::make_shared<const foundation::Value>(*value.boolValue()));
            return true;
        }
        case Type::objects: {
            const auto* items = value.asArray();
            if (!items) return coder.fail(name + " is not a list");
            ObjectList objects;
            for (const auto& item : *items) {
                // Each item must be an archive of exactly the parameter's object class, and what
                // is made must also be an IntentObject.
                auto object = std::dynamic_pointer_cast<IntentObject>(coder.decodeObject(item, parameter.objectClass));
                // One unreadable item fails the whole list; the reason kept is the more specific
                // one that decodeObject recorded first.
                if (!object) return coder.fail(name + " holds an object that cannot be read");
                objects.push_back(std::move(object));
            }
            setParameterValue(name, std::move(objects));
            return true;
        }
    }
    // Reached only for a type value outside the three handled cases.
    return coder.fail(name + " has an unknown type");
}

}  // namespace intents

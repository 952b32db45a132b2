#pragma once
#include "intents/IntentObject.h"

#include <cstdint>
#include <memory>

namespace intents {

// How a handler resolved a parameter's value, for the system to act on.
class ResolutionResult {
public:
    enum class Kind { success, disambiguation, confirmationRequired };

    virtual ~ResolutionResult() = default;
    Kind kind() const { return kind_; }

protected:
    Kind kind_ = Kind::success;
};

// The factories take the class they are called for as `Self`, so a subclass calling them gets an
// instance of itself.
class EnumResolutionResult : public ResolutionResult {
public:
    template <class Self = EnumResolutionResult>
    static std::shared_ptr<Self> successWithResolvedValue(std::int64_t resolvedValue) {
        return make<Self>(Kind::success, resolvedValue);
    }
    template <class Self = EnumResolutionResult>
    static std::shared_ptr<Self> confirmationRequiredWithValueToConfirm(std::int64_t valueToConfirm) {
        return make<Self>(Kind::confirmationRequired, valueToConfirm);
    }

    // The resolved value, or the one to confirm.
    std::int64_t value() const { return value_; }

private:
    template <class Self>
    static std::shared_ptr<Self> make(Kind kind, std::int64_t value) {
        auto result = std::make_shared<Self>();
        EnumResolutionResult& base = *result;
        base.kind_ = kind;
        base.value_ = value;
        return result;
    }

    std::int64_t value_ = 0;
};

class ObjectResolutionResult : public ResolutionResult {
public:
    template <class Self = ObjectResolutionResult>
    static std::shared_ptr<Self> successWithResolvedObject(std::shared_ptr<IntentObject> resolvedObject) {
        return make<Self>(Kind::success, std::move(resolvedObject), {});
    }
    template <class Self = ObjectResolutionResult>
    static std::shared_ptr<Self> disambiguationWithObjectsToDisambiguate(ObjectList objectsToDisambiguate) {
        return make<Self>(Kind::disambiguation, nullptr, std::move(objectsToDisambiguate));
    }
    // The object may be absent.
    template <class Self = ObjectResolutionResult>
    static std::shared_ptr<Self> confirmationRequiredWithObjectToConfirm(std::shared_ptr<IntentObject> objectToConfirm) {
        return make<Self>(Kind::confirmationRequired, std::move(objectToConfirm), {});
    }

    // The resolved object, or the one to confirm.
    const std::shared_ptr<IntentObject>& object() const { return object_; }
    const ObjectList& objectsToDisambiguate() const { return objects_; }

private:
    template <class Self>
    static std::shared_ptr<Self> make(Kind kind, std::shared_ptr<IntentObject> object, ObjectList objects) {
        auto result = std::make_shared<Self>();
        ObjectResolutionResult& base = *result;
        base.kind_ = kind;
        base.object_ = std::move(object);
        base.objects_ = std::move(objects);
        return result;
    }

    std::shared_ptr<IntentObject> object_;
    ObjectList objects_;
};

}  // namespace intents

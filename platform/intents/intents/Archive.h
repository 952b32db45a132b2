#pragma once
#include "intents/Codable.h"

#include "foundation/Failure.h"
#include "foundation/Value.h"

#include <memory>
#include <string>

namespace intents {

// Archives of objects, as the system keeps an intent: a property list in which every object names its
// class by its runtime name in the current process. Reading makes each object through its class's
// decoding initialiser and checks everything; anything damaged fails with the reason ("the archive names
// no class"). What comes back is never null.
foundation::Value archive(const Codable& object);
[[nodiscard]] foundation::Expected<std::shared_ptr<Codable>> unarchive(const foundation::Value& archive);

// The same as the bytes of a binary property list.
foundation::Data archivedData(const Codable& object);
[[nodiscard]] foundation::Expected<std::shared_ptr<Codable>> unarchiveData(const foundation::Data& data);

// An archive that must hold a T (or a subclass): anything else fails.
template <class T>
[[nodiscard]] foundation::Expected<std::shared_ptr<T>> unarchiveAs(const foundation::Data& data) {
    auto object = unarchiveData(data);
    if (!object) return std::unexpected(std::move(object.error()));
    auto typed = std::dynamic_pointer_cast<T>(*object);
    if (!typed) return foundation::fail("the archive holds an object of another class");
    return typed;
}

}  // namespace intents

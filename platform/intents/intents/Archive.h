#pragma once
#include "intents/Codable.h"

#include "foundation/Value.h"

#include <memory>
#include <string>

namespace intents {

// Archives of objects, as the system keeps an intent: a property list in which every object names its
// class by its runtime name in the current process. Reading makes each object through its class's
// decoding initialiser and checks everything; anything damaged yields nothing, with the reason in `why`.
foundation::Value archive(const Codable& object);
std::shared_ptr<Codable> unarchive(const foundation::Value& archive, std::string* why = nullptr);

// The same as the bytes of a binary property list.
foundation::Data archivedData(const Codable& object);
std::shared_ptr<Codable> unarchiveData(const foundation::Data& data, std::string* why = nullptr);

// An archive that must hold a T (or a subclass): anything else yields nothing.
template <class T>
std::shared_ptr<T> unarchiveAs(const foundation::Data& data, std::string* why = nullptr) {
    auto object = unarchiveData(data, why);
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (object && !typed && why) *why = "the archive holds an object of another class";
    return typed;
}

}  // namespace intents

#pragma once
#include "intents/Codable.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace intents {

class Decoder;

// One class the runtime knows: how to make a plain instance, and how to make one from an archive.
struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<ui::Object>()> make;               // empty: no plain initialiser
    std::function<std::shared_ptr<Codable>(const Decoder&)> decode;  // empty: not decodable
};

// The classes one process knows by their runtime names: the intent types, their objects and responses
// (plain names, the same in every deliverable) and an extension's principal class (module-qualified).
// One per process, since two deliverables may compile different classes of the same name; each
// deliverable registers its classes when it starts.
class Runtime {
public:
    // The current process's runtime.
    static Runtime& current();

    template <class T>
    requires std::derived_from<T, ui::Object>
    void registerClass(const std::string& name);

    const ClassInfo* find(const std::string& name) const;
    // The class of the dynamic type of `object`, if registered.
    const ClassInfo* classOf(const ui::Object& object) const;
    // A plain new instance of the class `name`; null when it is unknown or has no plain initialiser.
    std::shared_ptr<ui::Object> make(const std::string& name) const;

private:
    void add(ClassInfo info);

    std::map<std::string, ClassInfo> classes_;
    std::map<std::type_index, std::string> names_;
};

template <class T>
requires std::derived_from<T, ui::Object>
void Runtime::registerClass(const std::string& name) {
    ClassInfo info{name, typeid(T), {}, {}};
    if constexpr (std::default_initializable<T>) {
        info.make = [] { return std::static_pointer_cast<ui::Object>(std::make_shared<T>()); };
        if constexpr (std::derived_from<T, Codable>) {
            if (T::supportsSecureCoding()) {
                info.decode = [](const Decoder& coder) -> std::shared_ptr<Codable> {
                    auto object = std::make_shared<T>();
                    return object->initWithCoder(coder) ? object : nullptr;
                };
            }
        }
    }
    add(std::move(info));
}

}  // namespace intents

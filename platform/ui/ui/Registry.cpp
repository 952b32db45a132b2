/*
 * Keeps class descriptions by name in one process-wide map. `add` creates or overwrites an entry,
 * `find` and `make` look up by name, and `classOf` scans for a dynamic type. Every lookup returns
 * a pointer into that map, or null.
 */
#include "ui/Registry.h"

namespace ui {

const OutletInfo* ClassInfo::outlet(std::string_view n) const {
    // Linear scan in registration order; the first outlet with that name is returned.
    for (const auto& o : outlets)
        if (o.name == n) return &o;
    return nullptr;
}

const ActionFn* ClassInfo::action(std::string_view selector) const {
    auto it = actions.find(selector);
    return it == actions.end() ? nullptr : &it->second;
}

std::shared_ptr<Object> ClassInfo::child(Object& owner, const std::string& childName) const {
    auto it = children.find(childName);
    // Null for an unregistered name; otherwise the getter's answer, which may itself be null.
    return it == children.end() ? nullptr : it->second(owner);
}

Registry& Registry::shared() {
    // Function-local static, made on the first call.
    static Registry registry;
    return registry;
}

ClassInfo& Registry::add(const std::string& name, std::type_index type, std::function<std::shared_ptr<Object>()> factory) {
    ClassInfo& info = classes_[name];
    // Clearing the entry drops the outlets, actions, describe and children of any earlier
    // registration under that name.
    info = ClassInfo{};
    info.name = name;
    info.type = type;
    info.factory = std::move(factory);
    return info;
}

const ClassInfo* Registry::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

const ClassInfo* Registry::classOf(const Object& object) const {
    const std::type_index type(typeid(object));
    // Matches the exact dynamic type only, so an unregistered subclass gets null. If one type is
    // registered under two names, the alphabetically first name wins.
    for (const auto& [name, info] : classes_)
        if (info.type == type) return &info;
    return nullptr;
}

std::shared_ptr<Object> Registry::make(const std::string& name) const {
    const ClassInfo* info = find(name);
    return info ? info->factory() : nullptr;
}

}  // namespace ui

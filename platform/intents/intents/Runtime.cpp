/*
 * Keeps the process's classes in two maps, name to class info and dynamic type to name, which add
 * keeps in step.
 */
#include "intents/Runtime.h"

#include "foundation/Process.h"

namespace intents {

Runtime& Runtime::current() { return foundation::Process::current().state<Runtime>(); }

void Runtime::add(ClassInfo info) {
    // Registering a name again first drops the reverse entry of the type it replaces, so classOf
    // stops mapping that old type to this name.
    if (auto old = classes_.find(info.name); old != classes_.end()) names_.erase(old->second.type);
    names_.insert_or_assign(info.type, info.name);
    auto name = info.name;
    classes_.insert_or_assign(std::move(name), std::move(info));
}

const ClassInfo* Runtime::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

const ClassInfo* Runtime::classOf(const ui::Object& object) const {
    auto it = names_.find(std::type_index(typeid(object)));
    return it == names_.end() ? nullptr : find(it->second);
}

std::shared_ptr<ui::Object> Runtime::make(const std::string& name) const {
    const auto* info = find(name);
    return info && info->make ? info->make() : nullptr;
}

}  // namespace intents

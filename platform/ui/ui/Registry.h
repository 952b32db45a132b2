#pragma once
#include "ui/Action.h"
#include "ui/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace ui {

// One outlet of a class: whether an object fits it, and how to set and read it on an instance.
struct OutletInfo {
    std::string name;
    std::function<bool(const Object&)> accepts;
    std::function<void(Object& owner, const std::shared_ptr<Object>& value)> set;
    std::function<std::shared_ptr<Object>(Object& owner)> get;
};

// A class that interface files and the application entry may name: its factory, outlets (in
// registration order) and actions by their full selector text ("pushModeButton:"). For an inspector
// (the simulator's `show`), a class may also say what state it is in and name the objects it holds.
struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Object>()> factory;
    std::vector<OutletInfo> outlets;
    std::map<std::string, ActionFn, std::less<>> actions;
    std::function<void(const Object&, std::vector<std::string>& words)> describe;
    std::map<std::string, std::function<std::shared_ptr<Object>(Object&)>> children;

    const OutletInfo* outlet(std::string_view n) const;
    const ActionFn* action(std::string_view selector) const;
    // The object held under `childName`, or null.
    std::shared_ptr<Object> child(Object& owner, const std::string& childName) const;
};

template <class T>
class ClassBuilder;

// Class name -> class. Code, not state: the app registers its classes explicitly at start (static
// initialisers would be dropped from static libraries); registering a name again replaces it.
class Registry {
public:
    static Registry& shared();

    template <class T>
    ClassBuilder<T> registerClass(const std::string& name);

    const ClassInfo* find(const std::string& name) const;
    // The class registered for the dynamic type of `object`, if any.
    const ClassInfo* classOf(const Object& object) const;
    // A new instance of the class `name`, or null when it is not registered.
    std::shared_ptr<Object> make(const std::string& name) const;

    // Registers a class described by hand (outlets and actions added to the returned info); for classes
    // whose outlets are not plain members, such as test stand-ins.
    ClassInfo& add(const std::string& name, std::type_index type, std::function<std::shared_ptr<Object>()> factory);

private:
    std::map<std::string, ClassInfo> classes_;
};

// Adds outlets and actions to a registered class. Outlet members are std::weak_ptr<U> (the usual,
// non-owning) or std::shared_ptr<U> (owning); actions are `void T::m(S* sender)` or `void T::m()`.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class U, class B>
    requires std::is_base_of_v<B, T> ClassBuilder& outlet(const std::string& name, std::weak_ptr<U> B::*member) {
        add<U>(
            name, [member](T& t, const std::shared_ptr<U>& v) { t.*member = v; },
            [member](T& t) { return std::shared_ptr<Object>((t.*member).lock()); });
        return *this;
    }
    template <class U, class B>
    requires std::is_base_of_v<B, T> ClassBuilder& outlet(const std::string& name, std::shared_ptr<U> B::*member) {
        add<U>(
            name, [member](T& t, const std::shared_ptr<U>& v) { t.*member = v; },
            [member](T& t) { return std::shared_ptr<Object>(t.*member); });
        return *this;
    }
    template <class M>
    ClassBuilder& action(const std::string& selector, M member) {
        info_.actions[selector] = bindAction(member);
        return *this;
    }
    // `void T::m(std::vector<std::string>& words) const`: state words ("mode=3") for an inspector.
    template <class B>
    requires std::is_base_of_v<B, T> ClassBuilder& describe(void (B::*member)(std::vector<std::string>&) const) {
        info_.describe = [member](const Object& owner, std::vector<std::string>& words) {
            if (const auto* t = dynamic_cast<const T*>(&owner)) (t->*member)(words);
        };
        return *this;
    }
    // An object this class holds, reached by an inspector under `name` ("menu"): an owning member, or
    // what `get(T&)` answers.
    template <class U, class B>
    requires std::is_base_of_v<B, T> ClassBuilder& child(const std::string& name, std::shared_ptr<U> B::*member) {
        return child(name, [member](T& t) { return std::shared_ptr<Object>(t.*member); });
    }
    template <class F>
    requires std::is_invocable_v<F, T&> ClassBuilder& child(const std::string& name, F get) {
        info_.children[name] = [get](Object& owner) -> std::shared_ptr<Object> {
            auto* t = dynamic_cast<T*>(&owner);
            return t ? std::shared_ptr<Object>(get(*t)) : nullptr;
        };
        return *this;
    }

private:
    template <class U, class Set, class Get>
    void add(const std::string& name, Set set, Get get) {
        OutletInfo o;
        o.name = name;
        o.accepts = [](const Object& obj) { return dynamic_cast<const U*>(&obj) != nullptr; };
        o.set = [set](Object& owner, const std::shared_ptr<Object>& value) {
            if (auto* t = dynamic_cast<T*>(&owner)) set(*t, std::dynamic_pointer_cast<U>(value));
        };
        o.get = [get](Object& owner) -> std::shared_ptr<Object> {
            auto* t = dynamic_cast<T*>(&owner);
            return t ? get(*t) : nullptr;
        };
        std::erase_if(info_.outlets, [&](const OutletInfo& e) { return e.name == name; });
        info_.outlets.push_back(std::move(o));
    }

    ClassInfo& info_;
};

template <class T>
ClassBuilder<T> Registry::registerClass(const std::string& name) {
    return ClassBuilder<T>(add(name, typeid(T), [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); }));
}

}  // namespace ui

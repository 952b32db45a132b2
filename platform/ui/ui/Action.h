#pragma once
#include "ui/Object.h"

#include <functional>
#include <string>

namespace ui {

// A member reached by its selector text: the target and the sender it gets.
using ActionFn = std::function<void(Object& target, Object* sender)>;

// Target-action: the target is held weakly, so a control never keeps its controller alive.
struct Action {
    std::weak_ptr<Object> target;
    std::string selector;
    ActionFn fn;

    void send(Object* sender) const {
        if (auto t = target.lock()) fn(*t, sender);
    }
};

// Binds `void T::m(S* sender)` or `void T::m()`; a sender of another kind arrives as null.
template <class T, class S>
ActionFn bindAction(void (T::*member)(S*)) {
    return [member](Object& target, Object* sender) {
        if (auto* t = dynamic_cast<T*>(&target)) (t->*member)(dynamic_cast<S*>(sender));
    };
}
template <class T>
ActionFn bindAction(void (T::*member)()) {
    return [member](Object& target, Object*) {
        if (auto* t = dynamic_cast<T*>(&target)) (t->*member)();
    };
}

}  // namespace ui

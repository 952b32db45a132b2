#pragma once
#include <memory>

namespace ui {

// The root of everything the UI kit makes or an interface file names: views, controllers, recognisers,
// constraints, delegates. Always owned through std::shared_ptr, so any of them can hand out a weak link.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    template <class T>
    std::shared_ptr<T> self() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::weak_ptr<T> weakSelf() {
        return self<T>();
    }
};

}  // namespace ui

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {

struct Notification {
    std::string name;
    const void* sender = nullptr;  // identity only: "was this posted by my own menu?"
};

// The process's default notification centre: synchronous delivery in registration order.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // `observer` keeps the registration alive: once it has expired the callback is never called.
    // An empty name matches every name; a null sender filter matches every sender.
    void addObserver(std::weak_ptr<const void> observer, std::string name, const void* senderFilter, Callback callback);
    // The same for a typed observer: `handler` (a member function or a callable taking the observer and
    // the notification) is called with the live object, never after it has gone.
    template <class T, class Handler>
    void observe(const std::shared_ptr<T>& observer, std::string name, Handler handler) {
        std::weak_ptr<T> weak = observer;
        addObserver(weak, std::move(name), nullptr, [weak, handler = std::move(handler)](const Notification& n) {
            if (auto self = weak.lock()) std::invoke(handler, *self, n);
        });
    }
    void removeObserver(const void* observer);
    void post(std::string_view name, const void* sender = nullptr);

    std::size_t observerCount() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const void> observer;
        const void* observerId;
        std::string name;
        const void* senderFilter;
        std::shared_ptr<Callback> callback;
    };
    std::vector<Entry> entries_;
};

}  // namespace foundation

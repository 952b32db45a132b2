/*
 * Keeps observer registrations in a vector and delivers each post synchronously to the matching
 * ones in registration order. Each entry holds a weak reference to its observer, so expired
 * registrations are skipped and pruned on the next add or remove.
 */
#include "foundation/NotificationCenter.h"

#include "foundation/Process.h"

#include <algorithm>

namespace foundation {

NotificationCenter& NotificationCenter::defaultCenter() { return Process::current().notificationCenter(); }

void NotificationCenter::addObserver(std::weak_ptr<const void> observer, std::string name, const void* senderFilter,
                                     Callback callback) {
    // Pruning here keeps dead registrations from piling up in the vector.
    std::erase_if(entries_, [](const Entry& e) { return e.observer.expired(); });
    const void* id = observer.lock().get();
    entries_.push_back(
        Entry{std::move(observer), id, std::move(name), senderFilter, std::make_shared<Callback>(std::move(callback))});
}

void NotificationCenter::removeObserver(const void* observer) {
    std::erase_if(entries_, [observer](const Entry& e) { return e.observerId == observer || e.observer.expired(); });
}

void NotificationCenter::post(std::string_view name, const void* sender) {
    // Observers registered during delivery are not called for this post.
    struct Pending {
        std::weak_ptr<const void> observer;
        std::shared_ptr<Callback> callback;
    };
    std::vector<Pending> pending;
    for (const auto& e : entries_) {
        if (!e.name.empty() && e.name != name) continue;
        if (e.senderFilter && e.senderFilter != sender) continue;
        // Matches are copied first, so callbacks that add or remove observers do not disturb this
        // loop; the shared callback outlives its entry if that entry is removed meanwhile.
        pending.push_back({e.observer, e.callback});
    }
    const Notification note{std::string(name), sender};
    for (auto& p : pending) {
        auto alive = p.observer.lock();  // kept alive for the length of the call
        if (!alive) continue;
        (*p.callback)(note);
    }
}

}  // namespace foundation

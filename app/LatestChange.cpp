#include "LatestChange.h"

void LatestChange::begin() { ++*latest_; }

ui::View::Completion LatestChange::beginEndingWith(std::move_only_function<void()> finish) {
    const std::uint64_t change = ++*latest_;
    // Held weakly: an ending that outlives its owner has nothing left to finish.
    return [latest = std::weak_ptr<std::uint64_t>(latest_), change, finish = std::move(finish)](bool) mutable {
        auto current = latest.lock();
        if (current && *current == change) finish();
    };
}

#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace foundation {

// One object of each type, made on first use and found by its type in constant time (each type gets a
// small index once): hot paths such as a strobe step ask for their state many times a second.
class TypedSlots {
public:
    TypedSlots() = default;
    TypedSlots(const TypedSlots&) = delete;
    TypedSlots& operator=(const TypedSlots&) = delete;
    ~TypedSlots() { clear(); }

    template <class T>
    T& get() {
        const std::size_t i = indexOf<T>();
        if (i >= slots_.size()) slots_.resize(i + 1);
        auto& slot = slots_[i];
        if (!slot) {
            slot = std::make_shared<T>();
            made_.push_back(i);
        }
        return *static_cast<T*>(slot.get());
    }

    // Releases every object, the last made first (a later one may refer to an earlier one). Objects asked
    // for while this runs are made anew and released by the next clear.
    void clear() {
        auto slots = std::move(slots_);
        auto made = std::move(made_);
        slots_.clear();
        made_.clear();
        for (auto it = made.rbegin(); it != made.rend(); ++it) slots[*it].reset();
    }

private:
    template <class T>
    static std::size_t indexOf() {
        static const std::size_t index = next().fetch_add(1);
        return index;
    }
    static std::atomic<std::size_t>& next() {
        static std::atomic<std::size_t> counter{0};
        return counter;
    }

    std::vector<std::shared_ptr<void>> slots_;
    std::vector<std::size_t> made_;  // in the order they were made
};

}  // namespace foundation

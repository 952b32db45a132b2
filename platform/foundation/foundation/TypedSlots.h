#pragma once
#include "foundation/LineWriter.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace foundation {

// One object of each type, made on first use and found by its type in constant time: each type gets a
// small index once, and a made object is read without a lock (a strobe step asks for its state many
// times a second). Any thread may ask; making one is done under a lock that the new object's own
// constructor may take again. The objects guard their own contents.
class TypedSlots {
public:
    TypedSlots() = default;
    TypedSlots(const TypedSlots&) = delete;
    TypedSlots& operator=(const TypedSlots&) = delete;
    ~TypedSlots() { clear(); }

    template <class T>
    T& get() {
        const std::size_t i = indexOf<T>();
        if (void* made = slots_[i].load(std::memory_order_acquire)) return *static_cast<T*>(made);
        return *static_cast<T*>(make(i, [] { return std::shared_ptr<void>(std::make_shared<T>()); }));
    }

    // Releases every object, the last made first (a later one may refer to an earlier one). Objects asked
    // for while this runs are made anew and released by the next clear.
    void clear() {
        std::vector<std::pair<std::size_t, std::shared_ptr<void>>> owned;
        {
            std::lock_guard lock(mutex_);
            owned.swap(owned_);
            for (const auto& [i, object] : owned) slots_[i].store(nullptr, std::memory_order_release);
        }
        while (!owned.empty()) owned.pop_back();
    }

private:
    static constexpr std::size_t kTypes = 256;

    template <class F>
    void* make(std::size_t i, F factory) {
        std::lock_guard lock(mutex_);
        if (void* made = slots_[i].load(std::memory_order_acquire)) return made;
        auto object = factory();
        owned_.emplace_back(i, object);
        slots_[i].store(object.get(), std::memory_order_release);
        return object.get();
    }

    template <class T>
    static std::size_t indexOf() {
        static const std::size_t index = nextIndex();
        return index;
    }
    static std::size_t nextIndex() {
        static std::atomic<std::size_t> counter{0};
        const std::size_t index = counter.fetch_add(1);
        if (index >= kTypes) {
            writeErrorLine("foundation: more kinds of state than TypedSlots holds");
            std::abort();
        }
        return index;
    }

    std::array<std::atomic<void*>, kTypes> slots_{};
    std::recursive_mutex mutex_;
    std::vector<std::pair<std::size_t, std::shared_ptr<void>>> owned_;  // in the order they were made
};

}  // namespace foundation

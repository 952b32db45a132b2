/*
 * Global new and delete all go through malloc and free here. Each call adds or subtracts the
 * block's usable size, not the requested size, from an atomic running total, and raises an atomic
 * peak whenever that total passes it. resetPeak takes the current total as the base, and
 * peakGrowth reports the peak minus that base.
 */
#include "HeapPeak.h"

#include <malloc.h>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> base{0};

void* take(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    std::size_t now = held.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    // A failed exchange reloads seen, so the loop ends as soon as the peak is at least now.
    for (std::size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return p;
}

void give(void* p) noexcept {
    if (!p) return;
    held.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

namespace heap {

void resetPeak() {
    base = held.load();
    peak = base.load();
}

std::size_t peakGrowth() { return peak.load() - base.load(); }

}  // namespace heap

void* operator new(std::size_t size) { return take(size); }
void* operator new[](std::size_t size) { return take(size); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }

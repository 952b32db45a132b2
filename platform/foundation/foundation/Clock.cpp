#include "foundation/Clock.h"

#include <thread>

namespace foundation {

void VirtualClock::advanceTo(Nanos t) {
    if (t > now_) now_ = t;
}

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

Nanos RealClock::now() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::advanceTo(Nanos t) {
    // A wait, not a point in time: the end of the clock is no date the system clock can hold.
    const Nanos current = now();
    if (t > current) std::this_thread::sleep_for(std::chrono::nanoseconds(t - current));
}

}  // namespace foundation

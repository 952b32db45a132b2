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
    std::this_thread::sleep_until(start_ + std::chrono::nanoseconds(t));
}

}  // namespace foundation

#pragma once
#include "foundation/Time.h"

#include <chrono>

namespace foundation {

// The one seam between the run loop and time: a virtual clock for tests and scenarios,
// a real one for interactive use.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Nanos now() const = 0;
    // Moves time forward to `t` (the real clock waits for it).
    virtual void advanceTo(Nanos t) = 0;
};

class VirtualClock final : public Clock {
public:
    Nanos now() const override { return now_; }
    void advanceTo(Nanos t) override;
    void advance(Nanos d) { advanceTo(later(now_, d)); }

private:
    Nanos now_ = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    Nanos now() const override;
    void advanceTo(Nanos t) override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace foundation

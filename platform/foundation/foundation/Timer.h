#pragma once
#include "foundation/RunLoop.h"
#include "foundation/Time.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace foundation {

// A scheduled timer. A repeating timer fires at start + n * interval, never drifting.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    using Callback = std::function<void(Timer&)>;

    // Schedules on the current process's main run loop.
    static std::shared_ptr<Timer> scheduled(Nanos interval, bool repeats, Callback callback);
    static std::shared_ptr<Timer> scheduled(RunLoop& loop, Nanos interval, bool repeats, Callback callback);

    Timer(RunLoop& loop, Nanos interval, bool repeats, Callback callback);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Runs the callback once, now; a one-shot timer is invalidated by it, a repeating one keeps its schedule.
    void fire();
    // Stops the timer and releases its callback (and whatever that holds).
    void invalidate();
    bool isValid() const { return valid_; }
    Nanos timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }

private:
    friend class RunLoop;
    // `node` is the loop's entry this fire took out; a repeating timer goes back in it.
    void fireFromLoop(RunLoop::TimerNode node);
    void run();

    RunLoop* loop_;
    Nanos interval_;
    bool repeats_;
    Callback callback_;
    bool valid_ = true;
    Nanos start_ = 0;
    std::int64_t ticks_ = 0;
    Nanos scheduledAt_ = 0;
    std::uint64_t scheduledSeq_ = 0;
};

}  // namespace foundation

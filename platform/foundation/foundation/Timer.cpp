#include "foundation/Timer.h"

#include "foundation/RunLoop.h"

#include <algorithm>

namespace foundation {

namespace {
// The shortest interval a timer accepts, so that a zero interval cannot spin the loop.
constexpr Nanos kMinInterval = 100'000;
}  // namespace

Timer::Timer(RunLoop& loop, Nanos interval, bool repeats, Callback callback)
    : loop_(&loop), interval_(std::max(interval, kMinInterval)), repeats_(repeats), callback_(std::move(callback)) {}

std::shared_ptr<Timer> Timer::scheduled(Nanos interval, bool repeats, Callback callback) {
    return scheduled(RunLoop::main(), interval, repeats, std::move(callback));
}

std::shared_ptr<Timer> Timer::scheduled(RunLoop& loop, Nanos interval, bool repeats, Callback callback) {
    auto timer = std::make_shared<Timer>(loop, interval, repeats, std::move(callback));
    timer->start_ = loop.now();
    loop.addTimer(timer, later(timer->start_, timer->interval_));
    return timer;
}

void Timer::fire() {
    if (!valid_) return;
    auto self = shared_from_this();
    if (!repeats_) {
        Callback once = std::move(callback_);
        callback_ = nullptr;
        invalidate();
        if (once) once(*this);
        return;
    }
    run();
}

// The callback is moved out while it runs, not copied (a copy may allocate at every step): invalidating
// the timer meanwhile finds nothing to release, and what the callback holds goes once it has returned.
// A step that fires its own timer again finds it running and does nothing.
void Timer::run() {
    if (!callback_) return;
    struct Running {
        Timer& timer;
        Callback callback;
        ~Running() {
            if (timer.valid_) timer.callback_ = std::move(callback);
        }
    } running{*this, std::move(callback_)};
    callback_ = nullptr;
    running.callback(*this);
}

void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    auto self = weak_from_this().lock();
    if (loop_) loop_->removeTimer(*this);
    Callback released = std::move(callback_);
    callback_ = nullptr;
    // `released` dies here, after the timer has left the loop.
}

void Timer::fireFromLoop(RunLoop::TimerNode node) {
    if (!valid_) return;
    if (repeats_) {
        // Next fire at start + n * interval, past now (a real clock may have skipped some).
        const Nanos now = loop_->now();
        ++ticks_;
        Nanos next = later(start_, times(ticks_ + 1, interval_));
        if (next <= now) {
            ticks_ = (now - start_) / interval_;
            next = later(start_, times(ticks_ + 1, interval_));
        }
        loop_->addTimer(std::move(node), next);
        run();
    } else {
        fire();
    }
}

}  // namespace foundation

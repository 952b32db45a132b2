#include "foundation/RunLoop.h"

#include "foundation/Process.h"
#include "foundation/Timer.h"

#include <vector>

namespace foundation {

namespace {
// Passes over one instant before runUntilIdle gives up on work that keeps coming.
constexpr int kMaxPassesPerInstant = 100000;
}  // namespace

RunLoop::~RunLoop() {
    // Timers hold callbacks that may refer to objects owning timers; release them outside the set.
    std::vector<std::shared_ptr<Timer>> timers;
    for (const auto& e : timers_) timers.push_back(e.timer);
    timers_.clear();
    for (auto& t : timers) t->invalidate();
}

RunLoop& RunLoop::main() { return Process::current().runLoop(); }

void RunLoop::dispatchAsync(Task block) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(block));
}

void RunLoop::scheduleCompletion(Nanos at, Task block) {
    completions_.insert(Completion{at, seq_++, std::move(block)});
}

void RunLoop::dispatchAt(Nanos at, Task block) {
    scheduleCompletion(at, [this, block = std::move(block)]() mutable { dispatchAsync(std::move(block)); });
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer, Nanos at) {
    timer->scheduledAt_ = at;
    timer->scheduledSeq_ = seq_++;
    timers_.insert(TimerEntry{at, timer->scheduledSeq_, timer});
}

void RunLoop::removeTimer(const Timer& timer) {
    auto it = timers_.find(TimerEntry{timer.scheduledAt_, timer.scheduledSeq_, nullptr});
    if (it != timers_.end() && it->timer.get() == &timer) {
        auto keep = it->timer;  // the entry may hold the last reference
        timers_.erase(it);
    }
}

Nanos RunLoop::nextDueTime() const {
    Nanos next = -1;
    if (!completions_.empty()) next = completions_.begin()->at;
    if (!timers_.empty() && (next < 0 || timers_.begin()->at < next)) next = timers_.begin()->at;
    return next;
}

bool RunLoop::runInstantPass() {
    const Nanos now = clock_.now();
    bool ran = false;

    // Completions due now, including ones added while this phase runs at the same instant.
    while (!completions_.empty() && completions_.begin()->at <= now) {
        auto node = completions_.extract(completions_.begin());
        Task block = std::move(node.value().block);
        block();
        ran = true;
    }

    // Main-queue blocks present when this phase starts; later ones wait for the next pass.
    std::deque<Task> blocks;
    {
        std::lock_guard lock(queueMutex_);
        blocks.swap(queue_);
    }
    for (auto& block : blocks) {
        block();
        ran = true;
    }

    // Timers due now, in order; a repeating timer reschedules itself past now before it runs.
    while (!timers_.empty() && timers_.begin()->at <= now) {
        std::shared_ptr<Timer> timer = timers_.begin()->timer;
        timers_.erase(timers_.begin());
        timer->fireFromLoop();
        ran = true;
    }
    return ran;
}

bool RunLoop::runUntilIdle() {
    for (int pass = 0; pass < kMaxPassesPerInstant; ++pass) {
        if (!runInstantPass()) return true;
    }
    return false;
}

void RunLoop::runFor(Nanos d) {
    const Nanos end = clock_.now() + d;
    for (;;) {
        runUntilIdle();
        Nanos next = nextDueTime();
        {
            std::lock_guard lock(queueMutex_);
            if (!queue_.empty()) next = clock_.now();
        }
        if (next < 0 || next >= end) break;
        if (next > clock_.now()) clock_.advanceTo(next);
    }
    clock_.advanceTo(end);
}

}  // namespace foundation

#include "foundation/RunLoop.h"

#include "foundation/Fixed3.h"
#include "foundation/Process.h"
#include "foundation/ScopeExit.h"
#include "foundation/Timer.h"

#include <algorithm>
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
    queued_.store(true, std::memory_order_release);
}

void RunLoop::scheduleCompletion(Nanos at, Task block) {
    if (at == kNever) return;  // the end of time never comes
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

void RunLoop::addTimer(TimerNode node, Nanos at) {
    Timer& timer = *node.value().timer;
    timer.scheduledAt_ = node.value().at = at;
    timer.scheduledSeq_ = node.value().seq = seq_++;
    timers_.insert(std::move(node));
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
    if (suspended_) return next;
    if (!completions_.empty()) next = completions_.begin()->at;
    if (!timers_.empty() && timers_.begin()->at != kNever && (next < 0 || timers_.begin()->at < next)) next = timers_.begin()->at;
    return next;
}

unsigned RunLoop::runInstantPass() {
    const Nanos now = clock_.now();
    unsigned ran = 0;

    // Completions due now, including ones added while this phase runs at the same instant; a completion
    // that keeps adding one ends the pass as spinning rather than never ending it.
    for (int n = 0; !suspended_ && !completions_.empty() && completions_.begin()->at <= now; ++n) {
        if (n == kMaxPassesPerInstant) return ran | completionsRan | exhausted;
        auto node = completions_.extract(completions_.begin());
        Task block = std::move(node.value().block);
        block();
        ran |= completionsRan;
    }

    // Main-queue blocks present when this phase starts; later ones wait for the next pass. Most passes
    // find none, which needs neither the lock nor a queue to take them.
    if (!suspended_ && queued_.load(std::memory_order_acquire)) {
        std::deque<Task> blocks;
        {
            std::lock_guard lock(queueMutex_);
            blocks.swap(queue_);
            queued_.store(false, std::memory_order_relaxed);
        }
        while (!blocks.empty()) {
            if (suspended_) {
                // A block sent the app to the background: the rest wait, ahead of what came since.
                std::lock_guard lock(queueMutex_);
                queue_.insert(queue_.begin(), std::make_move_iterator(blocks.begin()), std::make_move_iterator(blocks.end()));
                queued_.store(true, std::memory_order_release);
                break;
            }
            Task block = std::move(blocks.front());
            blocks.pop_front();
            block();
            ran |= blocksRan;
        }
    }

    // Timers due now, in order; a repeating timer reschedules itself past now before it runs.
    while (!suspended_ && !timers_.empty() && timers_.begin()->at <= now && timers_.begin()->at != kNever) {
        auto node = timers_.extract(timers_.begin());
        std::shared_ptr<Timer> timer = node.value().timer;
        timer->fireFromLoop(std::move(node));
        ran |= timersRan;
    }
    return ran;
}

bool RunLoop::runUntilIdle() {
    for (int pass = 0; pass < kMaxPassesPerInstant; ++pass) {
        const unsigned ran = runInstantPass();
        if (!ran) {
            spinning_ = 0;
            if (!suspended_) endTurn();
            return true;
        }
        spinning_ = ran;
        if (ran & exhausted) return false;
    }
    return false;
}

std::string RunLoop::spinDescription() const {
    const bool completions = (spinning_ & exhausted) || !(spinning_ & blocksRan);
    const char* what =
        completions ? "animation completions keep scheduling new ones" : "main-queue blocks keep posting new blocks";
    return std::string(what) + " at " + std::string(Fixed3::seconds(clock_.now()).view()) + " s (gave up after " +
           std::to_string(kMaxPassesPerInstant) + " passes)";
}

// Observers may add or remove observers while the turn ends: an added one first runs at the next turn's
// end, a removed one is only marked (it may be the one running) and dropped afterwards.
void RunLoop::endTurn() {
    if (turnObservers_.empty()) return;
    endingTurn_ = true;
    ScopeExit done([this] {
        endingTurn_ = false;
        dropRemovedObservers();
    });
    const std::size_t count = turnObservers_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (!turnObservers_[i].removed) turnObservers_[i].observer();
}

void RunLoop::dropRemovedObservers() {
    if (!observersRemoved_) return;
    observersRemoved_ = false;
    std::erase_if(turnObservers_, [](const TurnObserver& o) { return o.removed; });
}

std::uint64_t RunLoop::addTurnObserver(std::function<void()> observer) {
    const std::uint64_t id = ++seq_;
    turnObservers_.push_back({id, std::move(observer), false});
    return id;
}

void RunLoop::removeTurnObserver(std::uint64_t id) {
    for (auto& o : turnObservers_)
        if (o.id == id) o.removed = observersRemoved_ = true;
    if (!endingTurn_) dropRemovedObservers();
}

void RunLoop::runFor(Nanos d) {
    const Nanos end = later(clock_.now(), d);
    for (;;) {
        if (!runUntilIdle()) throw RunLoopSpinning(spinDescription());
        Nanos next = nextDueTime();
        if (!suspended_ && queued_.load(std::memory_order_acquire)) next = clock_.now();
        if (next < 0 || next >= end) break;
        if (next > clock_.now()) clock_.advanceTo(next);
    }
    clock_.advanceTo(end);
}

}  // namespace foundation

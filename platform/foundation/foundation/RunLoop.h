#pragma once
#include "foundation/Clock.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace foundation {

class Timer;

// Work that runs once; move-only so that it may own what it needs.
using Task = std::move_only_function<void()>;

// The loop gave up on an instant because work kept arriving at it; the message names what spins.
class RunLoopSpinning : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The process's main run loop. At each instant it runs, in this order and FIFO within each:
// due animation completions, main-queue blocks, due timers. Nothing runs until asked.
class RunLoop {
public:
    explicit RunLoop(Clock& clock) : clock_(clock) {}
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    ~RunLoop();

    // The current process's main run loop.
    static RunLoop& main();

    Nanos now() const { return clock_.now(); }
    Clock& clock() { return clock_; }

    // The main queue: callable from any thread; the block runs on the loop's thread.
    void dispatchAsync(Task block);
    // Runs `block` at time `at` in the animation-completion phase of that instant.
    void scheduleCompletion(Nanos at, Task block);
    // Runs `block` on the main queue at time `at` (not before it is due, in the main-queue phase).
    void dispatchAt(Nanos at, Task block);

    // Runs everything due in [now, now + d), then moves the clock to now + d. Throws RunLoopSpinning
    // when an instant never ends.
    void runFor(Nanos d);
    // Runs everything due now without moving the clock; the turn then ends (see addTurnObserver).
    // Returns false when it gave up because work kept arriving at this instant (a block that re-posts
    // itself forever); spinDescription() then says what kept arriving.
    bool runUntilIdle();
    std::string spinDescription() const;
    // The time of the earliest pending completion or timer, or -1 when none is pending. A timer whose
    // next fire lies at the clock's edge (kNever) stays with the loop, to be released with it, but is
    // never due.
    Nanos nextDueTime() const;

    // The system suspends an app in the background: a suspended loop runs nothing, not even what is
    // already due at this instant, and has nothing due. Once resumed, what fell due meanwhile runs at its
    // next turn; a repeating timer fires once for all the fires it missed and then keeps its schedule.
    void suspend() { suspended_ = true; }
    void resume() { suspended_ = false; }
    bool isSuspended() const { return suspended_; }

    // Runs `observer` at the end of every turn: when nothing more is due at this instant (where the
    // phone lays out and draws). Returns an id for removeTurnObserver.
    std::uint64_t addTurnObserver(std::function<void()> observer);
    void removeTurnObserver(std::uint64_t id);

private:
    friend class Timer;
    struct TimerEntry {
        Nanos at;
        std::uint64_t seq;
        std::shared_ptr<Timer> timer;
        bool operator<(const TimerEntry& o) const { return at != o.at ? at < o.at : seq < o.seq; }
    };
    struct Completion {
        Nanos at;
        std::uint64_t seq;
        mutable Task block;
        bool operator<(const Completion& o) const { return at != o.at ? at < o.at : seq < o.seq; }
    };

    using TimerNode = std::set<TimerEntry>::node_type;
    void addTimer(const std::shared_ptr<Timer>& timer, Nanos at);
    // Puts a fired repeating timer back, in the node it came out in (no allocation for a step).
    void addTimer(TimerNode node, Nanos at);
    void removeTimer(const Timer& timer);
    // Which phases ran in one pass over an instant.
    enum Phase : unsigned { completionsRan = 1, blocksRan = 2, timersRan = 4, exhausted = 8 };
    unsigned runInstantPass();
    void endTurn();
    void dropRemovedObservers();

    Clock& clock_;
    std::uint64_t seq_ = 0;
    std::set<Completion> completions_;
    std::set<TimerEntry> timers_;
    std::mutex queueMutex_;
    std::deque<Task> queue_;
    std::atomic<bool> queued_{false};  // whether queue_ may hold blocks, read without the lock
    struct TurnObserver {
        std::uint64_t id;
        std::function<void()> observer;
        bool removed;
    };
    // A deque: observers added while the turn ends must not move the one that is running.
    std::deque<TurnObserver> turnObservers_;
    bool endingTurn_ = false;
    bool observersRemoved_ = false;
    bool suspended_ = false;
    unsigned spinning_ = 0;  // the phases of the last pass before a give-up
};

}  // namespace foundation

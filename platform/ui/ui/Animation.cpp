/*
 * Records animated property changes. animate pushes a timing context while its block runs, model
 * setters call record against the innermost context, and the completion is scheduled for the
 * animation's end.
 */
#include "ui/Animation.h"

#include "foundation/Process.h"
#include "foundation/ScopeExit.h"

#include <algorithm>

namespace ui {

void View::animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                   Completion completion) {
    auto& process = foundation::Process::current();
    auto& state = process.state<AnimationState>();
    const foundation::Nanos now = process.runLoop().now();
    // Negative delays and durations count as zero. For example, at time T a delay of 0.5 and a
    // duration of 1 give begin T+0.5s and end T+1.5s.
    const foundation::Nanos begin = foundation::later(now, foundation::seconds(std::max(0.0, delay)));
    const foundation::Nanos end = foundation::later(begin, foundation::seconds(std::max(0.0, duration)));
    state.running.push_back({begin, end, options});
    {
        // A block that throws must not leave later changes recorded into its animation.
        foundation::ScopeExit pop([&state] { state.running.pop_back(); });
        if (animations) animations();
    }
    if (completion) {
        // The completion is always told true and runs at end through the run loop, even if the
        // block changed nothing.
        process.runLoop().scheduleCompletion(end, [c = std::move(completion)]() mutable { c(true); });
    }
}

void View::record(const char* property, std::initializer_list<double> from, std::initializer_list<double> to) {
    auto* process = foundation::Process::currentOrNull();
    if (!process) return;
    const AnimationContext* ctx = process->state<AnimationState>().current();
    // Nothing is recorded outside a block, or when the animation ends now. With delay 0 and
    // duration 0 the change applies at once.
    if (!ctx || ctx->end == process->runLoop().now()) return;
    // A property keeps at most one transition: a newer record replaces the older one.
    std::erase_if(transitions_, [&](const Transition& t) { return t.property == property; });
    transitions_.push_back({property, std::vector<double>(from), std::vector<double>(to), ctx->begin, ctx->end, ctx->options});
}

}  // namespace ui

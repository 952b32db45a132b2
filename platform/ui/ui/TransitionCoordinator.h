#pragma once
#include "ui/ModalPresentationStyle.h"

#include "foundation/RunLoop.h"

#include <utility>
#include <vector>

namespace ui {

// An animated presentation or dismissal under way. The controllers taking part hand it out until it
// has ended (ViewController::transitionCoordinator); whoever must not act in the middle of it asks to
// be told when it has.
class TransitionCoordinator {
public:
    explicit TransitionCoordinator(ModalPresentationStyle style) : style_(style) {}

    // The style of the controller presented or dismissed: only a full-screen one changes the screen in front.
    ModalPresentationStyle presentationStyle() const { return style_; }

    // Runs `completion` once the transition has ended: after its appearance calls and its own completion,
    // when its controllers hand out no coordinator any more. In the order asked.
    void notifyWhenEnded(foundation::Task completion) { completions_.push_back(std::move(completion)); }

    // Called by the presentation when the transition has ended.
    void end() {
        auto completions = std::exchange(completions_, {});
        for (auto& completion : completions) completion();
    }

private:
    ModalPresentationStyle style_;
    std::vector<foundation::Task> completions_;
};

}  // namespace ui

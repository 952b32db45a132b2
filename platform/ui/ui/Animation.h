#pragma once
#include "ui/View.h"

#include <optional>

namespace ui {

// The animation whose block is running now, if any: model setters record their from-values into it.
struct AnimationContext {
    foundation::Nanos begin = 0, end = 0;
    unsigned options = 0;
};

// The process's animation state: the block running now (blocks may nest; the innermost wins).
struct AnimationState {
    std::vector<AnimationContext> running;
    const AnimationContext* current() const { return running.empty() ? nullptr : &running.back(); }
};

}  // namespace ui

#pragma once
#include "ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>

// The changes of one thing on screen (a bar, an overlay, the settings panel), in the order they begin.
// An animation's ending finishes only the change it belongs to: once a later change of the same thing
// has begun, the ending does nothing, so a late ending never undoes the newer state.
class LatestChange {
public:
    // A change without an ending of its own; it supersedes every ending still to come.
    void begin();
    // A change whose animation ends with `finish`; it runs only while this change is still the latest.
    ui::View::Completion beginEndingWith(std::move_only_function<void()> finish);

private:
    std::shared_ptr<std::uint64_t> latest_ = std::make_shared<std::uint64_t>(0);
};

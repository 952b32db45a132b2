/*
 * Keeps a recogniser's targets and state, and decides whether a touch may begin the gesture.
 */
#include "ui/GestureRecognizer.h"

#include "ui/View.h"

namespace ui {

void GestureRecognizer::addTarget(std::weak_ptr<Object> target, std::string selector, ActionFn fn) {
    actions_.push_back({std::move(target), std::move(selector), std::move(fn)});
}

std::vector<std::string> GestureRecognizer::selectors() const {
    std::vector<std::string> out;
    for (const auto& a : actions_) out.push_back(a.selector);
    return out;
}

bool GestureRecognizer::mayBegin() {
    // A disabled or unattached recogniser refuses without changing state; only a refusing delegate
    // moves it to failed.
    if (!enabled_ || !view_) return false;
    if (auto d = delegate_.lock(); d && !d->gestureRecognizerShouldBegin(*this)) {
        report(GestureState::failed);
        return false;
    }
    return true;
}

void GestureRecognizer::report(GestureState state) {
    state_ = state;
    if (state == GestureState::failed) return;
    auto keep = shared_from_this();  // an action may drop the recogniser
    // Actions run from a copy, so one that adds targets does not disturb the loop.
    auto actions = actions_;
    for (const auto& a : actions) a.send(this);
}

}  // namespace ui

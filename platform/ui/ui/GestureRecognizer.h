#pragma once
#include "ui/Action.h"
#include "ui/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

class GestureRecognizer;
class View;

enum class GestureState { possible, began, changed, ended, cancelled, failed };

// Asked before a recogniser begins; answering nothing lets it begin.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
};

// Turns touches on its view into reports to its targets. Touches come from the simulator.
class GestureRecognizer : public Object {
public:
    void addTarget(std::weak_ptr<Object> target, std::string selector, ActionFn fn);
    template <class T, class M>
    void addTarget(const std::shared_ptr<T>& target, M member) {
        addTarget(std::weak_ptr<Object>(target), "", bindAction(member));
    }
    std::vector<std::string> selectors() const;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    GestureState state() const { return state_; }
    View* view() const { return view_; }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }

protected:
    // Whether a touch may start the gesture now: enabled, on a view, and the delegate agrees.
    bool mayBegin();
    // Moves to `state` and reports it to every target (a failed gesture reports nothing).
    void report(GestureState state);
    // Back to waiting for touches, without a report.
    void reset() { state_ = GestureState::possible; }

private:
    friend class View;
    std::vector<Action> actions_;
    bool enabled_ = true;
    GestureState state_ = GestureState::possible;
    View* view_ = nullptr;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
};

}  // namespace ui

/*
 * Keeps one current activity per process in process state. Becoming current replaces the previous
 * activity and traces type and title, and `isCurrent` compares identity.
 */
#include "ui/UserActivity.h"

#include "foundation/Process.h"

namespace ui {

namespace {
struct CurrentActivity {
    std::shared_ptr<UserActivity> activity;
};
}  // namespace

void UserActivity::becomeCurrent() {
    auto& process = foundation::Process::current();
    // The stored shared pointer keeps this activity alive until another activity becomes current.
    process.state<CurrentActivity>().activity = self<UserActivity>();
    process.trace().emit("activity", type_ + " " + title_);
}

// Compares identity: another activity of the same type is not current.
bool UserActivity::isCurrent() const { return current().get() == this; }

std::shared_ptr<UserActivity> UserActivity::current() { return foundation::Process::current().state<CurrentActivity>().activity; }

}  // namespace ui

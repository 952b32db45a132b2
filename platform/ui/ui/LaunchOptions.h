#pragma once
#include "ui/ShortcutItem.h"
#include "ui/UserActivity.h"

#include "foundation/URL.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

// The user-activity entry of the launch options: its type and the activity itself.
struct UserActivityDictionary {
    std::string activityType;
    std::shared_ptr<UserActivity> userActivity;
};

// What the system hands a launch: a link, a quick action or a user activity. The device puts it in the
// process's state before the program entry runs; `applicationMain` reads it there.
struct LaunchOptions {
    std::optional<foundation::URL> url;
    std::optional<ShortcutItem> shortcutItem;
    std::optional<UserActivityDictionary> userActivityDictionary;
};

}  // namespace ui

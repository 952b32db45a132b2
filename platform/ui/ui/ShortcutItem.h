#pragma once
#include <string>

namespace ui {

// A home-screen quick action.
struct ShortcutItem {
    std::string type;
    std::string localizedTitle;
};

}  // namespace ui

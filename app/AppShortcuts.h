#pragma once
#include "appintents/AppShortcut.h"

#include <vector>

namespace appintents {
class Registry;
}

// The app's ready-made shortcut: open a light mode, by five spoken phrases.
class AppShortcuts {
public:
    static void registerProvider(appintents::Registry& registry);

    // Built anew each time the system asks.
    static std::vector<appintents::AppShortcut> appShortcuts();
    static const appintents::ShortcutTileColor& shortcutTileColor();
};

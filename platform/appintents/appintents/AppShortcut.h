#pragma once
#include "appintents/AppIntent.h"
#include "appintents/LocalizedStringResource.h"
#include "appintents/TextPiece.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace appintents {

// The colour of the app's tiles in the shortcuts gallery.
enum class ShortcutTileColor {
    red,
    tangerine,
    orange,
    yellow,
    lime,
    grassGreen,
    teal,
    lightBlue,
    navy,
    blue,
    purple,
    pink,
    grape,
    lightGray,
    grayBrown,
    grayGreen,
};
std::string_view name(ShortcutTileColor color);

// A shortcut the app offers ready-made: the intent value it runs, the phrases that run it, its short
// title and its system image.
struct AppShortcut {
    std::unique_ptr<AppIntent> intent;
    std::vector<AppShortcutPhrase> phrases;
    LocalizedStringResource shortTitle;
    std::string systemImageName;
};

// The app's provider of ready-made shortcuts: `appShortcuts()` builds the list whenever the system asks;
// `shortcutTileColor()` may be declared, else the platform's colour is used.
template <class T>
concept AppShortcutsProvider = requires {
    { T::appShortcuts() } -> std::same_as<std::vector<AppShortcut>>;
};

}  // namespace appintents

/*
 * Gives the app-intent framework one ready-made shortcut that runs OpenAppIntent. Its five phrases
 * mix fixed words, the app's name and the intent's mode parameter.
 */
#include "AppShortcuts.h"

#include "OpenAppIntent.h"

#include "appintents/Registry.h"

#include <memory>

void AppShortcuts::registerProvider(appintents::Registry& registry) { registry.registerShortcutsProvider<AppShortcuts>(); }

std::vector<appintents::AppShortcut> AppShortcuts::appShortcuts() {
    using appintents::applicationName;
    // A member pointer, so each phrase can hold a slot that is filled from the intent's mode
    // parameter.
    constexpr auto mode = &OpenAppIntent::mode;
    std::vector<appintents::AppShortcut> shortcuts;
    // Every phrase contains both the app name and the mode slot, and only the word order differs
    // between them.
    shortcuts.push_back({
        .intent = std::make_unique<OpenAppIntent>(),
        .phrases =
            {
                {"Start ", applicationName, " in ", mode, " Mode"},
                {"Open ", applicationName, " in ", mode, " Mode"},
                {"Start ", mode, " in ", applicationName},
                {"Open ", mode, " in ", applicationName},
                {applicationName, " ", mode, " Mode"},
            },
        .shortTitle = {"appShortcut.shortTitle"},
        .systemImageName = "flashlight.on.fill",
    });
    return shortcuts;
}

const appintents::ShortcutTileColor& AppShortcuts::shortcutTileColor() {
    static const appintents::ShortcutTileColor color = appintents::ShortcutTileColor::tangerine;
    return color;
}

#pragma once
#include "ui/ShortcutItem.h"
#include "ui/TraitCollection.h"

#include "foundation/URL.h"

#include <memory>
#include <string>

namespace ui {
class ViewController;
}

// What the system does to the running app, called by the device with the app's process current.
namespace ui::system {

// Something of the system's covers the app (a permission prompt): it resigns active; true when it was
// active. becomeActive() makes an inactive app (not one in the background) active again.
bool resignActive();
void becomeActive();
// The user leaves the app: resign active, then enter the background; then the app is suspended (its run
// loop runs nothing) until it comes back.
void enterBackground();
// The user comes back: the app is resumed, enters the foreground, then becomes active.
void enterForeground();
// The system hands the app a link, a quick action or a user activity of that type; a backgrounded app is
// resumed and enters the foreground first, and becomes active after the handler.
void openURL(const foundation::URL& url);
void performShortcut(const ShortcutItem& item);
void continueActivity(const std::string& activityType);
// The device's width class changed: every controller on screen hears `traitCollectionDidChange`.
void traitsChanged(const TraitCollection& previous);

// The controller in front: the key window's root, or the top of what it presents; null before launch.
std::shared_ptr<ViewController> frontViewController();

}  // namespace ui::system

#pragma once
#include <string>

namespace ui {

// The program entry's platform side, in the phone's launch order: the delegate made by class name from
// the registry; a window whose root is the main storyboard's initial controller (Info.plist
// "UIMainStoryboardFile"; view not yet loaded); `didFinishLaunchingWithOptions` with the process's launch
// options; the window made key and visible unless the handler did; then, when the handler returned
// true, the routing entry for the launch's link, quick action or user activity; then becoming active.
// Returns 0 after that: the device drives the run loop. Throws std::runtime_error for an unregistered
// delegate class, InterfaceFileError for a broken storyboard.
int applicationMain(int argc, char** argv, const std::string& delegateClassName);

}  // namespace ui

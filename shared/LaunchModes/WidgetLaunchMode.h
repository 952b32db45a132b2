#pragma once
// The launch-mode table: the ten things a widget button can open, the app itself and the nine light
// modes. One source for both extensions; `allModes` exists in the widget extension only (its code is
// built with TORCHLET_WIDGET_EXTENSION). Every entry and list is built once per process, at its first
// read from any thread, and never changes; reads hand out copies.
#include "foundation/URL.h"

#include <string>
#include <vector>

namespace shared {

struct WidgetLaunchMode {
    std::string id;         // launch-mode identifier, compared only as whole text
    std::string name;       // localised when the entry is built
    std::string imageName;  // an image of the extension's asset catalogue
    foundation::URL launchURL;
};

// "0": opens the app (a link that matches no route).
WidgetLaunchMode openAppMode();
// "1" to "6".
std::vector<WidgetLaunchMode> screenModes();
// "10" to "12".
std::vector<WidgetLaunchMode> ledModes();
// "0", "3", "5": what a new widget starts with.
std::vector<WidgetLaunchMode> defaultModes();

#if defined(TORCHLET_WIDGET_EXTENSION) || defined(TORCHLET_LAUNCH_MODE_TABLE_SOURCE)
// The six screen modes, then the three LED modes; not the open-app entry.
std::vector<WidgetLaunchMode> allModes();
#endif

}  // namespace shared

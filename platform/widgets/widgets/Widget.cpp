/*
 * Registers the process's widget bundle after checking that the main bundle declares the widget
 * extension point; runningBundle reads it back from process-wide state and stays null until
 * startBundle succeeds.
 */
#include "widgets/Widget.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/Process.h"

namespace widgets {
namespace {

struct RunningBundle {
    std::shared_ptr<const WidgetBundle> bundle;
};

}  // namespace

int startBundle(std::shared_ptr<const WidgetBundle> bundle) {
    // On a mismatched extension point it logs and returns 1 without storing the bundle.
    if (auto point = foundation::Bundle::main().extensionString("NSExtensionPointIdentifier"); point != kExtensionPoint) {
        foundation::log("WidgetKit: the bundle is no widget extension (its extension point is '%@')", {point});
        return 1;
    }
    foundation::Process::current().state<RunningBundle>().bundle = std::move(bundle);
    return 0;
}

std::shared_ptr<const WidgetBundle> runningBundle() { return foundation::Process::current().state<RunningBundle>().bundle; }

}  // namespace widgets

#include "widgets/Widget.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/Process.h"

namespace widgets {
namespace {

constexpr const char* kWidgetExtensionPoint = "widget-extension";

struct RunningBundle {
    std::shared_ptr<const WidgetBundle> bundle;
};

std::string extensionPoint() {
    const auto* extension = foundation::find(foundation::Bundle::main().infoDictionary(), "NSExtension");
    const auto* keys = extension ? extension->asDictionary() : nullptr;
    const auto* point = keys ? foundation::find(*keys, "NSExtensionPointIdentifier") : nullptr;
    return point && point->asString() ? *point->asString() : std::string();
}

}  // namespace

int startBundle(std::shared_ptr<const WidgetBundle> bundle) {
    if (auto point = extensionPoint(); point != kWidgetExtensionPoint) {
        foundation::log("WidgetKit: the bundle is no widget extension (its extension point is '%@')", {point});
        return 1;
    }
    foundation::Process::current().state<RunningBundle>().bundle = std::move(bundle);
    return 0;
}

std::shared_ptr<const WidgetBundle> runningBundle() { return foundation::Process::current().state<RunningBundle>().bundle; }

}  // namespace widgets

#pragma once
#include "widgets/Configuration.h"

#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace widgets {

using WidgetConfiguration = std::variant<IntentConfiguration, StaticControlConfiguration>;

// A widget or a control an extension offers: its body is its configuration.
class Widget {
public:
    virtual ~Widget() = default;
    virtual WidgetConfiguration body() const = 0;
};

using WidgetList = std::vector<std::shared_ptr<const Widget>>;

// What a widget extension offers: the extension's main type.
class WidgetBundle {
public:
    virtual ~WidgetBundle() = default;
    virtual WidgetList body() const = 0;
};

// The extension point ("NSExtensionPointIdentifier") of a widget extension's property list.
inline constexpr std::string_view kExtensionPoint = "widget-extension";

// The bundle entry of the widget-bundle protocol: the program's `main` calls `Bundle::main()`, which makes the
// bundle and serves it for the life of the process. 0 when it stands; otherwise the reason is logged (a
// bundle whose property list is not a widget extension's) and the process serves nothing.
int startBundle(std::shared_ptr<const WidgetBundle> bundle);

template <class Self>
class WidgetBundleEntry : public WidgetBundle {
public:
    static int main() { return startBundle(std::make_shared<const Self>()); }
};

// The running extension's bundle; null when it did not start.
std::shared_ptr<const WidgetBundle> runningBundle();

}  // namespace widgets

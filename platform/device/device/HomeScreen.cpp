// The home screen's quick actions on an app's icon, from the app's property list.
#include "device/Device.h"

#include "foundation/Bundle.h"

namespace device {

std::vector<QuickAction> Device::quickActions(const std::string& name) const {
    std::vector<QuickAction> actions;
    const Deliverable* d = deliverable(name);
    if (!d) return actions;
    auto info = infoDictionary(name);
    if (!info) return actions;
    const auto* items = foundation::find(**info, "UIApplicationShortcutItems");
    if (!items || !items->asArray()) return actions;
    // The declared title is the key of its translation in the InfoPlist table.
    const foundation::Bundle bundle(d->bundle, profile_.language, **info);
    for (const auto& entry : *items->asArray()) {
        const auto* item = entry.asDictionary();
        const std::string type = item ? foundation::stringAt(*item, "UIApplicationShortcutItemType") : "";
        if (type.empty()) continue;
        const std::string title = foundation::stringAt(*item, "UIApplicationShortcutItemTitle");
        actions.push_back({type, title.empty() ? title : bundle.localizedString(title, title, "InfoPlist"),
                           foundation::stringAt(*item, "UIApplicationShortcutItemIconSymbolName")});
    }
    return actions;
}

ui::ShortcutItem Device::shortcutItem(const std::string& name, const std::string& type) const {
    for (const auto& action : quickActions(name))
        if (action.type == type) return {type, action.title};
    return {type, ""};
}

}  // namespace device

/*
 * Converts the placed-widget list to and from an XML property list. decode() needs a root
 * dictionary holding a "widgets" array, and any entry without a known family name or a string kind
 * or intent rejects the whole list. entry() encodes one widget and encode() wraps such encoded
 * items, which lets WidgetHost reuse the items of unchanged widgets.
 */
#include "device/WidgetList.h"

#include "foundation/PropertyList.h"

namespace device {

namespace {

std::optional<std::string> textAt(const foundation::Dictionary& d, const std::string& key) {
    // Gives text only when the key is present and holds a string.
    const auto* v = foundation::find(d, key);
    return v && v->asString() ? std::optional<std::string>(*v->asString()) : std::nullopt;
}

}  // namespace

std::optional<std::vector<WidgetHost::Widget>> WidgetList::decode(std::string_view bytes) {
    const auto stored = foundation::parsePropertyList(bytes);
    const auto* top = stored ? stored->asDictionary() : nullptr;
    const auto* list = top ? foundation::find(*top, "widgets") : nullptr;
    if (!list || !list->asArray()) return std::nullopt;
    std::vector<WidgetHost::Widget> widgets;
    for (const auto& item : *list->asArray()) {
        const auto* keys = item.asDictionary();
        auto family = keys ? textAt(*keys, "family") : std::nullopt;
        auto known = family ? widgets::familyNamed(*family) : std::nullopt;
        auto kind = keys ? textAt(*keys, "kind") : std::nullopt;
        auto intentClass = keys ? textAt(*keys, "intent") : std::nullopt;
        if (!known || !kind || !intentClass) return std::nullopt;
        // Numbers follow the array order: the first entry is widget 1.
        WidgetHost::Widget widget{static_cast<int>(widgets.size()) + 1, *known, {*kind, *intentClass}, {}};
        // The configuration is optional; when it is missing or is not Data, it stays empty.
        if (const auto* data = foundation::find(*keys, "configuration"))
            if (const auto* bytes = std::get_if<foundation::Data>(&data->storage())) widget.configuration = *bytes;
        widgets.push_back(std::move(widget));
    }
    return widgets;
}

std::string WidgetList::entry(const WidgetHost::Widget& widget) {
    foundation::Dictionary entry;
    entry["family"] = widgets::familyName(widget.family);
    entry["kind"] = widget.kind.kind;
    entry["intent"] = widget.kind.intentClass;
    entry["configuration"] = widget.configuration;
    return foundation::xmlListItem(entry);
}

std::string WidgetList::encode(std::span<const std::string> entries) {
    return foundation::xmlPropertyListOfList("widgets", entries);
}

}  // namespace device

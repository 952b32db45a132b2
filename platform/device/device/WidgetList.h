#pragma once
#include "device/WidgetHost.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace device {

// The placed widgets as the device folder keeps them (System/Widgets.plist): an XML property list whose
// root dictionary holds "widgets", an array with one entry a widget, in the order of placing, each with
// its family, kind, intent class and archived configuration.
class WidgetList {
public:
    // The widgets of a stored list, numbered from 1; nothing when the bytes are not a list this host
    // writes. A configuration that is not an archive's bytes reads as an empty archive, which later reads
    // as damaged for that widget alone.
    static std::optional<std::vector<WidgetHost::Widget>> decode(std::string_view bytes);
    // One widget's entry as the list holds it, and the list of such entries: a long list is written again
    // without writing every entry again.
    static std::string entry(const WidgetHost::Widget& widget);
    static std::string encode(std::span<const std::string> entries);
};

}  // namespace device

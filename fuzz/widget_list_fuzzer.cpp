// The widget list's reader: any bytes in System/Widgets.plist.
// - A list that reads is written again into one that reads the same widgets, and writing those gives the
//   same bytes again.
// - The system's widget host reads those widgets from the file and leaves it as it is; a list it cannot
//   read it keeps aside byte for byte, and then shows no widgets.
#include "FuzzSupport.h"

#include "device/Device.h"
#include "device/WidgetHost.h"
#include "device/WidgetList.h"

namespace {

using Widgets = std::vector<device::WidgetHost::Widget>;

bool same(const Widgets& a, const Widgets& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.number == y.number && x.family == y.family && x.kind.kind == y.kind.kind &&
               x.kind.intentClass == y.kind.intentClass && x.configuration == y.configuration;
    });
}

std::string encode(const Widgets& widgets) {
    std::vector<std::string> entries;
    for (const auto& widget : widgets) entries.push_back(device::WidgetList::entry(widget));
    return device::WidgetList::encode(entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto widgets = device::WidgetList::decode(input);
    if (widgets) {
        const std::string written = encode(*widgets);
        const auto again = device::WidgetList::decode(written);
        fuzz::require(again && same(*again, *widgets), "the list written again reads other widgets");
        fuzz::require(encode(*again) == written, "the list written a second time gives other bytes");
    }

    const auto& folder = fuzz::freshFolder();
    const auto file = folder / "System" / "Widgets.plist";
    fuzz::writeFile(file, data, size);
    device::Device device(folder);
    device.trace().setKeepLines(false);
    const auto& read = device.widgets().widgets();
    if (widgets) {
        fuzz::require(same(read, *widgets), "the widget host reads other widgets");
        fuzz::require(fuzz::fileText(file) == input, "the widget host changed a list it read");
    } else {
        fuzz::require(read.empty(), "the widget host shows widgets of a list that does not read");
        fuzz::require(!std::filesystem::exists(file) && fuzz::fileText(file.string() + ".damaged-1") == input,
                      "a list that does not read was not kept aside whole");
    }
    return 0;
}

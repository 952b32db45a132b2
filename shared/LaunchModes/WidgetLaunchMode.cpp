/*
 * Builds the widget launch-mode table lazily, once per process, and hands out copies of its
 * entries and lists. It defines TORCHLET_LAUNCH_MODE_TABLE_SOURCE before including its own header
 * so that `allModes` is declared here even when the widget-extension flag is not set. Each public
 * function fetches the process's `Table` and asks one `BuiltOnce` slot for its value. A list slot
 * builds its vector from entry slots, so every entry's name is localised at most once per process,
 * whichever list reads it first. `allModes` builds its vector from the cached screen and LED
 * lists.
 */
#define TORCHLET_LAUNCH_MODE_TABLE_SOURCE
#include "LaunchModes/WidgetLaunchMode.h"

#include "foundation/Bundle.h"
#include "foundation/Process.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <mutex>
#include <optional>

namespace shared {
namespace {

// Raw texts of one entry; `entry` turns them into a `WidgetLaunchMode`, localising `nameKey` and
// parsing `launchURL`.
struct EntrySource {
    const char* id;
    const char* nameKey;
    const char* imageName;
    const char* launchURL;
};

// Identifiers and positions differ after the sixth light mode: position 7 holds "10", 8 holds "11"
// and 9 holds "12".
constexpr std::array<EntrySource, 10> kEntries{{
    {"0", "mode.OpenApp", "simpleModeIcon", "torchlet://"},
    {"1", "mode.Simple", "simpleModeIcon", "torchlet://simple"},
    {"2", "mode.Color", "colorModeIcon", "torchlet://color"},
    {"3", "mode.LightChanging", "colorChangingModeIcon", "torchlet://colorchanginglamp"},
    {"4", "mode.LightGraffiti", "graffitiModeIcon", "torchlet://graffiti"},
    {"5", "mode.Strobe", "strobeModeIcon", "torchlet://stroboscope"},
    {"6", "mode.SOS", "sosModeIcon", "torchlet://sos"},
    {"10", "mode.Simple.LED", "simpleModeIcon", "torchlet://simple-led"},
    {"11", "mode.Strobe.LED", "strobeModeIcon", "torchlet://stroboscope-led"},
    {"12", "mode.SOS.LED", "sosModeIcon", "torchlet://sos-led"},
}};
// Positions in kEntries.
constexpr std::size_t kOpenApp = 0;
// Positions 1 to 6, so identifiers "1" to "6".
constexpr std::initializer_list<std::size_t> kScreen = {1, 2, 3, 4, 5, 6};
// Positions 7, 8 and 9 resolve to identifiers "10", "11" and "12".
constexpr std::initializer_list<std::size_t> kLED = {7, 8, 9};
// Positions 0, 3 and 5 give "0", "3" and "5": open the app, the colour-changing lamp and the
// strobe.
constexpr std::initializer_list<std::size_t> kDefaults = {0, 3, 5};

// Holds a value that `std::call_once` builds the first time any thread calls `get`. Callers racing
// on the first read all wait until it is built. If `build` throws, the flag stays unset and a
// later call tries again.
template <class T>
struct BuiltOnce {
    std::once_flag once;
    std::optional<T> value;

    template <class Build>
    const T& get(Build build) {
        std::call_once(once, [&] { value.emplace(build()); });
        return *value;
    }
};

// The table of one extension process.
struct Table {
    // One slot per position of `kEntries`, indexed the same way.
    std::array<BuiltOnce<WidgetLaunchMode>, kEntries.size()> entries;
    BuiltOnce<std::vector<WidgetLaunchMode>> screen, led, all, defaults;
};

// The table belongs to the current process's state, so a new process starts with nothing built.
Table& table() { return foundation::Process::current().state<Table>(); }

const WidgetLaunchMode& entry(Table& t, std::size_t index) {
    // The lambda runs only on the first read of this index; later reads return the stored entry,
    // so the localised name is never refreshed.
    return t.entries[index].get([index] {
        const auto& source = kEntries[index];
        // The table's texts are constants that all parse, so a URL is always there.
        return WidgetLaunchMode{source.id, foundation::Bundle::main().localizedString(source.nameKey, "", ""), source.imageName,
                                *foundation::URL::fromString(source.launchURL)};
    });
}

// `slot` holds the cached list and `indices` chooses its positions; every element is a copy of the
// cached entry.
const std::vector<WidgetLaunchMode>& list(Table& t, BuiltOnce<std::vector<WidgetLaunchMode>>& slot,
                                          std::initializer_list<std::size_t> indices) {
    return slot.get([&] {
        std::vector<WidgetLaunchMode> modes;
        for (auto index : indices) modes.push_back(entry(t, index));
        return modes;
    });
}

}  // namespace

WidgetLaunchMode openAppMode() { return entry(table(), kOpenApp); }

std::vector<WidgetLaunchMode> screenModes() {
    auto& t = table();
    return list(t, t.screen, kScreen);
}

std::vector<WidgetLaunchMode> ledModes() {
    auto& t = table();
    return list(t, t.led, kLED);
}

std::vector<WidgetLaunchMode> defaultModes() {
    auto& t = table();
    return list(t, t.defaults, kDefaults);
}

std::vector<WidgetLaunchMode> allModes() {
    auto& t = table();
    // The lambda runs under `all`'s once-flag and reads the `screen` and `led` slots, which have
    // flags of their own. It copies the six screen modes and appends the three LED modes, giving
    // "1" to "6" then "10" to "12".
    return t.all.get([&] {
        auto modes = list(t, t.screen, kScreen);
        const auto& led = list(t, t.led, kLED);
        modes.insert(modes.end(), led.begin(), led.end());
        return modes;
    });
}

}  // namespace shared

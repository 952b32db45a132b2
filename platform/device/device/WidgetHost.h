#pragma once
#include "foundation/Process.h"
#include "foundation/Value.h"

#include "intents/Intent.h"
#include "intents/ObjectCollection.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace device {

class Device;

// A widget request the system refuses (unknown widget, parameter or value); the text says why.
class WidgetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's side of home-screen and lock-screen widgets. It keeps the widgets the user has placed, in
// order, each with its family, kind and configuration; the configuration is an archived intent, stored with
// the list in the device's storage, so placed widgets outlive the programs and the simulator run. Its widget
// editor asks the Intents extension that serves the configuration's intent for options and defaults,
// starting the extension's process when it does not run, and decodes configurations there.
class WidgetHost {
public:
    enum class Family { systemSmall, systemMedium, accessoryCircular };
    // A kind of widget and the intent class of its configuration.
    struct Kind {
        std::string kind;
        std::string intentClass;
    };
    struct Widget {
        int number = 0;  // 1, 2, ... in the order of placing
        Family family = Family::systemSmall;
        Kind kind;
        foundation::Data configuration;  // the archived intent
    };
    // One parameter as the editor sets it, from its text: an enumeration's raw value, a boolean (0, 1, true,
    // false) or a list of object identifiers separated by commas (empty: no object).
    using Change = std::pair<std::string, std::string>;

    explicit WidgetHost(Device& device);

    static std::string familyName(Family family);  // "systemSmall", ...
    static std::optional<Family> familyNamed(const std::string& name);

    const std::vector<Widget>& widgets();
    // WidgetError for a number no widget has.
    const Widget& widget(int number);

    // Places a widget with a new configuration as the editor starts it (the intent's declared defaults and
    // the extension's default values); its number.
    int add(Family family, const Kind& kind);
    // The options of a parameter of the intent class, as the editor shows them.
    std::shared_ptr<intents::ObjectCollection> options(const std::string& intentClass, const std::string& parameter);
    // Changes a widget's configuration as the editor does and stores it; nothing changes when a change is refused.
    void set(int number, const std::vector<Change>& changes);

    // The widget's configuration made in `process`, whose runtime knows the intent's classes. A stored
    // archive that cannot be read is logged once and reads as a fresh configuration; it stays stored.
    std::shared_ptr<intents::Intent> configuration(int number, foundation::Process& process);

private:
    void load();
    void save();
    // The running process of the Intents extension that serves `intentClass`, started when needed.
    foundation::Process& intentsExtension(const std::string& intentClass);
    void checkFamilyOffered(Family family) const;
    void applyChange(intents::Intent& intent, Family family, const Change& change);
    void log(const std::string& text);

    Device& device_;
    std::filesystem::path file_;
    std::optional<std::vector<Widget>> widgets_;
    bool writable_ = true;  // false when a damaged list could not be kept aside: it is not overwritten
    std::set<int> reportedDamaged_;
};

}  // namespace device

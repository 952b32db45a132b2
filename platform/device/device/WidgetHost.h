#pragma once
#include "foundation/Process.h"
#include "foundation/SharedFile.h"
#include "foundation/Value.h"

#include "intents/Intent.h"
#include "intents/ObjectCollection.h"

#include "widgets/Family.h"
#include "widgets/Rendering.h"
#include "widgets/Timeline.h"
#include "widgets/View.h"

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
// the list in the device's storage, so placed widgets outlive the programs and the simulator run. Another
// simulator on the same device folder shares the list: each placing or change is made on the list as the
// file holds it then, and stores that one widget's change (SharedFile). Its widget
// editor asks the Intents extension that serves the configuration's intent for options and defaults,
// starting the extension's process when it does not run, and decodes configurations there. It shows
// widgets as the home and lock screens do: it starts the widget extension that offers the widget's kind,
// asks its provider for a timeline, builds the entry's content in the family and appearance, draws it and
// follows taps on it; and it runs the extensions' controls.
class WidgetHost {
public:
    using Family = widgets::WidgetFamily;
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

    // What the widget gallery shows of an extension's widget or control on this system.
    struct GalleryItem {
        enum class Type { widget, control };
        Type type = Type::widget;
        std::string extension;  // the deliverable that offers it
        std::string kind;
        std::string displayName;
        std::string description;
        // A widget: the intent class of its configuration and its families.
        std::string intentClass;
        std::vector<Family> families;
        // A control: its button's title and image and the app intent it runs.
        std::string title;
        std::string imageName;
        std::string intent;
    };
    // A widget's content as the host builds it: the timeline it came from and the view of its current entry, or
    // the placeholder, which is drawn redacted.
    struct Content {
        std::string extension;  // the widget extension that built it, whose pictures and colours it draws with
        Family family = Family::systemSmall;
        widgets::Appearance appearance = widgets::Appearance::light;
        std::size_t entries = 0;
        widgets::TimelineReloadPolicy policy = widgets::TimelineReloadPolicy::atEnd();
        foundation::Nanos date = 0;  // of the entry shown
        widgets::View view;
        widgets::Redaction redaction = widgets::Redaction::none;
    };
    // Where a tap lands: a link drawn (1, 2, ... in drawing order) or the widget outside its links.
    using Tap = std::optional<int>;

    explicit WidgetHost(Device& device);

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

    // What the installed widget extensions offer on this system, starting them when needed.
    std::vector<GalleryItem> gallery();
    // The appearances are light and dark, and tinted from system 18 (WidgetError before).
    // The timeline of the widget's stored configuration and the content of its current entry.
    Content content(int number, widgets::Appearance appearance);
    // The placeholder a widget of the first widget kind offered shows in the family before it has a timeline.
    Content placeholder(Family family, widgets::Appearance appearance);
    // Draws content built here (by `content` or `placeholder`) `scale` pixels a point into a PNG file as its screen
    // shows it, traced as `name`'s drawing ("1", "preview"); WidgetError when it cannot.
    void draw(const Content& content, double scale, const std::filesystem::path& file, const std::string& name);
    // Builds the widget's content and draws it so, traced as its number's.
    void render(int number, widgets::Appearance appearance, double scale, const std::filesystem::path& file);
    // Follows a tap on the widget into the app that contains its extension (traced).
    void tap(int number, Tap where);
    // Runs the first control offered: its app intent, in the app that contains its extension.
    void tapControl();

private:
    // The running widget extension that offers `kind`, started when needed; its deliverable name.
    std::string widgetExtension(const std::string& kind);
    std::vector<std::string> widgetExtensions() const;
    std::string containingApp(const std::string& extension) const;
    void checkAppearance(widgets::Appearance appearance) const;
    // The gallery's widget of that kind; WidgetError when no extension offers it.
    GalleryItem offered(const std::string& kind);

    // The list as the file holds it: read again when another process changed it.
    std::vector<Widget>& current();
    // Writes the list, each widget as it was last written unless `changed` (its index) or not written yet.
    void save(std::size_t changed);
    // The running process of the Intents extension that serves `intentClass`, started when needed.
    foundation::Process& intentsExtension(const std::string& intentClass);
    // WidgetError when the gallery's `item` is not offered in `family`.
    void checkFamilyOffered(Family family, const GalleryItem& item);
    void applyChange(intents::Intent& intent, Family family, const Change& change);
    void log(const std::string& text);

    Device& device_;
    foundation::SharedFile file_;
    std::optional<std::vector<Widget>> widgets_;
    // Each widget's entry as the file holds it, in step with widgets_ as far as it goes: placing one more
    // widget writes the others' entries as they are, so a long list costs no more to add to than a short one.
    std::vector<std::string> entries_;
    bool writable_ = true;  // false when the list must not be written over: unreadable, or damaged and stuck
    std::set<int> reportedDamaged_;
};

}  // namespace device

// The widget host as the home and lock screens: the gallery, a widget's timeline and content, drawing it,
// taps on it, and controls.
#include "device/WidgetHost.h"

#include "device/Device.h"
#include "device/ExtensionInfo.h"

#include "widgets/AssetCatalog.h"
#include "widgets/Environment.h"
#include "widgets/Widget.h"
#include "widgets/WidgetCanvas.h"

#include "foundation/Bundle.h"

#include <algorithm>
#include <cmath>

namespace device {
namespace {

// The running bundle's intent-configured widget of that kind.
std::optional<widgets::IntentConfiguration> intentConfiguration(const widgets::WidgetBundle& bundle, const std::string& kind) {
    // Returns a copy of the first intent configuration of that kind; content and placeholder pass
    // a kind the gallery found in this same bundle and use the result without checking it.
    for (const auto& widget : bundle.body()) {
        auto body = widget->body();
        if (auto* c = std::get_if<widgets::IntentConfiguration>(&body); c && c->kind() == kind) return *c;
    }
    return std::nullopt;
}

// `preview` is true only for the gallery's placeholder, false for a placed widget.
widgets::TimelineProviderContext contextFor(WidgetHost::Family family, bool preview) {
    return {family, widgets::familySize(family), preview};
}

// The entry shown now: the last whose date has come, else the first.
const widgets::AnyEntry& currentEntry(const widgets::AnyTimeline& timeline, foundation::Nanos now) {
    // The timeline must hold at least one entry; content checks this first. Example: entries dated
    // 10, 20, 30 with now 25 show the one dated 20; with now 5, none has come, so the first is
    // shown.
    const widgets::AnyEntry* shown = &timeline.entries.front();
    for (const auto& entry : timeline.entries)
        if (entry.date <= now) shown = &entry;
    return *shown;
}

// Width then height in pixels, as "300×150".
std::string pixels(const widgets::Bitmap& b) { return std::to_string(b.width()) + "×" + std::to_string(b.height()); }

void checkScale(double scale) {
    // Written as a negated range test so NaN fails too: 0 is refused, 10 is accepted.
    if (!(scale > 0 && scale <= 10)) throw WidgetError("the scale must be above 0 and at most 10");
}

}  // namespace

// A deliverable whose property list is missing or damaged has an empty point and is never listed.
std::vector<std::string> WidgetHost::widgetExtensions() const {
    std::vector<std::string> names;
    for (const auto& name : device_.deliverableNames())
        if (device_.extensionInfo(name).point == widgets::kExtensionPoint) names.push_back(name);
    return names;
}

std::vector<WidgetHost::GalleryItem> WidgetHost::gallery() {
    // The system check comes first; after it, every widget extension that does not run is
    // launched, so building the gallery starts processes.
    if (device_.profile().osMajor() < 14) throw WidgetError("widgets need system 14 or later");
    std::vector<GalleryItem> items;
    for (const auto& name : widgetExtensions()) {
        auto* process = device_.running(name);
        if (!process) process = &device_.launch(name);
        // The bundle is read with the extension current; a process that registered none is refused
        // with the extension's name.
        device_.in(*process, [&] {
            auto bundle = widgets::runningBundle();
            if (!bundle) throw WidgetError("the widget extension " + name + " did not start");
            for (const auto& widget : bundle->body()) {
                auto body = widget->body();
                GalleryItem item;
                item.extension = name;
                // A body that is not an intent configuration is taken to be a static control; any
                // other kind makes std::get throw.
                if (const auto* c = std::get_if<widgets::IntentConfiguration>(&body)) {
                    item.kind = c->kind();
                    item.displayName = c->displayName();
                    item.description = c->descriptionText();
                    item.intentClass = c->intentClass();
                    item.families = c->families();
                } else {
                    const auto& control = std::get<widgets::StaticControlConfiguration>(body);
                    // Display name and description are looked up in the extension's main bundle,
                    // empty when the key is not there.
                    const auto& strings = process->mainBundle();
                    item.type = GalleryItem::Type::control;
                    item.kind = control.kind();
                    if (control.displayNameResource())
                        item.displayName = strings.localizedString(control.displayNameResource()->key, "");
                    if (control.descriptionResource())
                        item.description = strings.localizedString(control.descriptionResource()->key, "");
                    item.title = control.content().label.title;
                    item.imageName = control.content().label.imageName;
                    // The intent is the registered type of the control's action in the extension's
                    // registry; it stays empty without an action or a registered type, which
                    // tapControl refuses.
                    const auto* registry = device_.appIntents(name);
                    const auto* type =
                        registry && control.content().action ? registry->typeOf(*control.content().action) : nullptr;
                    item.intent = type ? type->name : std::string();
                }
                items.push_back(std::move(item));
            }
        });
    }
    return items;
}

WidgetHost::GalleryItem WidgetHost::offered(const std::string& kind) {
    // The gallery is rebuilt on each call; the first widget of that kind in gallery order wins.
    for (auto& item : gallery())
        if (item.type == GalleryItem::Type::widget && item.kind == kind) return item;
    throw WidgetError("no widget extension offers the widget " + kind + " on system " + device_.profile().osVersion);
}

std::string WidgetHost::widgetExtension(const std::string& kind) { return offered(kind).extension; }

std::string WidgetHost::containingApp(const std::string& extension) const {
    // The app is found by bundle identifier: an extension "a.b.widgets" belongs to the app "a.b"
    // because it starts with "a.b."; the dot keeps "a.bc.widgets" out, and an app with no
    // identifier never matches.
    const auto id = device_.extensionInfo(extension).bundleIdentifier;
    for (const auto& name : device_.deliverableNames()) {
        const auto appId = device_.extensionInfo(name).bundleIdentifier;
        if (name != extension && !appId.empty() && id.starts_with(appId + ".")) return name;
    }
    throw WidgetError("no installed app contains " + extension);
}

void WidgetHost::checkAppearance(widgets::Appearance appearance) const {
    // Light and dark need no check; only tinted depends on the system.
    if (appearance == widgets::Appearance::tinted && !device_.profile().osAtLeast(18))
        throw WidgetError("the tinted appearance needs system 18 or later");
}

WidgetHost::Content WidgetHost::content(int number, widgets::Appearance appearance) {
    checkAppearance(appearance);
    const Widget stored = widget(number);
    // offered builds the gallery, which launches the extension, so the lookup below finds a
    // running process.
    const std::string extension = widgetExtension(stored.kind.kind);
    auto& process = *device_.running(extension);
    // The configured intent value is taken before the process is made current.
    auto intent = configuration(number, process);
    return device_.in(process, [&] {
        auto configuration = intentConfiguration(*widgets::runningBundle(), stored.kind.kind);
        auto timeline = configuration->timeline(intent, contextFor(stored.family, false));
        // A timeline that fails refuses with the widget's number and the provider's reason.
        if (!timeline) throw WidgetError("widget " + std::to_string(number) + ": " + timeline.error().what);
        const widgets::EnvironmentValues environment{stored.family, widgets::colorScheme(appearance)};
        // The environment (family, colour scheme) holds while the view is built, so the content
        // sees the family and appearance asked for.
        const widgets::EnvironmentScope scope(environment);
        // Entry count 0 marks the placeholder; the count otherwise tells how many entries the
        // timeline held.
        if (timeline->entries.empty()) {
            // Nothing to show yet: the system shows the placeholder.
            auto entry = configuration->placeholder(contextFor(stored.family, false));
            return Content{extension,
                           stored.family,
                           appearance,
                           0,
                           timeline->policy,
                           entry.date,
                           configuration->content(entry),
                           widgets::Redaction::placeholder};
        }
        // The entry is chosen by the device's clock at the moment of the call, so later calls can
        // show a later entry.
        const auto& entry = currentEntry(*timeline, device_.clock().now());
        return Content{extension,
                       stored.family,
                       appearance,
                       timeline->entries.size(),
                       timeline->policy,
                       entry.date,
                       configuration->content(entry)};
    });
}

WidgetHost::Content WidgetHost::placeholder(Family family, widgets::Appearance appearance) {
    checkAppearance(appearance);
    GalleryItem item;
    // The first widget the gallery lists stands in for all, whatever its kind; a gallery of
    // controls only is refused.
    for (auto& i : gallery())
        if (i.type == GalleryItem::Type::widget) {
            item = std::move(i);
            break;
        }
    if (item.kind.empty()) throw WidgetError("no widget extension offers a widget on system " + device_.profile().osVersion);
    checkFamilyOffered(family, item);
    return device_.in(*device_.running(item.extension), [&] {
        auto configuration = intentConfiguration(*widgets::runningBundle(), item.kind);
        const widgets::EnvironmentValues environment{family, widgets::colorScheme(appearance)};
        const widgets::EnvironmentScope scope(environment);
        // Unlike content, no timeline is asked for: the placeholder alone is shown, marked as one
        // entry that reloads at its end.
        auto entry = configuration->placeholder(contextFor(family, true));
        return Content{item.extension,
                       family,
                       appearance,
                       1,
                       widgets::TimelineReloadPolicy::atEnd(),
                       entry.date,
                       configuration->content(entry),
                       widgets::Redaction::placeholder};
    });
}

void WidgetHost::draw(const Content& content, double scale, const std::filesystem::path& file, const std::string& name) {
    checkScale(scale);
    // Layout and drawing read the extension's asset catalog with its process current, so content
    // from an extension that has since been quit or ended cannot be drawn.
    auto* process = device_.running(content.extension);
    if (!process) throw WidgetError("the widget extension " + content.extension + " that built the content no longer runs");
    device_.in(*process, [&] {
        const auto& catalog = widgets::AssetCatalog::main();
        const auto laidOut = widgets::layOutWidget(content.view, content.family, catalog);
        const auto bitmap = widgets::drawWidget(laidOut, content.appearance, scale, catalog, content.redaction);
        if (auto written = bitmap.writePNG(file); !written)
            throw WidgetError("cannot write " + file.string() + ": " + written.error().what);
        std::string look = widgets::appearanceName(content.appearance);
        // The trace names the family and the appearance, adds "vibrant" when that family and
        // appearance draw in the vibrant mode, and "redacted" for any redaction, then the scale,
        // the pixel size and the file.
        if (widgets::renderingMode(content.family, content.appearance) == widgets::WidgetRenderingMode::vibrant)
            look += " vibrant";
        if (content.redaction != widgets::Redaction::none) look += " redacted";
        device_.trace().emit("widget", name + " drawn " + widgets::familyName(content.family) + " " + look + " at scale " +
                                           widgets::formatNumber(scale) + ", " + pixels(bitmap) + " pixels, into " +
                                           file.string());
    });
}

void WidgetHost::render(int number, widgets::Appearance appearance, double scale, const std::filesystem::path& file) {
    checkScale(scale);  // before the content is built for nothing
    draw(content(number, appearance), scale, file, std::to_string(number));
}

void WidgetHost::tap(int number, Tap where) {
    // The content is built in the light appearance; only its layout is used here, to find the
    // links.
    const auto shown = content(number, widgets::Appearance::light);
    std::optional<foundation::URL> url;
    std::string place = where ? "button " + std::to_string(*where) : "outside";
    device_.in(*device_.running(shown.extension), [&] {
        const auto laidOut = widgets::layOutWidget(shown.view, shown.family, widgets::AssetCatalog::main());
        // With no button named, the widget's own link is taken, which may be none.
        if (!where) {
            url = laidOut.widgetURL;
            return;
        }
        const auto count = static_cast<int>(laidOut.links.size());
        if (count == 0)
            throw WidgetError("widget " + std::to_string(number) + " draws no buttons: a tap anywhere on it opens its link");
        // Buttons are numbered from 1 in the order the layout lists its links; a number outside 1
        // to the count is refused.
        if (*where < 1 || *where > count)
            throw WidgetError("widget " + std::to_string(number) + " draws " + std::to_string(count) + " button" +
                              (count == 1 ? "" : "s") + ", so there is no button " + std::to_string(*where));
        // The finger lands on the button's centre: whatever link is frontmost there takes it.
        const auto& button = laidOut.links[static_cast<std::size_t>(*where - 1)];
        const auto* hit = widgets::linkAt(laidOut, {button.frame.midX(), button.frame.midY()});
        // A link drawn over the button's centre takes the tap; when the hit test finds none, the
        // button's own link is used.
        url = hit ? hit->url : button.url;
    });
    // The containing app is found before the trace or any opening, so a widget with no installed
    // app refuses before anything happens.
    const std::string app = containingApp(shown.extension);
    device_.trace().emit("widget",
                         std::to_string(number) + " tapped " + place + ": " + (url ? url->absoluteString() : "opens " + app));
    // A link goes through the system's routing; with none, the containing app is brought back if
    // it runs, else launched.
    if (url) {
        device_.openLink(*url);
    } else if (device_.running(app)) {
        device_.foreground(app);
    } else {
        device_.launch(app);
    }
}

void WidgetHost::tapControl() {
    for (const auto& item : gallery()) {
        // Only the first control in gallery order is tapped; the rest are never reached.
        if (item.type != GalleryItem::Type::control) continue;
        if (item.intent.empty())
            throw WidgetError("the control " + item.kind + " runs an app intent " + item.extension + " does not declare");
        const std::string app = containingApp(item.extension);
        device_.trace().emit("control", item.kind + " tapped");
        // The intent runs in the containing app, not in the extension that offers the control; a
        // refusal becomes a WidgetError with the same reason.
        if (auto ran = device_.runIntent({.app = app, .intent = item.intent, .parameters = {}, .runIn = app}); !ran)
            throw WidgetError(ran.error().what);
        return;
    }
    // Reached when the gallery lists no control at all.
    throw WidgetError("no control is offered on system " + device_.profile().osVersion);
}

}  // namespace device

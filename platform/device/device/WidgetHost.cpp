#include "device/WidgetHost.h"

#include "device/Device.h"
#include "device/ExtensionInfo.h"

#include "intents/Archive.h"
#include "intents/Editing.h"
#include "intents/Extension.h"

#include "foundation/Bundle.h"
#include "foundation/FileAside.h"
#include "foundation/PropertyList.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

namespace device {
namespace {

// "a systemSmall", "an accessoryCircular".
std::string withArticle(const std::string& noun) {
    const bool vowel = !noun.empty() && std::string_view("aeiouAEIOU").find(noun.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + noun;
}

std::optional<std::int64_t> parseInteger(const std::string& text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<bool> parseBoolean(const std::string& text) {
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    return std::nullopt;
}

// Identifiers separated by commas; nothing when one of them is empty.
std::optional<std::vector<std::string>> parseIdentifiers(const std::string& text) {
    std::vector<std::string> ids;
    if (text.empty()) return ids;
    for (std::size_t start = 0;;) {
        auto comma = text.find(',', start);
        ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (ids.back().empty()) return std::nullopt;
        if (comma == std::string::npos) return ids;
        start = comma + 1;
    }
}

std::optional<std::string> textAt(const foundation::Dictionary& d, const std::string& key) {
    const auto* v = foundation::find(d, key);
    return v && v->asString() ? std::optional<std::string>(*v->asString()) : std::nullopt;
}

// Whether the bundle is an Intents extension that serves `intentClass`.
bool servesIntent(const ExtensionInfo& info, const std::string& intentClass) {
    if (info.point != intents::kExtensionPoint) return false;
    const auto* supported = foundation::find(info.attributes, "IntentsSupported");
    if (!supported || !supported->asArray()) return false;
    const auto& names = *supported->asArray();
    return std::find(names.begin(), names.end(), foundation::Value(intentClass)) != names.end();
}

// Widgets of the stored list; nothing when the list is not one this host wrote. A configuration that is not
// an archive's bytes reads as an empty archive, which later reads as damaged for that widget alone.
std::optional<std::vector<WidgetHost::Widget>> readWidgets(const foundation::Value& stored) {
    const auto* top = stored.asDictionary();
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
        WidgetHost::Widget widget{static_cast<int>(widgets.size()) + 1, *known, {*kind, *intentClass}, {}};
        if (const auto* data = foundation::find(*keys, "configuration"))
            if (const auto* bytes = std::get_if<foundation::Data>(&data->storage())) widget.configuration = *bytes;
        widgets.push_back(std::move(widget));
    }
    return widgets;
}

}  // namespace

WidgetHost::WidgetHost(Device& device) : device_(device), file_(device.storage() / "System" / "Widgets.plist") {}

void WidgetHost::log(const std::string& text) { device_.trace().emit("log", "WidgetHost: " + text); }

void WidgetHost::load() {
    if (widgets_) return;
    widgets_.emplace();
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    auto stored = foundation::readPropertyList(file_);
    if (auto widgets = stored ? readWidgets(*stored) : std::nullopt) {
        *widgets_ = std::move(*widgets);
        return;
    }
    // Kept aside rather than overwritten by the next placing, so that nothing is lost silently.
    if (auto aside = foundation::keepAside(file_)) {
        log("damaged widget list " + file_.string() + " kept aside as " + aside->string() + "; no widgets are placed");
    } else {
        writable_ = false;
        log("damaged widget list " + file_.string() + " could not be kept aside (" + aside.error().message() +
            "); no widgets are placed, and changes will not be saved");
    }
}

void WidgetHost::save() {
    if (!writable_) return;
    foundation::Array list;
    for (const auto& w : *widgets_) {
        foundation::Dictionary entry;
        entry["family"] = widgets::familyName(w.family);
        entry["kind"] = w.kind.kind;
        entry["intent"] = w.kind.intentClass;
        entry["configuration"] = w.configuration;
        list.emplace_back(std::move(entry));
    }
    foundation::Dictionary top;
    top["widgets"] = std::move(list);
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (!foundation::writePropertyList(file_, top, foundation::PlistFormat::xml))
        log("the widget list could not be written to " + file_.string());
}

const std::vector<WidgetHost::Widget>& WidgetHost::widgets() {
    load();
    return *widgets_;
}

const WidgetHost::Widget& WidgetHost::widget(int number) {
    const auto& all = widgets();
    if (number < 1 || number > static_cast<int>(all.size()))
        throw WidgetError("no widget " + std::to_string(number) + " is placed (there are " + std::to_string(all.size()) + ")");
    return all[static_cast<std::size_t>(number - 1)];
}

void WidgetHost::checkFamilyOffered(Family family, const GalleryItem& item) {
    if (std::find(item.families.begin(), item.families.end(), family) != item.families.end()) return;
    std::string families;
    for (auto f : item.families) families += (families.empty() ? "" : ", ") + widgets::familyName(f);
    throw WidgetError(item.kind + " is not offered as " + widgets::familyName(family) + " on system " +
                      device_.profile().osVersion + " (it offers " + families + ")");
}

foundation::Process& WidgetHost::intentsExtension(const std::string& intentClass) {
    for (const auto& name : device_.deliverableNames()) {
        if (!servesIntent(device_.extensionInfo(name), intentClass)) continue;
        auto* process = device_.running(name);
        if (!process) process = &device_.launch(name);
        if (!device_.in(*process, [] { return intents::principalObject(); }))
            throw WidgetError("the Intents extension " + name + " did not start");
        return *process;
    }
    throw WidgetError("no Intents extension handles " + intentClass);
}

int WidgetHost::add(Family family, const Kind& kind) {
    checkFamilyOffered(family, offered(kind.kind));
    load();
    auto& process = intentsExtension(kind.intentClass);
    Widget widget{static_cast<int>(widgets_->size()) + 1, family, kind, {}};
    std::string text = device_.in(process, [&] {
        auto intent = intents::newIntentForEditing(kind.intentClass);
        if (!intent) throw WidgetError("the Intents extension knows no " + kind.intentClass);
        widget.configuration = intents::archivedData(*intent);
        return intents::describeParameters(*intent);
    });
    widgets_->push_back(std::move(widget));
    save();
    device_.trace().emit("widget", std::to_string(widgets_->size()) + " placed " + widgets::familyName(family) + ": " + text);
    return static_cast<int>(widgets_->size());
}

std::shared_ptr<intents::ObjectCollection> WidgetHost::options(const std::string& intentClass, const std::string& parameter) {
    auto& process = intentsExtension(intentClass);
    return device_.in(process, [&] {
        auto intent = intents::makeIntent(intentClass);
        if (!intent) throw WidgetError("the Intents extension knows no " + intentClass);
        auto answer = intents::requestOptions(*intent, parameter);
        if (answer.error) throw WidgetError(answer.error->localizedDescription);
        return answer.collection;
    });
}

void WidgetHost::set(int number, const std::vector<Change>& changes) {
    const auto& stored = widget(number);
    const Family family = stored.family;
    auto& process = intentsExtension(stored.kind.intentClass);
    foundation::Data archived;
    std::string text = device_.in(process, [&] {
        auto intent = configuration(number, process);
        for (const auto& change : changes) applyChange(*intent, family, change);
        archived = intents::archivedData(*intent);
        return intents::describeParameters(*intent);
    });
    (*widgets_)[static_cast<std::size_t>(number - 1)].configuration = std::move(archived);
    save();
    device_.trace().emit("widget", std::to_string(number) + " set: " + text);
}

void WidgetHost::applyChange(intents::Intent& intent, Family family, const Change& change) {
    using Type = intents::ParameterDescription::Type;
    const auto& [name, text] = change;
    const auto& description = intent.intentDescription();
    const auto* parameter = description.parameter(name);
    if (!parameter) throw WidgetError(description.intentClass + " has no parameter '" + name + "'");
    switch (parameter->type) {
        case Type::enumeration: {
            auto raw = parseInteger(text);
            if (!raw || *raw < parameter->minimum || *raw > parameter->maximum)
                throw WidgetError(name + " takes " + std::to_string(parameter->minimum) + " to " +
                                  std::to_string(parameter->maximum) + ", not '" + text + "'");
            intent.setParameterValue(name, *raw);
            return;
        }
        case Type::boolean: {
            auto on = parseBoolean(text);
            if (!on) throw WidgetError(name + " takes 0 or 1, not '" + text + "'");
            intent.setParameterValue(name, std::make_shared<const foundation::Value>(*on));
            return;
        }
        case Type::objects: {
            auto ids = parseIdentifiers(text);
            if (!ids) throw WidgetError(name + " takes identifiers separated by commas, not '" + text + "'");
            auto cap = parameter->maximumCountPerFamily.find(widgets::familyName(family));
            if (cap != parameter->maximumCountPerFamily.end() && static_cast<int>(ids->size()) > cap->second)
                throw WidgetError(withArticle(widgets::familyName(family)) + " widget holds at most " + std::to_string(cap->second) +
                                  " of " + name + ", not " + std::to_string(ids->size()));
            auto answer = intents::requestOptions(intent, name);
            if (answer.error) throw WidgetError(answer.error->localizedDescription);
            auto offered = answer.collection->allItems();
            intents::ObjectList chosen;
            for (const auto& id : *ids) {
                auto it = std::find_if(offered.begin(), offered.end(), [&](const auto& o) { return o && o->identifier() == id; });
                // A value not offered (one of an older table, say) is kept all the same, named by its identifier.
                auto object = it != offered.end() ? *it : intents::makeObject(parameter->objectClass, id, id);
                if (!object) throw WidgetError("no " + parameter->objectClass + " can be made for '" + id + "'");
                chosen.push_back(std::move(object));
            }
            intent.setParameterValue(name, std::move(chosen));
            return;
        }
    }
}

std::shared_ptr<intents::Intent> WidgetHost::configuration(int number, foundation::Process& process) {
    const auto& stored = widget(number);
    return device_.in(process, [&]() -> std::shared_ptr<intents::Intent> {
        std::string why;
        auto intent = intents::unarchiveAs<intents::Intent>(stored.configuration, &why);
        if (intent && intent->intentDescription().intentClass != stored.kind.intentClass) {
            why = "it holds a " + intent->intentDescription().intentClass;
            intent = nullptr;
        }
        if (intent) return intent;
        if (reportedDamaged_.insert(number).second)
            log("widget " + std::to_string(number) + ": the stored configuration cannot be read (" + why +
                "); it shows a fresh one");
        auto fresh = intents::makeIntent(stored.kind.intentClass);
        if (!fresh) throw WidgetError("the process knows no " + stored.kind.intentClass);
        return fresh;
    });
}

}  // namespace device

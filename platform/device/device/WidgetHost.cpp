/*
 * Keeps the list of placed widgets in step with a shared file in the device's storage, and edits
 * widget configurations by running code inside the process of the Intents extension that serves
 * each intent class. current() rereads the file whenever another process changed it; it drops the
 * cached encoded entries and stops all writing when the file cannot be read or a damaged copy
 * cannot be set aside. save() re-encodes only the entries from a given index on. add() and set()
 * take the file lock, reread, and append or change one widget before saving. applyChange() turns
 * each textual Change into a typed parameter value, and configuration() unarchives a stored
 * intent, falling back to a fresh one.
 */
#include "device/WidgetHost.h"

#include "device/Device.h"
#include "device/ExtensionInfo.h"
#include "device/WidgetList.h"

#include "intents/Archive.h"
#include "intents/Editing.h"
#include "intents/Extension.h"

#include "foundation/Bundle.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace device {
namespace {

// "a systemSmall", "an accessoryCircular".
std::string withArticle(const std::string& noun) {
    // Only a first letter among the ASCII vowels takes "an": "accessoryCircular" gives "an
    // accessoryCircular", and an empty noun gives "a ".
    const bool vowel = !noun.empty() && std::string_view("aeiouAEIOU").find(noun.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + noun;
}

std::optional<std::int64_t> parseInteger(const std::string& text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects empty text, a partial parse such as "12x" (end stops at 'x') and out-of-range values
    // (ec is result_out_of_range). from_chars takes a leading minus, so "-3" gives -3, but not a
    // plus sign or spaces.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<bool> parseBoolean(const std::string& text) {
    // Only these four exact spellings count, so "TRUE" or " 1" give nothing.
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    return std::nullopt;
}

// Identifiers separated by commas; nothing when one of them is empty.
std::optional<std::vector<std::string>> parseIdentifiers(const std::string& text) {
    std::vector<std::string> ids;
    // Empty text is an empty list, meaning no object, not a failure.
    if (text.empty()) return ids;
    for (std::size_t start = 0;;) {
        auto comma = text.find(',', start);
        // Each piece runs from start to the next comma or to the end. "a,,b" yields an empty
        // second piece and "a," an empty last one, and both give nothing.
        ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (ids.back().empty()) return std::nullopt;
        if (comma == std::string::npos) return ids;
        start = comma + 1;
    }
}

// Whether the bundle is an Intents extension that serves `intentClass`.
bool servesIntent(const ExtensionInfo& info, const std::string& intentClass) {
    // An extension at another point, or one without an IntentsSupported array, never matches. The
    // class must appear in that array as a string Value.
    if (info.point != intents::kExtensionPoint) return false;
    const auto* supported = foundation::find(info.attributes, "IntentsSupported");
    if (!supported || !supported->asArray()) return false;
    const auto& names = *supported->asArray();
    return std::find(names.begin(), names.end(), foundation::Value(intentClass)) != names.end();
}

}  // namespace

WidgetHost::WidgetHost(Device& device) : device_(device), file_(device.storage() / "System" / "Widgets.plist") {}

void WidgetHost::log(const std::string& text) { device_.trace().emit("log", "WidgetHost: " + text); }

std::vector<WidgetHost::Widget>& WidgetHost::current() {
    // The cached list is reused until SharedFile reports a change; the first call always reads
    // because widgets_ starts empty.
    if (widgets_ && !file_.changed()) return *widgets_;
    std::vector<Widget> read;
    // The callback reports whether the bytes decoded. On failure `read` stays empty, so a damaged
    // file yields no widgets.
    auto reading = file_.read([&](std::string_view bytes) {
        auto widgets = WidgetList::decode(bytes);
        if (widgets) read = std::move(*widgets);
        return widgets.has_value();
    });
    widgets_ = std::move(read);
    // Cached entries were encoded from the previous list, so they are dropped and the next save
    // encodes every widget again.
    entries_.clear();
    const std::string path = file_.path().string();
    if (!reading) {
        // With writable_ false, save() returns at once, so the unreadable file is never written
        // over.
        writable_ = false;
        log("the widget list " + path + " " + reading.error().what + "; no widgets are placed, and changes will not be saved");
        return *widgets_;
    }
    if (!reading->damaged) return *widgets_;
    const std::string subject =
        reading->problem.empty() ? "damaged widget list " + path : "the widget list " + path + " " + reading->problem + ";";
    // When the damaged file was set aside, writable_ is left as it is, so the next save writes a
    // new list in its place.
    if (reading->aside) {
        log(subject + " kept aside as " + reading->aside->string() + "; no widgets are placed");
    } else {
        writable_ = false;
        log(subject + " could not be kept aside (" + reading->aside.error().what +
            "); no widgets are placed, and changes will not be saved");
    }
    return *widgets_;
}

// Entries before `changed` are reused as they stand; the changed one and every later widget are
// encoded again. With five cached entries and changed = 2, entries 0 and 1 stay, and widgets 3 to
// 5 are re-encoded.
void WidgetHost::save(std::size_t changed) {
    if (!writable_) return;
    // This only shrinks the cache: when `changed` is at or past its end, nothing is dropped.
    if (changed < entries_.size()) entries_.resize(changed);
    while (entries_.size() < widgets_->size()) entries_.push_back(WidgetList::entry((*widgets_)[entries_.size()]));
    // A failed write is only logged; the in-memory list keeps the change.
    if (!file_.write(WidgetList::encode(entries_))) log("the widget list could not be written to " + file_.path().string());
}

const std::vector<WidgetHost::Widget>& WidgetHost::widgets() { return current(); }

const WidgetHost::Widget& WidgetHost::widget(int number) {
    const auto& all = widgets();
    // Numbers are 1-based, so 0 or any number past the count throws, and the message includes the
    // count.
    if (number < 1 || number > static_cast<int>(all.size()))
        throw WidgetError("no widget " + std::to_string(number) + " is placed (there are " + std::to_string(all.size()) + ")");
    return all[static_cast<std::size_t>(number - 1)];
}

void WidgetHost::checkFamilyOffered(Family family, const GalleryItem& item) {
    if (std::find(item.families.begin(), item.families.end(), family) != item.families.end()) return;
    std::string families;
    // Joins the offered family names with ", " for the error message.
    for (auto f : item.families) families += (families.empty() ? "" : ", ") + widgets::familyName(f);
    throw WidgetError(item.kind + " is not offered as " + widgets::familyName(family) + " on system " +
                      device_.profile().osVersion + " (it offers " + families + ")");
}

foundation::Process& WidgetHost::intentsExtension(const std::string& intentClass) {
    // Takes the first deliverable, in the device's order, that serves the class. It reuses that
    // extension's running process or launches one, and fails unless the principal object can be
    // had inside it.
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
    // The family is checked against the gallery before any extension starts; offered() throws when
    // no extension offers the kind.
    checkFamilyOffered(family, offered(kind.kind));
    current();
    auto& process = intentsExtension(kind.intentClass);
    Widget widget{0, family, kind, {}};
    // The intent is built, archived and described inside the extension's process. A WidgetError
    // thrown there leaves the list and the file untouched.
    std::string text = device_.in(process, [&] {
        auto intent = intents::newIntentForEditing(kind.intentClass);
        if (!intent) throw WidgetError("the Intents extension knows no " + kind.intentClass);
        widget.configuration = intents::archivedData(*intent);
        return intents::describeParameters(*intent);
    });
    {
        // After the widgets another process placed meanwhile.
        auto lock = file_.lock();
        // Rereading under the lock numbers the widget after any placed meanwhile: with three
        // widgets in the file, it becomes number 4 and save(3) keeps the first three entries when
        // they are still cached.
        auto& list = current();
        widget.number = static_cast<int>(list.size()) + 1;
        list.push_back(widget);
        save(list.size() - 1);
    }
    // Traced after the lock is released.
    device_.trace().emit("widget", std::to_string(widget.number) + " placed " + widgets::familyName(family) + ": " + text);
    return widget.number;
}

std::shared_ptr<intents::ObjectCollection> WidgetHost::options(const std::string& intentClass, const std::string& parameter) {
    auto& process = intentsExtension(intentClass);
    // A fresh intent from makeIntent is asked for the options, not a stored configuration; an
    // error answer becomes a WidgetError.
    return device_.in(process, [&] {
        auto intent = intents::makeIntent(intentClass);
        if (!intent) throw WidgetError("the Intents extension knows no " + intentClass);
        auto answer = intents::requestOptions(*intent, parameter);
        if (answer.error) throw WidgetError(answer.error->localizedDescription);
        return answer.collection;
    });
}

void WidgetHost::set(int number, const std::vector<Change>& changes) {
    // The change is made on the widget as the file holds it now, and only that widget is written anew.
    auto lock = file_.lock();
    // Throws for an unknown number before any extension is started.
    const auto& stored = widget(number);
    // The family is copied because configuration() goes through current() again, which may replace
    // the vector that `stored` refers to.
    const Family family = stored.family;
    auto& process = intentsExtension(stored.kind.intentClass);
    foundation::Data archived;
    std::string text = device_.in(process, [&] {
        auto intent = configuration(number, process);
        // Changes apply in order, so a later change to the same parameter wins. The first refused
        // change throws before `archived` is set, so nothing is stored.
        for (const auto& change : changes) applyChange(*intent, family, change);
        archived = intents::archivedData(*intent);
        return intents::describeParameters(*intent);
    });
    (*widgets_)[static_cast<std::size_t>(number - 1)].configuration = std::move(archived);
    // Only this widget's entry and those after it are encoded again.
    save(static_cast<std::size_t>(number - 1));
    device_.trace().emit("widget", std::to_string(number) + " set: " + text);
}

void WidgetHost::applyChange(intents::Intent& intent, Family family, const Change& change) {
    using Type = intents::ParameterDescription::Type;
    const auto& [name, text] = change;
    const auto& description = intent.intentDescription();
    const auto* parameter = description.parameter(name);
    // Parameters are looked up by name in the intent's own description.
    if (!parameter) throw WidgetError(description.intentClass + " has no parameter '" + name + "'");
    switch (parameter->type) {
        case Type::enumeration: {
            auto raw = parseInteger(text);
            // The range is inclusive. With minimum 0 and maximum 3, "2" sets 2, while "4" or "x"
            // throws.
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
            // A family without a cap puts no limit on the count. With a cap of 2, "a,b,c" throws
            // "a systemSmall widget holds at most 2 of …, not 3".
            auto cap = parameter->maximumCount(widgets::familyName(family));
            if (cap && static_cast<int>(ids->size()) > *cap)
                throw WidgetError(withArticle(widgets::familyName(family)) + " widget holds at most " + std::to_string(*cap) +
                                  " of " + name + ", not " + std::to_string(ids->size()));
            // The options are asked of the intent as changed so far, so earlier changes in the
            // same call can shape them.
            auto answer = intents::requestOptions(intent, name);
            if (answer.error) throw WidgetError(answer.error->localizedDescription);
            auto offered = answer.collection->allItems();
            intents::ObjectList chosen;
            for (const auto& id : *ids) {
                // Takes the first non-null offered object whose identifier matches.
                auto it = std::find_if(offered.begin(), offered.end(), [&](const auto& o) { return o && o->identifier() == id; });
                // A value not offered (one of an older table, say) is kept all the same, named by its identifier.
                auto object = it != offered.end() ? *it : intents::makeObject(parameter->objectClass, id, id);
                if (!object) throw WidgetError("no " + parameter->objectClass + " can be made for '" + id + "'");
                chosen.push_back(std::move(object));
            }
            // Empty text gives an empty list, which clears the parameter.
            intent.setParameterValue(name, std::move(chosen));
            return;
        }
    }
}

std::shared_ptr<intents::Intent> WidgetHost::configuration(int number, foundation::Process& process) {
    const auto& stored = widget(number);
    return device_.in(process, [&]() -> std::shared_ptr<intents::Intent> {
        auto intent = intents::unarchiveAs<intents::Intent>(stored.configuration);
        // An archive holding another intent class is treated like one that cannot be read.
        if (intent && (*intent)->intentDescription().intentClass != stored.kind.intentClass)
            intent = foundation::fail("it holds a " + (*intent)->intentDescription().intentClass);
        if (intent) {
            // The decoded intent is held to the caps of the widget's family, by family name,
            // before it is returned.
            intents::keepWithinFamilyCaps(**intent, widgets::familyName(stored.family));
            return *intent;
        }
        // insert reports true only the first time for a number, so each widget's unreadable
        // archive is logged once per host. The fresh intent is not stored.
        if (reportedDamaged_.insert(number).second)
            log("widget " + std::to_string(number) + ": the stored configuration cannot be read (" + intent.error().what +
                "); it shows a fresh one");
        auto fresh = intents::makeIntent(stored.kind.intentClass);
        if (!fresh) throw WidgetError("the process knows no " + stored.kind.intentClass);
        return fresh;
    });
}

}  // namespace device

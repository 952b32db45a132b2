// The Settings app's page of an app: its Settings.bundle read as the phone reads it.
#include "device/Device.h"

#include "foundation/Bundle.h"
#include "foundation/PropertyList.h"

#include <map>

namespace device {

namespace {

// The words the page's lines name its rows by.
const std::map<std::string, std::string, std::less<>> kRowKinds = {
    {"PSGroupSpecifier", "group"},       {"PSMultiValueSpecifier", "choice"}, {"PSToggleSwitchSpecifier", "switch"},
    {"PSTextFieldSpecifier", "text"},    {"PSTitleValueSpecifier", "title"},  {"PSSliderSpecifier", "slider"},
    {"PSRadioGroupSpecifier", "choice"}, {"PSChildPaneSpecifier", "pane"},
};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// How a row shows its value: a switch on or off, a choice by the title of the value, anything else as it is.
std::string shown(const std::string& kind, const foundation::Dictionary& item, const foundation::Value& value,
                  const std::function<std::string(const std::string&)>& translated) {
    if (kind == "switch") return value.boolValue().value_or(false) ? "on" : "off";
    if (kind == "choice") {
        const auto* values = foundation::find(item, "Values");
        const auto* titles = foundation::find(item, "Titles");
        if (values && values->asArray() && titles && titles->asArray()) {
            const auto& v = *values->asArray();
            const auto& t = *titles->asArray();
            for (std::size_t i = 0; i < v.size() && i < t.size(); ++i)
                if (v[i] == value && t[i].asString()) return quoted(translated(*t[i].asString()));
        }
    }
    return quoted(value.description());
}

}  // namespace

std::vector<std::string> Device::settingsPage(const std::string& name) {
    std::vector<std::string> lines;
    const Deliverable* d = deliverable(name);
    if (!d) return lines;
    const auto folder = d->bundle / "Settings.bundle";
    const auto root = foundation::readPropertyList(folder / "Root.plist");
    const auto* page = root ? root->asDictionary() : nullptr;
    const auto* items = page ? foundation::find(*page, "PreferenceSpecifiers") : nullptr;
    if (!items || !items->asArray()) return lines;

    // Texts come from the table the page names ("Root" by default) in the device's language; a text
    // the table lacks shows as the page holds it.
    const foundation::Bundle texts(folder, profile_.language, foundation::Dictionary{});
    std::string table = foundation::stringAt(*page, "StringsTable");
    if (table.empty()) table = "Root";
    auto translated = [&](const std::string& text) { return text.empty() ? text : texts.localizedString(text, text, table); };

    const foundation::Dictionary stored = storedSettings(name);
    std::string footer;  // a group's footer shows below its items
    auto endGroup = [&] {
        if (!footer.empty()) lines.push_back("footer " + quoted(translated(footer)));
        footer.clear();
    };
    for (const auto& entry : *items->asArray()) {
        const auto* item = entry.asDictionary();
        if (!item) continue;
        const std::string type = foundation::stringAt(*item, "Type");
        const auto kind = kRowKinds.find(type);
        const std::string word = kind == kRowKinds.end() ? type : kind->second;
        if (word == "group") endGroup();
        std::string line = word + " " + quoted(translated(foundation::stringAt(*item, "Title")));
        if (const std::string key = foundation::stringAt(*item, "Key"); !key.empty()) {
            const auto* value = foundation::find(stored, key);
            if (!value) value = foundation::find(*item, "DefaultValue");
            if (value) line += " = " + shown(word, *item, *value, translated);
        }
        lines.push_back(line);
        if (word == "group") footer = foundation::stringAt(*item, "FooterText");
    }
    endGroup();
    return lines;
}

}  // namespace device

/*
 * Checks the app's settings page, found as the resource Settings.bundle, against the keys, kinds,
 * values and defaults listed in kItems. SetUp locates the page and reads Root.plist into page,
 * then sorts its PreferenceSpecifiers into all items and the keyed ones. The tests compare keyed
 * items with kItems, and gather every shown text to check its translation in each language.
 */
#include "BundleResources.h"

#include <gtest/gtest.h>

#include <map>

using namespace resources_test;
using foundation::Dictionary;

namespace {

// Every keyed item of the settings page, with the values the code acts on (empty for switches).
struct Item {
    // The specifier type the item must have, e.g. PSMultiValueSpecifier.
    std::string type;
    // The exact values a choice must offer; empty for switches, whose default need only be a
    // boolean.
    std::vector<std::string> values;
};

const std::map<std::string, Item> kItems = {
    {"startup_mode",
     {"PSMultiValueSpecifier",
      {"simple", "color", "colorchanging", "graffiti", "stroboscope", "sos", "auto", "simple-led", "stroboscope-led",
       "sos-led"}}},
    {"settings_app_icon",
     {"PSMultiValueSpecifier",
      {"icon.default", "icon.alternative", "icon.black", "icon.white", "icon.ocean", "icon.dark", "icon.pride"}}},
    {"auto_hide_menubar", {"PSToggleSwitchSpecifier", {}}},
    {"double_tap_toggle", {"PSToggleSwitchSpecifier", {}}},
    {"start_with_lights_on", {"PSToggleSwitchSpecifier", {}}},
    {"led_taptolight", {"PSToggleSwitchSpecifier", {}}},
};

std::set<std::string> asSet(const std::vector<std::string>& v) { return {v.begin(), v.end()}; }

class SettingsBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto found = bundle(kApp).pathForResource("Settings", "bundle");
        // A fatal failure here ends SetUp and Google Test then skips the test body, so the members
        // below are never read while unset.
        ASSERT_TRUE(found) << "the app finds its settings page as the resource Settings.bundle";
        settings = *found;
        auto root = foundation::readPropertyList(settings / "Root.plist");
        ASSERT_TRUE(root && root->asDictionary());
        page = *root->asDictionary();
        for (const auto& v : array(page, "PreferenceSpecifiers")) {
            auto item = dictionary(v);
            items.push_back(item);
            // Items without a Key, such as group headers, stay only in items: they carry texts to
            // translate but no setting.
            if (!text(item, "Key").empty()) keyed.push_back(item);
        }
    }
    std::filesystem::path settings;
    Dictionary page;
    std::vector<Dictionary> items, keyed;
};

TEST_F(SettingsBundleTest, holdsExactlyTheSixItemsOnce) {
    std::vector<std::string> found;
    for (const auto& item : keyed) found.push_back(text(item, "Key"));
    // A repeated key raises the count and a missing one changes the set; together they show each
    // of the six appears exactly once.
    EXPECT_EQ(found.size(), kItems.size());
    std::set<std::string> expected;
    for (const auto& [key, item] : kItems) expected.insert(key);
    EXPECT_EQ(asSet(found), expected);
}

TEST_F(SettingsBundleTest, everyItemHasADefaultOfItsKind) {
    for (const auto& item : keyed) {
        auto key = text(item, "Key");
        SCOPED_TRACE(key);
        auto want = kItems.find(key);
        // An unknown key ends the test, since there is no expected kind to compare with.
        ASSERT_NE(want, kItems.end());
        EXPECT_EQ(text(item, "Type"), want->second.type);
        const auto* def = foundation::find(item, "DefaultValue");
        ASSERT_NE(def, nullptr);
        if (want->second.type == "PSToggleSwitchSpecifier") {
            EXPECT_TRUE(std::holds_alternative<bool>(def->storage()));
        } else {
            ASSERT_TRUE(def->asString());
            // A choice's default must be one of the values the code acts on, e.g. "simple" for
            // startup_mode.
            EXPECT_TRUE(asSet(want->second.values).contains(*def->asString())) << *def->asString();
        }
    }
}

TEST_F(SettingsBundleTest, choicesOfferEveryValueTheCodeActsOnWithATitleEach) {
    for (const auto& item : keyed) {
        auto key = text(item, "Key");
        // Switches have no values to offer and are skipped.
        if (kItems.at(key).values.empty()) continue;
        SCOPED_TRACE(key);
        auto values = texts(array(item, "Values"));
        // With the set check below, equal counts rule out a value offered twice in place of
        // another.
        EXPECT_EQ(values.size(), kItems.at(key).values.size()) << "a value is offered twice";
        EXPECT_EQ(asSet(values), asSet(kItems.at(key).values));
        auto titles = texts(array(item, "Titles"));
        // Titles pair with values by position, so the counts must match and no title may be empty.
        EXPECT_EQ(titles.size(), values.size());
        for (const auto& t : titles) EXPECT_FALSE(t.empty());
    }
}

// The Settings app reads the page in the person's language: every text it shows (titles, the choices'
// titles, footers) is translated by the strings table the page names, in each language of the app.
TEST_F(SettingsBundleTest, everyTextOfThePageIsTranslatedInEachLanguage) {
    ASSERT_EQ(text(page, "StringsTable"), "Root");
    std::set<std::string> shown;
    for (const auto& item : items) {
        for (const char* key : {"Title", "FooterText"})
            if (!text(item, key).empty()) shown.insert(text(item, key));
        for (const auto& title : texts(array(item, "Titles"))) shown.insert(title);
    }
    for (const std::string language : {"en", "de", "es"}) {
        const foundation::Bundle texts(settings, language);
        // The bundle must actually pick this language rather than fall back, or the checks would
        // read another table.
        ASSERT_EQ(texts.preferredLocalizations().front(), language);
        for (const auto& t : shown) {
            // "\x01" serves as a default that no real text equals, so getting it back means the
            // text is absent from that language's Root table.
            const auto translated = texts.localizedString(t, "\x01", "Root");
            EXPECT_NE(translated, "\x01") << language << " lacks " << t;
            if (language == "en") {
                // English texts are their own keys, so the English table must map each one to
                // itself.
                EXPECT_EQ(translated, t);
            }
        }
    }
}

}  // namespace

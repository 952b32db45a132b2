/*
 * Checks the app's Info.plist and its remote-config defaults against what the app's code and the
 * system look up by name: identity, URL scheme, quick actions, activity types, icons, prompt texts
 * and ad settings. Each fixture test reads the dictionary fresh through readDictionary. The typed
 * lookups of BundleResources.h turn a missing or mistyped key into an empty value, so every check
 * fails by comparison instead of crashing. Translations are checked by asking a bundle opened in a
 * given language, as the system would.
 */
#include "BundleResources.h"

#include <gtest/gtest.h>

#include <regex>

using namespace resources_test;
using foundation::Dictionary;

namespace {

class AppInfoTest : public ::testing::Test {
protected:
    // Read once per test, before the body runs; a missing or non-dictionary file leaves it empty
    // and records a failure.
    Dictionary info = readDictionary(kApp, "Info.plist");
};

TEST_F(AppInfoTest, namesTheAppAndItsMainStoryboard) {
    EXPECT_EQ(bundle(kApp).bundleIdentifier(), "com.quorvane.torchlethd");
    EXPECT_EQ(text(info, "CFBundleName"), "Torchlet");
    EXPECT_EQ(text(info, "UIMainStoryboardFile"), "Main");
}

TEST_F(AppInfoTest, registersTheTorchletScheme) {
    bool found = false;
    // A type without a CFBundleURLSchemes array yields an empty list and adds nothing; one match
    // anywhere is enough.
    for (const auto& type : array(info, "CFBundleURLTypes"))
        for (const auto& scheme : texts(array(dictionary(type), "CFBundleURLSchemes"))) found = found || scheme == "torchlet";
    EXPECT_TRUE(found);
}

TEST_F(AppInfoTest, declaresBothQuickActionsWithTitles) {
    std::vector<std::string> types;
    for (const auto& item : array(info, "UIApplicationShortcutItems")) {
        auto d = dictionary(item);
        types.push_back(text(d, "UIApplicationShortcutItemType"));
        EXPECT_FALSE(text(d, "UIApplicationShortcutItemTitle").empty()) << types.back();
    }
    // Compared as a vector, so the declared order of the two shortcut items matters, not only
    // their presence.
    EXPECT_EQ(types, (std::vector<std::string>{"com.quorvane.torchlethd.screenmode", "com.quorvane.torchlethd.ledmode"}));
}

TEST_F(AppInfoTest, continuesTheNineModeActivities) {
    auto declared = texts(array(info, "NSUserActivityTypes"));
    // The set comparison ignores order and duplicates; the size check below is what catches a type
    // listed twice, such as ten entries collapsing to these nine.
    EXPECT_EQ(std::set<std::string>(declared.begin(), declared.end()),
              (std::set<std::string>{"com.quorvane.torchlet.openSimple", "com.quorvane.torchlet.openColor",
                                     "com.quorvane.torchlet.openColorchanginglamp", "com.quorvane.torchlet.openGraffiti",
                                     "com.quorvane.torchlet.openStroboscope", "com.quorvane.torchlet.openSOS",
                                     "com.quorvane.torchlet.openSimple.LED", "com.quorvane.torchlet.openStroboscope.LED",
                                     "com.quorvane.torchlet.openSOS.LED"}));
    EXPECT_EQ(declared.size(), 9u) << "an activity type is listed twice";
}

TEST_F(AppInfoTest, declaresTheSixAlternateIconsAsImagesOfTheCatalogue) {
    auto icons = dictionary(info, "CFBundleIcons");
    auto alternates = dictionary(icons, "CFBundleAlternateIcons");
    EXPECT_EQ(keys(alternates), (std::set<std::string>{"dawnAppIcon", "blackAppIcon", "whiteAppIcon", "oceanAppIcon",
                                                       "darkAppIcon", "prideAppIcon"}));

    auto images = dictionary(readDictionary(kApp, "Assets/manifest.plist"), "images");
    auto primary = text(dictionary(icons, "CFBundlePrimaryIcon"), "CFBundleIconName");
    EXPECT_TRUE(images.contains(primary)) << primary;
    // Each alternate icon's key must equal its CFBundleIconName and name an image of the
    // catalogue, as the primary icon's name must too.
    for (const auto& [name, entry] : alternates) {
        EXPECT_EQ(text(dictionary(entry), "CFBundleIconName"), name);
        EXPECT_TRUE(images.contains(name)) << name;
    }
}

// The prompts show these reasons in every language the app speaks.
TEST_F(AppInfoTest, explainsCameraAndTrackingPromptsInEachOfItsLanguages) {
    for (const char* key : {"NSCameraUsageDescription", "NSUserTrackingUsageDescription"}) {
        const std::string english = text(info, key);
        EXPECT_FALSE(english.empty()) << key;
        // The English localization must return the base text unchanged, while German and Spanish
        // must return something else and not merely the key itself.
        EXPECT_EQ(bundle(kApp, "en").localizedInfoString(key), english);
        for (const char* language : {"de", "es"}) {
            const std::string translated = bundle(kApp, language).localizedInfoString(key);
            EXPECT_NE(translated, english) << language << " " << key;
            EXPECT_NE(translated, key) << language;
        }
    }
}

// The home screen translates a quick action's title by the InfoPlist table, the declared title being the key.
TEST_F(AppInfoTest, titlesTheQuickActionsInEachOfItsLanguages) {
    for (const auto& item : array(info, "UIApplicationShortcutItems")) {
        const std::string title = text(dictionary(item), "UIApplicationShortcutItemTitle");
        // Each declared title, used as the key into the InfoPlist table, must come back changed in
        // German and Spanish; getting the title back counts as untranslated.
        for (const char* language : {"de", "es"})
            EXPECT_NE(bundle(kApp, language).localizedString(title, "", "InfoPlist"), title) << language << " " << title;
    }
}

TEST_F(AppInfoTest, carriesTheServiceClientsSettings) {
    // Sixteen digits, a tilde, then ten digits; any other shape of identifier fails.
    EXPECT_TRUE(std::regex_match(text(info, "GADApplicationIdentifier"), std::regex(R"(ca-app-pub-\d{16}~\d{10})")));
    EXPECT_FALSE(text(info, "AnalyticsAppID").empty());
}

TEST(RemoteConfigDefaultsTest, holdsTheThreeAdSettings) {
    // Only the file name of the found path is reused below, so the read looks for the file at the
    // bundle's top level; the ASSERT ends the test when the resource is absent.
    auto path = bundle(kApp).pathForResource("RemoteConfigDefaults", "plist");
    ASSERT_TRUE(path);
    auto defaults = readDictionary(kApp, path->filename().string());
    // Exactly these three keys: ad_network must be one of the three listed networks, the URL needs
    // an http or https scheme and a host, and the app id is digits only, e.g. "12345".
    EXPECT_EQ(keys(defaults), (std::set<std::string>{"ad_network", "ad_network_url", "ad_app_id"}));
    EXPECT_TRUE(std::set<std::string>({"AdMob", "Glintcast", "SKBanner"}).contains(text(defaults, "ad_network")));
    EXPECT_TRUE(std::regex_match(text(defaults, "ad_network_url"), std::regex(R"(https?://[^/\s]+(/\S*)?)")));
    EXPECT_TRUE(std::regex_match(text(defaults, "ad_app_id"), std::regex(R"(\d+)")));
}

}  // namespace

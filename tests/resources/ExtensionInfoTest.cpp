/*
 * Checks each extension's Info.plist entry point, and that extension identifiers sit under the
 * app's identifier and differ from each other, by reading the built bundles through the helpers of
 * BundleResources.h.
 */
#include "BundleResources.h"

#include <gtest/gtest.h>

using namespace resources_test;

namespace {

TEST(ExtensionInfoTest, widgetExtensionStartsItsWidgetBundle) {
    auto extension = dictionary(readDictionary(kWidget, "Info.plist"), "NSExtension");
    EXPECT_EQ(text(extension, "NSExtensionPointIdentifier"), "widget-extension");
    EXPECT_EQ(text(extension, "NSExtensionMainType"), "Torchlet_WidgetBundle");
}

TEST(ExtensionInfoTest, intentsExtensionHandlesTheConfigurationIntent) {
    auto extension = dictionary(readDictionary(kIntents, "Info.plist"), "NSExtension");
    EXPECT_EQ(text(extension, "NSExtensionPointIdentifier"), "intents-service");
    EXPECT_EQ(text(extension, "NSExtensionPrincipalClass"), "Torchlet_Intents.IntentHandler");
    auto supported = texts(array(dictionary(extension, "NSExtensionAttributes"), "IntentsSupported"));
    // A whole-vector comparison: exactly one supported intent, with no extras.
    EXPECT_EQ(supported, std::vector<std::string>{"ConfigurationIntent"});
}

// An extension ships inside the app, so its identifier extends the app's; each keeps its own settings file.
TEST(ExtensionInfoTest, extensionIdentifiersExtendTheAppsAndDiffer) {
    auto app = bundle(kApp).bundleIdentifier();
    std::set<std::string> all = {app};
    for (const auto& deliverable : {kWidget, kIntents}) {
        auto id = bundle(deliverable).bundleIdentifier();
        EXPECT_TRUE(id.starts_with(app + ".")) << id;
        all.insert(id);
    }
    // The app plus two extensions make three only if no identifier repeats.
    EXPECT_EQ(all.size(), 3u);
}

}  // namespace

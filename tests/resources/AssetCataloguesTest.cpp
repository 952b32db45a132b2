#include "BundleResources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>

using namespace resources_test;

namespace {

const std::vector<std::string> kLaunchModeImages = {"simpleModeIcon",   "colorModeIcon",  "colorChangingModeIcon",
                                                    "graffitiModeIcon", "strobeModeIcon", "sosModeIcon"};

// The strobe indicator's pictures, named the way the LED screen names them.
std::vector<std::string> speedIndicatorImages() {
    std::vector<std::string> names;
    for (int step = 1; step <= 12; ++step) {
        char name[64];
        std::snprintf(name, sizeof name, "speedControlIndicator-%0.f", static_cast<double>(step));
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> appImages() {
    std::vector<std::string> names = {"sliderKnob",       "noLEDIcon",       "cameraAccessGraphic", "lockButtonClosed",
                                      "lockButtonOpen",   "HelpButton",      "SlidersButton",       "colorRangeSlider",
                                      "saturationSlider", "brightnessSlider", "dawnAppIcon",        "blackAppIcon",
                                      "whiteAppIcon",     "oceanAppIcon",    "darkAppIcon",         "prideAppIcon"};
    for (const auto& n : speedIndicatorImages()) names.push_back(n);
    return names;
}

std::vector<std::string> widgetImages() {
    std::vector<std::string> names = {"powerIcon", "torchlet.logo"};
    names.insert(names.end(), kLaunchModeImages.begin(), kLaunchModeImages.end());
    return names;
}

const std::map<std::string, std::vector<std::string>> kColours = {
    {kWidget,
     {"gradientPurpleTop", "gradientPurpleBottom", "gradientYellowTop", "gradientYellowBottom", "gradientBlueTop",
      "gradientBlueBottom"}},
};

foundation::Dictionary manifest(const std::string& deliverable) {
    return readDictionary(deliverable, "Assets/manifest.plist");
}

TEST(AssetCataloguesTest, everyNamedImageExistsWithASize) {
    const std::map<std::string, std::vector<std::string>> wanted = {
        {kApp, appImages()}, {kWidget, widgetImages()}, {kIntents, kLaunchModeImages}};
    for (const auto& [deliverable, names] : wanted) {
        auto images = dictionary(manifest(deliverable), "images");
        for (const auto& name : names) {
            SCOPED_TRACE(deliverable + " " + name);
            ASSERT_TRUE(images.contains(name));
            auto entry = dictionary(images.at(name));
            for (const std::string side : {"width", "height"}) {
                const auto* v = foundation::find(entry, side);
                ASSERT_NE(v, nullptr) << side;
                EXPECT_GT(v->integerValue().value_or(0), 0) << side;
            }
        }
    }
}

TEST(AssetCataloguesTest, everyNamedColourExistsAndEveryColourValueIsValid) {
    static const std::regex hex("#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?");
    for (const auto& deliverable : kDeliverables) {
        auto colours = dictionary(manifest(deliverable), "colors");
        for (const auto& [name, value] : colours)
            EXPECT_TRUE(value.asString() && std::regex_match(*value.asString(), hex)) << deliverable << " " << name;
        auto wanted = kColours.find(deliverable);
        if (wanted == kColours.end()) continue;
        for (const auto& name : wanted->second) EXPECT_TRUE(colours.contains(name)) << deliverable << " " << name;
    }
}

// The two ends of each gradient must differ, or the widget would show a flat colour.
TEST(AssetCataloguesTest, gradientEndsDiffer) {
    auto colours = dictionary(manifest(kWidget), "colors");
    for (const std::string g : {"gradientPurple", "gradientYellow", "gradientBlue"})
        EXPECT_NE(text(colours, g + "Top"), text(colours, g + "Bottom")) << g;
}

}  // namespace

/*
 * Checks that each bundle's asset manifest describes every image and colour the code asks for by
 * name, with usable sizes and values, and that every PNG shipped beside it matches its entry. The
 * wanted names are built per deliverable from shared lists, the launch-mode icons serving both the
 * widget and the intents bundle. Each test walks the manifest's images or colors dictionary
 * against them. Pixel sizes are read straight from the PNG header bytes, not through an image
 * library.
 */
#include "BundleResources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

using namespace resources_test;

namespace {

// The six mode icons shared by the widget and the intents extension.
const std::vector<std::string> kLaunchModeImages = {"simpleModeIcon",   "colorModeIcon",  "colorChangingModeIcon",
                                                    "graffitiModeIcon", "strobeModeIcon", "sosModeIcon"};

// The strobe indicator's pictures, named the way the LED screen names them.
std::vector<std::string> speedIndicatorImages() {
    std::vector<std::string> names;
    // "%0.f" prints the step with no decimals, so step 3 gives "speedControlIndicator-3"; the
    // twelve names run from -1 to -12.
    for (int step = 1; step <= 12; ++step) {
        char name[64];
        std::snprintf(name, sizeof name, "speedControlIndicator-%0.f", static_cast<double>(step));
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> appImages() {
    std::vector<std::string> names = {"sliderKnob",       "noLEDIcon",        "cameraAccessGraphic", "lockButtonClosed",
                                      "lockButtonOpen",   "HelpButton",       "SlidersButton",       "colorRangeSlider",
                                      "saturationSlider", "brightnessSlider", "dawnAppIcon",         "blackAppIcon",
                                      "whiteAppIcon",     "oceanAppIcon",     "darkAppIcon",         "prideAppIcon"};
    // The twelve indicator pictures count as app images too, making 28 names in all.
    for (const auto& n : speedIndicatorImages()) names.push_back(n);
    return names;
}

std::vector<std::string> widgetImages() {
    std::vector<std::string> names = {"powerIcon", "torchlet.logo"};
    names.insert(names.end(), kLaunchModeImages.begin(), kLaunchModeImages.end());
    return names;
}

// Only the widget has required colours; the other deliverables' colours are still checked for
// valid values but need not include any name.
const std::map<std::string, std::vector<std::string>> kColours = {
    {kWidget,
     {"gradientPurpleTop", "gradientPurpleBottom", "gradientYellowTop", "gradientYellowBottom", "gradientBlueTop",
      "gradientBlueBottom"}},
};

// Every deliverable keeps its catalogue's manifest at the same path inside its bundle.
foundation::Dictionary manifest(const std::string& deliverable) { return readDictionary(deliverable, "Assets/manifest.plist"); }

TEST(AssetCataloguesTest, everyNamedImageExistsWithASize) {
    const std::map<std::string, std::vector<std::string>> wanted = {
        {kApp, appImages()}, {kWidget, widgetImages()}, {kIntents, kLaunchModeImages}};
    for (const auto& [deliverable, names] : wanted) {
        auto images = dictionary(manifest(deliverable), "images");
        for (const auto& name : names) {
            SCOPED_TRACE(deliverable + " " + name);
            // The ASSERT ends the whole test at the first missing image, with the trace naming
            // deliverable and image.
            ASSERT_TRUE(images.contains(name));
            auto entry = dictionary(images.at(name));
            for (const std::string side : {"width", "height"}) {
                const auto* v = foundation::find(entry, side);
                ASSERT_NE(v, nullptr) << side;
                // value_or(0) makes a side that is not an integer fail the same way as a zero or
                // negative one.
                EXPECT_GT(v->integerValue().value_or(0), 0) << side;
            }
        }
    }
}

TEST(AssetCataloguesTest, everyNamedColourExistsAndEveryColourValueIsValid) {
    // "#RRGGBB" with an optional alpha pair, so "#1A2B3C" and "#1A2B3CFF" pass while "#1A2B3C4" or
    // a non-string value fails.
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

// A picture beside a catalogue is drawn for the image of its name, scaled to the image's size: it must be a PNG
// of an image the catalogue names, drawn at three pixels a point (the widgets' scale).
TEST(AssetCataloguesTest, everyPictureIsAPngOfANamedImageAtThreeTimesItsSize) {
    for (const auto& deliverable : kDeliverables) {
        auto images = dictionary(manifest(deliverable), "images");
        for (const auto& file : std::filesystem::directory_iterator(bundlePath(deliverable) / "Assets")) {
            // Only .png files are examined; anything else in the Assets folder is ignored.
            if (file.path().extension() != ".png") continue;
            const auto name = file.path().stem().string();
            SCOPED_TRACE(deliverable + " " + name);
            ASSERT_TRUE(images.contains(name));
            std::ifstream in(file.path(), std::ios::binary);
            unsigned char header[24] = {};
            in.read(reinterpret_cast<char*>(header), sizeof header);
            // A PNG file starts with one byte and then "PNG", so bytes 1 to 3 identify the format;
            // a shorter file leaves the buffer zeroed and fails here.
            ASSERT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
            // Reads the four bytes at the offset as a big-endian number, the byte order PNG uses.
            auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
            auto entry = dictionary(images.at(name));
            // Bytes 16 to 23 of a PNG hold the image header's width and height in pixels; an image
            // of 20 by 10 points must therefore be 60 by 30 pixels.
            EXPECT_EQ(word(16), 3 * foundation::find(entry, "width")->integerValue().value_or(0));
            EXPECT_EQ(word(20), 3 * foundation::find(entry, "height")->integerValue().value_or(0));
        }
    }
}

// The two ends of each gradient must differ, or the widget would show a flat colour.
TEST(AssetCataloguesTest, gradientEndsDiffer) {
    auto colours = dictionary(manifest(kWidget), "colors");
    for (const std::string g : {"gradientPurple", "gradientYellow", "gradientBlue"})
        EXPECT_NE(text(colours, g + "Top"), text(colours, g + "Bottom")) << g;
}

}  // namespace

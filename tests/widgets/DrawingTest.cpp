#include "TestProcess.h"

#include "widgets/TreeDescription.h"
#include "widgets/WidgetCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace widgets;

namespace {

// A process whose bundle holds an asset catalogue the test writes.
struct DrawingTest : ::testing::Test {
    TempFolder bundle;
    TestProcess process{bundle.path};

    void catalogue(const std::string& images, const std::string& colors) {
        bundle.write("Assets/manifest.plist",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>images</key><dict>" + images +
                         "</dict><key>colors</key><dict>" + colors + "</dict></dict></plist>");
    }
    static std::string image(const std::string& name, int side) {
        return "<key>" + name + "</key><dict><key>width</key><integer>" + std::to_string(side) +
               "</integer><key>height</key><integer>" + std::to_string(side) + "</integer></dict>";
    }
};

TEST_F(DrawingTest, aTemplatePictureIsDrawnAtItsOwnSizeInTheForegroundColour) {
    catalogue(image("half", 20) + image("missing", 12), "<key>tone</key><string>#336699</string>");
    {
        // The picture: 10 by 10 pixels, its left half opaque.
        AssetCatalog none(bundle.path / "nothing");
        auto half = drawView(ZStack(Alignment::leading, {Rectangle().fill(Color::black()).frame({.width = 5, .height = 10})}),
                             {10, 10}, ColorScheme::light, 1, none);
        ASSERT_EQ(half.writePNG(bundle.path / "Assets" / "half.png"), "");
    }
    const AssetCatalog catalog(bundle.path);
    auto drawn = drawView(HStack(VerticalAlignment::top, 0,
                                 {Image("half").renderingMode(TemplateRenderingMode::template_).foregroundColor(Color::named("tone")),
                                  Image("missing").foregroundColor(Color::white())}),
                          {40, 20}, ColorScheme::light, 2, catalog);
    EXPECT_EQ(drawn.pixel(5, 20).hex(), "#336699") << "scaled to 20 points, tinted";
    EXPECT_EQ(drawn.alpha(30, 20), 0) << "the picture's transparent half";
    // No picture: a plain placeholder of the image's size (untinted, since it is no template).
    EXPECT_GT(drawn.alpha(41, 5), 0);
    EXPECT_EQ(drawn.alpha(41, 30), 0) << "below the 12-point placeholder";
    EXPECT_TRUE(process.trace.linesOfKind("log").empty());
}

TEST_F(DrawingTest, whatTheCatalogueLacksIsLoggedOnceAndDrawsNothing) {
    catalogue("", "");
    const AssetCatalog catalog(bundle.path);
    for (int i = 0; i < 2; ++i) {
        auto drawn = drawView(ZStack(Alignment::center, {Color::named("nowhere"), Image("nothing")}), {10, 10}, ColorScheme::dark, 1, catalog);
        EXPECT_EQ(drawn.alpha(5, 5), 0);
    }
    auto logs = process.trace.linesOfKind("log");
    std::sort(logs.begin(), logs.end());
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_TRUE(logs[0].starts_with("No color named 'nowhere' found in asset catalog")) << logs[0];
    EXPECT_TRUE(logs[1].starts_with("No image named 'nothing' found in asset catalog")) << logs[1];
}

TEST_F(DrawingTest, theSystemColoursFollowTheAppearanceAndOpacityAppliesToTheLayer) {
    const AssetCatalog catalog(bundle.path);
    auto view = ZStack(Alignment::center, {Color::systemBackground(), Circle().fill(Color::label()).opacity(0.5)});
    auto light = drawView(view, {10, 10}, ColorScheme::light, 1, catalog);
    auto dark = drawView(view, {10, 10}, ColorScheme::dark, 1, catalog);
    EXPECT_EQ(light.pixel(0, 0).hex(), "#FFFFFF");
    EXPECT_EQ(dark.pixel(0, 0).hex(), "#000000");
    EXPECT_NEAR(light.pixel(5, 5).red, 0.5, 0.01);
    EXPECT_NEAR(dark.pixel(5, 5).red, 0.5, 0.01);
    EXPECT_EQ(describeTree(view), (std::vector<std::string>{"ZStack(center)", "  Color systemBackground",
                                                            "  Circle fill(label) opacity(0.5)"}));
}

}  // namespace

/*
 * Tests the widgets renderer. Views are either drawn straight to a Bitmap with drawView, or laid
 * out with layOutWidget for a widget family and then drawn with drawWidget for an appearance and a
 * redaction; the tests then check single pixels and alphas. Pictures come from an asset catalogue
 * kept in a temporary bundle: catalogue() writes the manifest, and the tests draw the PNGs into
 * Assets themselves. An AssetCatalog meant to see a manifest is therefore built only after
 * catalogue() has run. Names the catalogue lacks are checked through the process trace's "log"
 * lines.
 */
#include "TestProcess.h"

#include "widgets/TreeDescription.h"
#include "widgets/WidgetCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <set>

using namespace widgets;

namespace {

// A process whose bundle holds an asset catalogue the test writes.
struct DrawingTest : ::testing::Test {
    // bundle is declared before process, so its folder exists when process is built on it.
    TempFolder bundle;
    TestProcess process{bundle.path};

    // images and colors are raw plist fragments placed inside the two dicts; passing empty strings
    // gives empty dicts.
    void catalogue(const std::string& images, const std::string& colors) {
        bundle.write("Assets/manifest.plist",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>images</key><dict>" + images +
                         "</dict><key>colors</key><dict>" + colors + "</dict></dict></plist>");
    }
    // Only a square size in points is written here; the pixels come from a PNG that the test
    // writes separately.
    static std::string image(const std::string& name, int side) {
        return "<key>" + name + "</key><dict><key>width</key><integer>" + std::to_string(side) +
               "</integer><key>height</key><integer>" + std::to_string(side) + "</integer></dict>";
    }
    // A catalogue with the colour "red" and the picture "photo": ten points of opaque red.
    AssetCatalog redPhoto() {
        // The photo is drawn with the catalogue's own colour "red", so the manifest has to be
        // written first. The catalogue that is returned is built after the PNG exists.
        catalogue(image("photo", 10), "<key>red</key><string>#FF0000</string>");
        EXPECT_TRUE(drawView(Color::named("red"), {10, 10}, ColorScheme::light, 1, AssetCatalog(bundle.path))
                        .writePNG(bundle.path / "Assets" / "photo.png"));
        return AssetCatalog(bundle.path);
    }
};

// A widget of this content as its screen draws it, one pixel a point.
Bitmap widget(const View& content, WidgetFamily family, Appearance appearance, const AssetCatalog& catalog,
              Redaction redaction = Redaction::none) {
    // Drawn at scale 1, so each pixel of the bitmap is one point of the widget.
    return drawWidget(layOutWidget(content, family, catalog), appearance, 1, catalog, redaction);
}

TEST_F(DrawingTest, aTemplatePictureIsDrawnAtItsOwnSizeInTheForegroundColour) {
    catalogue(image("half", 20) + image("missing", 12), "<key>tone</key><string>#336699</string>");
    {
        // The picture: 10 by 10 pixels, its left half opaque.
        AssetCatalog none(bundle.path / "nothing");
        auto half = drawView(ZStack(Alignment::leading, {Rectangle().fill(Color::black()).frame({.width = 5, .height = 10})}),
                             {10, 10}, ColorScheme::light, 1, none);
        ASSERT_TRUE(half.writePNG(bundle.path / "Assets" / "half.png"));
    }
    const AssetCatalog catalog(bundle.path);
    // At scale 2 the 20-point "half" covers pixels 0–39 across. Pixel 5 lies in its opaque left
    // half and pixel 30 in the clear right half. "missing" starts at 20 points, which is pixel 40,
    // and its 12-point placeholder covers only rows 0–23, so row 30 lies below it.
    auto drawn =
        drawView(HStack(VerticalAlignment::top, 0,
                        {Image("half").renderingMode(TemplateRenderingMode::template_).foregroundColor(Color::named("tone")),
                         Image("missing").foregroundColor(Color::white())}),
                 {40, 20}, ColorScheme::light, 2, catalog);
    EXPECT_EQ(drawn.pixel(5, 20).hex(), "#336699") << "scaled to 20 points, tinted";
    EXPECT_EQ(drawn.alpha(30, 20), 0) << "the picture's transparent half";
    // No picture: a plain placeholder of the image's size (untinted, since it is no template).
    EXPECT_GT(drawn.alpha(41, 5), 0);
    EXPECT_EQ(drawn.alpha(41, 30), 0) << "below the 12-point placeholder";
    // "missing" is listed in the manifest and has no PNG; drawing it logs nothing.
    EXPECT_TRUE(process.trace.linesOfKind("log").empty());
}

TEST_F(DrawingTest, aPngIsEightBitRgbaAndReadsBackAsDrawn) {
    catalogue(image("drawn", 24), "");
    // Opaque, translucent and transparent pixels, a gradient among them.
    const View view =
        ZStack(Alignment::topLeading,
               {LinearGradient{{{Color::clear(), Color::grey(0.3).opacity(0.6)}}, UnitPoint::leading, UnitPoint::trailing},
                Circle().fill(Color::white().opacity(0.45)).frame({.width = 12, .height = 12}),
                Rectangle().fill(Color::black()).frame({.width = 6, .height = 24})});
    const AssetCatalog none(bundle.path / "nothing");
    const auto drawn = drawView(view, {24, 24}, ColorScheme::light, 1, none);
    const auto file = bundle.path / "Assets" / "drawn.png";
    ASSERT_TRUE(drawn.writePNG(file));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 26u);
    // A PNG starts with an 8-byte signature and then the IHDR chunk: 4 bytes of length, the type
    // at 12–15, width and height at 16–23, then bit depth at 24 and colour type at 25.
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bytes[24], 8) << "bits a channel";
    EXPECT_EQ(bytes[25], 6) << "colour with alpha";

    const AssetCatalog catalog(bundle.path);
    const auto read = drawView(Image("drawn"), {24, 24}, ColorScheme::light, 1, catalog);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // Alpha must match exactly. Colour needs only to be within 0.02, about five steps out
            // of 255, because it goes through 8-bit channels.
            ASSERT_EQ(read.alpha(x, y), drawn.alpha(x, y)) << x << "," << y;
            const auto a = drawn.pixel(x, y), b = read.pixel(x, y);
            EXPECT_NEAR(a.red, b.red, 0.02) << x << "," << y;
            EXPECT_NEAR(a.green, b.green, 0.02) << x << "," << y;
            EXPECT_NEAR(a.blue, b.blue, 0.02) << x << "," << y;
        }
    }
}

TEST_F(DrawingTest, aPngThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    const auto drawn = drawView(Color::black(), {4, 4}, ColorScheme::light, 1, AssetCatalog(bundle.path));
    const auto noFolder = bundle.path / "no" / "such" / "folder.png";
    // Each failure carries the system's message, the path and the errno value.
    EXPECT_EQ(drawn.writePNG(noFolder), std::unexpected(foundation::Failure{"No such file or directory", noFolder, ENOENT}));
    EXPECT_EQ(drawn.writePNG(bundle.path), std::unexpected(foundation::Failure{"Is a directory", bundle.path, EISDIR}));
    EXPECT_TRUE(std::filesystem::is_directory(bundle.path));
    // A bitmap of zero size cannot be written: the error carries some message and no file is left
    // behind.
    const auto empty = drawView(Color::black(), {0, 0}, ColorScheme::light, 1, AssetCatalog(bundle.path));
    auto written = empty.writePNG(bundle.path / "empty.png");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().what, "");
    EXPECT_FALSE(std::filesystem::exists(bundle.path / "empty.png"));
}

TEST_F(DrawingTest, whatTheCatalogueLacksIsLoggedOnceAndDrawsNothing) {
    catalogue("", "");
    const AssetCatalog catalog(bundle.path);
    // The same missing names are drawn twice, yet only two log lines are expected in all, one for
    // each name. The lines are sorted because the order they come in is not checked.
    for (int i = 0; i < 2; ++i) {
        auto drawn = drawView(ZStack(Alignment::center, {Color::named("nowhere"), Image("nothing")}), {10, 10}, ColorScheme::dark,
                              1, catalog);
        EXPECT_EQ(drawn.alpha(5, 5), 0);
    }
    auto logs = process.trace.linesOfKind("log");
    std::sort(logs.begin(), logs.end());
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_TRUE(logs[0].starts_with("No color named 'nowhere' found in asset catalog")) << logs[0];
    EXPECT_TRUE(logs[1].starts_with("No image named 'nothing' found in asset catalog")) << logs[1];
}

TEST_F(DrawingTest, aWordBrokenAcrossLinesGetsNoHyphen) {
    const AssetCatalog catalog(bundle.path);
    // A word too long for its line, in letters that are upright strokes: a hyphen would be the only ink that
    // reaches past the last of them, at mid-height.
    const auto drawn = drawView(Text(std::string(40, 'I')).lineLimit(2), {60, 60}, ColorScheme::light, 2, catalog);
    // reach is the farthest-right ink on any row and shortest is the nearest. Upright strokes end
    // every inked row at the same column, so ink at mid-height past them, as a hyphen would leave,
    // widens the gap. Alpha over 64 ignores faint edge pixels.
    int reach = -1, shortest = drawn.width();
    for (int y = 0; y < 36; ++y) {  // the first line
        int last = -1;
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.alpha(x, y) > 64) last = x;
        if (last < 0) continue;
        reach = std::max(reach, last);
        shortest = std::min(shortest, last);
    }
    ASSERT_GE(reach, 0) << "the first line has ink";
    EXPECT_LE(reach - shortest, 1) << "something reaches past the last letter";
}

TEST_F(DrawingTest, theTintedHomeScreenDrawsTheAccentGroupInTheTintAndTheRestInWhite) {
    const auto catalog = redPhoto();
    // 80 by 20 points in the middle of the small widget: black, then accentable half-opaque grey and the picture,
    // then white that a black luminance mask cuts away.
    const View cut = ZStack(Alignment::center, {Rectangle().fill(Color::black())}).compositingGroup().luminanceToAlpha();
    // If the small widget is 170 points wide, the 80-point row spans 45–125. The four 20-point
    // squares then centre at x 55, 75, 95 and 115, with y 85 as their middle.
    const View content =
        HStack(VerticalAlignment::center, 0,
               {Rectangle().fill(Color::black()).frame({.width = 20, .height = 20}),
                Rectangle().fill(Color::grey(0.2).opacity(0.5)).frame({.width = 20, .height = 20}).widgetAccentable(),
                Image("photo").frame({.width = 20, .height = 20}).widgetAccentable(),
                Rectangle().fill(Color::white()).frame({.width = 20, .height = 20}).mask(Alignment::center, cut)})
            .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center, Color::white());
    const auto full = widget(content, WidgetFamily::systemSmall, Appearance::light, catalog);
    EXPECT_EQ(full.pixel(55, 85).hex(), "#000000");
    EXPECT_EQ(full.pixel(95, 85).hex(), "#FF0000");
    EXPECT_EQ(full.pixel(20, 20).hex(), "#FFFFFF");

    const auto tinted = widget(content, WidgetFamily::systemSmall, Appearance::tinted, catalog);
    // On the tinted screen, content outside the accent group is drawn white at its own opacity, so
    // opaque black becomes opaque white.
    EXPECT_EQ(tinted.pixel(55, 85).hex(), "#FFFFFF") << "the rest: white at its own opacity";
    // The accent group: the tint at the grey's half opacity, over the backdrop.
    EXPECT_NEAR(tinted.pixel(75, 85).red, (kTint.red + kTintedBackdrop.red) / 2, 0.01);
    EXPECT_NEAR(tinted.pixel(75, 85).blue, (kTint.blue + kTintedBackdrop.blue) / 2, 0.01);
    EXPECT_EQ(tinted.pixel(95, 85).hex(), kTint.hex()) << "a picture becomes its shape";
    EXPECT_EQ(tinted.pixel(115, 85).hex(), kTintedBackdrop.hex()) << "the luminance mask reads its own black";
    EXPECT_EQ(tinted.pixel(20, 20).hex(), kTintedBackdrop.hex()) << "in place of the container background";
}

TEST_F(DrawingTest, theLockScreenDrawsAccessoryWidgetsInTheLightOfTheirLuminance) {
    const auto catalog = redPhoto();
    // 60 by 20 points in the middle of the circle: white, mid grey, half-opaque white.
    const View content = HStack(VerticalAlignment::center, 0,
                                {Rectangle().fill(Color::white()).frame({.width = 20, .height = 20}),
                                 Rectangle().fill(Color::grey(0.5)).frame({.width = 20, .height = 20}),
                                 Rectangle().fill(Color::white().opacity(0.5)).frame({.width = 20, .height = 20})})
                             .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center, Color::black());
    // The same expectations hold for all three appearances, so accessory widgets are drawn the
    // same way whatever the home screen's appearance.
    for (auto appearance : {Appearance::light, Appearance::dark, Appearance::tinted}) {
        SCOPED_TRACE(appearanceName(appearance));
        const auto drawn = widget(content, WidgetFamily::accessoryCircular, appearance, catalog);
        // 76 pixels wide at scale 1, so the 60-point row spans 8–68, its squares centre at 18, 38
        // and 58, and its rows at 28–48.
        ASSERT_EQ(drawn.width(), 76);
        EXPECT_EQ(drawn.pixel(18, 38), kVibrant);
        EXPECT_EQ(drawn.pixel(38, 38).withAlpha(1).hex(), "#FFFFFF");
        // Mid grey and half-opaque white both come out as white at about half alpha: 0.5 of 255 is
        // 127.5.
        EXPECT_NEAR(drawn.alpha(38, 38), 128, 2);
        EXPECT_NEAR(drawn.alpha(58, 38), 128, 2);
        // Row 10 lies above the row, on the black background; black's luminance is 0, so alpha is
        // 0.
        EXPECT_EQ(drawn.alpha(38, 10), 0) << "the black container background gives no light";
    }
}

// The frames of the leaves of one kind, in drawing order.
template <class Leaf>
std::vector<ui::Rect> leafFrames(const Placed& p) {
    // The node comes before its parts, recursively, which is what makes the list follow drawing
    // order.
    std::vector<ui::Rect> frames;
    if (std::holds_alternative<Leaf>(p.node->content)) frames.push_back(p.frame);
    for (const auto& part : p.parts)
        for (const auto& f : leafFrames<Leaf>(part)) frames.push_back(f);
    return frames;
}

// Along the middle of a text's line: one bar of one opacity, or glyphs with gaps between them.
std::set<int> alphasAlong(const Bitmap& drawn, const ui::Rect& line) {
    std::set<int> seen;
    // Two pixels are skipped at each end to avoid the line's soft edges, and only the row at midY
    // is sampled.
    for (int x = static_cast<int>(line.minX()) + 2; x < static_cast<int>(line.maxX()) - 2; ++x)
        seen.insert(drawn.alpha(x, static_cast<int>(line.midY())));
    return seen;
}

TEST_F(DrawingTest, aPlaceholderHidesTheTextsAndPicturesNotMarkedUnredacted) {
    const auto catalog = redPhoto();
    const View content =
        VStack(HorizontalAlignment::leading, 4,
               {Text("Hidden words"), Text("Shown words").unredacted(), Image("photo"), Image("photo").unredacted()});
    const auto laidOut = layOutWidget(content, WidgetFamily::systemMedium, catalog);
    const auto texts = leafFrames<node::TextLeaf>(laidOut.placed), images = leafFrames<node::ImageLeaf>(laidOut.placed);
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(images.size(), 2u);
    const auto drawn = drawWidget(laidOut, Appearance::light, 1, catalog, Redaction::placeholder);
    // 0.35 of 255 is 89.25, which rounds to 89, and a bar gives that single value all along the
    // line.
    EXPECT_EQ(alphasAlong(drawn, texts[0]), (std::set<int>{89})) << "a bar in the label colour at 0.35";
    // More than two distinct alphas, zero among them, means separate glyphs with clear gaps
    // between them.
    EXPECT_GT(alphasAlong(drawn, texts[1]).size(), 2u);
    EXPECT_TRUE(alphasAlong(drawn, texts[1]).contains(0));
    // One pixel below the line's top is still clear.
    EXPECT_EQ(drawn.alpha(static_cast<int>(texts[0].minX()) + 2, static_cast<int>(texts[0].minY()) + 1), 0)
        << "the bar is thinner than the line";
    const auto hidden = drawn.pixel(static_cast<int>(images[0].midX()), static_cast<int>(images[0].midY()));
    EXPECT_NEAR(hidden.red, 0x8E / 255.0, 0.02) << "a plain grey block";
    EXPECT_NEAR(hidden.blue, 0x93 / 255.0, 0.02);
    EXPECT_NEAR(hidden.alpha, 0.35, 0.01);
    EXPECT_EQ(drawn.pixel(static_cast<int>(images[1].midX()), static_cast<int>(images[1].midY())).hex(), "#FF0000");
    // The same content drawn with no redaction shows the first photo in its own red.
    EXPECT_EQ(widget(content, WidgetFamily::systemMedium, Appearance::light, catalog)
                  .pixel(static_cast<int>(images[0].midX()), static_cast<int>(images[0].midY()))
                  .hex(),
              "#FF0000")
        << "not redacted";
}

TEST_F(DrawingTest, aMaskIsRedactedLikeTheRestOfAPlaceholder) {
    const AssetCatalog catalog(bundle.path);
    const View content =
        Rectangle().fill(Color::white()).frame({.width = 200, .height = 40}).mask(Alignment::center, Text("Hidden words"));
    const auto laidOut = layOutWidget(content, WidgetFamily::systemMedium, catalog);
    const auto texts = leafFrames<node::TextLeaf>(laidOut.placed);
    ASSERT_EQ(texts.size(), 1u);
    const auto drawn = drawWidget(laidOut, Appearance::light, 1, catalog, Redaction::placeholder);
    EXPECT_EQ(alphasAlong(drawn, texts[0]), (std::set<int>{89})) << "the white cut by a bar, not by glyphs";
}

TEST_F(DrawingTest, onTheTintedHomeScreenLuminanceIsReadFromTheViewsOwnColours) {
    const AssetCatalog catalog(bundle.path);
    // 40 by 20 points in the middle of the small widget: black, then white, each become alpha.
    const View content = HStack(VerticalAlignment::center, 0,
                                {Rectangle().fill(Color::black()).frame({.width = 20, .height = 20}).luminanceToAlpha(),
                                 Rectangle().fill(Color::white()).frame({.width = 20, .height = 20}).luminanceToAlpha()})
                             .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center, Color::white());
    const auto full = widget(content, WidgetFamily::systemSmall, Appearance::light, catalog);
    EXPECT_EQ(full.pixel(75, 85).hex(), "#FFFFFF") << "black leaves nothing";
    EXPECT_EQ(full.pixel(95, 85).hex(), "#000000") << "white leaves black, opaque";
    const auto tinted = widget(content, WidgetFamily::systemSmall, Appearance::tinted, catalog);
    EXPECT_EQ(tinted.pixel(75, 85).hex(), kTintedBackdrop.hex()) << "black leaves nothing";
    EXPECT_EQ(tinted.pixel(95, 85).hex(), "#FFFFFF") << "the black it leaves is shown in white, like the rest";
}

TEST_F(DrawingTest, theSystemColoursFollowTheAppearanceAndOpacityAppliesToTheLayer) {
    const AssetCatalog catalog(bundle.path);
    // The circle is the label colour at 0.5 over the background. In each scheme the two colours
    // are opposites, one white and one black, so the middle's red is 0.5 whichever way round they
    // are.
    auto view = ZStack(Alignment::center, {Color::systemBackground(), Circle().fill(Color::label()).opacity(0.5)});
    auto light = drawView(view, {10, 10}, ColorScheme::light, 1, catalog);
    auto dark = drawView(view, {10, 10}, ColorScheme::dark, 1, catalog);
    EXPECT_EQ(light.pixel(0, 0).hex(), "#FFFFFF");
    EXPECT_EQ(dark.pixel(0, 0).hex(), "#000000");
    EXPECT_NEAR(light.pixel(5, 5).red, 0.5, 0.01);
    EXPECT_NEAR(dark.pixel(5, 5).red, 0.5, 0.01);
    // Each child is indented two spaces under its parent, and a leaf's modifiers follow it in the
    // order they were applied.
    EXPECT_EQ(describeTree(view),
              (std::vector<std::string>{"ZStack(center)", "  Color systemBackground", "  Circle fill(label) opacity(0.5)"}));
}

}  // namespace

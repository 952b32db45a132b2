#include "WidgetExtensionFixture.h"

#include "BigPowerButton.h"

#include "widgets/WidgetCanvas.h"

#include <cmath>
#include <set>

using namespace torchlet_widget_extension;
using widgets::Appearance;
using widgets::ColorScheme;
using widgets::WidgetFamily;

namespace {

using RenderTest = WidgetExtensionTest;

constexpr double kScale = 3;
constexpr double kSide = 138;  // the big button's frame in a small widget
constexpr double kBadge = 38;

// An opaque button, so that what the mask cuts is plain to see.
widgets::Bitmap button(bool showLabels) {
    const BigPowerButton view{showLabels, kBadge, widgets::Color::white(), {{widgets::Color::black(), widgets::Color::black()}}};
    return widgets::drawView(view, {kSide, kSide}, ColorScheme::light, kScale, widgets::AssetCatalog::main());
}

int alphaAt(const widgets::Bitmap& b, double x, double y) {
    return b.alpha(static_cast<int>(std::floor(x * kScale)), static_cast<int>(std::floor(y * kScale)));
}

// How far from the badge's centre, towards the button's centre, the button starts again (in points).
double notchRadius(const widgets::Bitmap& b) {
    const double cx = kBadge / 2, cy = kSide - kBadge / 2;
    const double step = 1 / (kScale * 4 * std::sqrt(2.0));
    for (double d = 0; d < kBadge; d += step) {
        const double along = d / std::sqrt(2.0);
        if (alphaAt(b, cx + along, cy - along) > 127) return d;
    }
    return -1;
}

TEST_F(RenderTest, withLabelsTheBottomLeadingNotchIsTransparentAndTheBadgesSize) {
    const auto b = button(true);
    EXPECT_EQ(alphaAt(b, kSide / 2 + 30, kSide / 2), 255) << "the button itself";
    EXPECT_EQ(alphaAt(b, 29, 109), 0) << "inside the button's circle, inside the notch";
    EXPECT_EQ(alphaAt(b, 35, 103), 255) << "inside the circle, just beyond the notch";
    EXPECT_NEAR(notchRadius(b), kBadge / 2, 1 / kScale);
}

TEST_F(RenderTest, withoutLabelsTheButtonIsWhole) {
    const auto b = button(false);
    EXPECT_EQ(alphaAt(b, 29, 109), 255);
    // From the badge's centre the button starts where its own circle does.
    EXPECT_NEAR(notchRadius(b), std::hypot(kSide / 2 - kBadge / 2, kSide / 2 - kBadge / 2) - kSide / 2, 1 / kScale);
    EXPECT_EQ(alphaAt(b, 1, 1), 0) << "outside the circle";
}

// The content of an entry as the host draws it.
widgets::Bitmap widget(const Torchlet_WidgetEntryView& view, WidgetFamily family, Appearance appearance,
                       widgets::Redaction redaction = widgets::Redaction::none) {
    const widgets::EnvironmentValues environment{family, widgets::colorScheme(appearance)};
    const widgets::EnvironmentScope scope(environment);
    const auto& catalog = widgets::AssetCatalog::main();
    return widgets::drawWidget(widgets::layOutWidget(widgets::View(view), family, catalog), appearance, kScale, catalog,
                               redaction);
}

TEST_F(RenderTest, aDarkPurpleBackgroundIsDrawnAtThreeQuarters) {
    const Torchlet_WidgetEntryView view(entry(configuration(), BackgroundColor::gradientPurple));
    const auto dark = widget(view, WidgetFamily::systemMedium, Appearance::dark);
    const auto light = widget(view, WidgetFamily::systemMedium, Appearance::light);
    ASSERT_EQ(dark.width(), 1092);
    ASSERT_EQ(dark.height(), 510);
    // Near the top edge, in the margin where only the background lies: the top colour of the gradient.
    const int x = 546, y = 6;
    EXPECT_NEAR(dark.alpha(x, y), 191, 1);
    EXPECT_EQ(light.alpha(x, y), 255);
    const auto top = *ui::Color::fromHex("#9B5CF6");
    EXPECT_NEAR(light.pixel(x, y).red, top.red, 0.03);
    EXPECT_NEAR(light.pixel(x, y).blue, top.blue, 0.03);
    EXPECT_EQ(dark.alpha(0, 0), 0) << "the corner is rounded off";

    runSystem("16.0");
    EXPECT_EQ(widget(view, WidgetFamily::systemMedium, Appearance::dark).alpha(x, y), 255) << "never dimmed before 17";
}

// WCAG contrast ratio of two opaque colours, 1 to 21.
double contrast(const ui::Color& a, const ui::Color& b) {
    auto luminance = [](const ui::Color& c) {
        auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A pixel as it shows over the lock screen's dark wallpaper.
ui::Color overBlack(const widgets::Bitmap& b, int x, int y) {
    const auto c = b.pixel(x, y);
    return {c.red * c.alpha, c.green * c.alpha, c.blue * c.alpha, 1};
}

// The lock screen draws the circle vibrant: its light parts become the vibrant material, its dark ones (the black
// container background) let the wallpaper through. The mode's picture must be light to be seen at all.
TEST_F(RenderTest, theCircularWidgetsIconStandsOutFromItsBackground) {
    for (bool simpleLook : {true, false}) {
        const Torchlet_WidgetEntryView view(entry(configuration(std::nullopt, 0, simpleLook)));
        for (const char* system : {"17.4", "16.0"}) {
            SCOPED_TRACE(std::string("system ") + system + (simpleLook ? ", simple look" : ", labels and badges"));
            runSystem(system);
            const auto drawn = widget(view, WidgetFamily::accessoryCircular, Appearance::light);
            EXPECT_EQ(drawn.width(), 228);
            const int centre = 114, beside = 40;  // the sun's disc; between the 28-point icon and the edge
            EXPECT_GE(contrast(overBlack(drawn, centre, centre), overBlack(drawn, beside, centre)), 3.0);
            EXPECT_EQ(drawn.alpha(beside, centre), simpleLook ? 0 : 64) << "the wallpaper, or the accessory backdrop";
            EXPECT_EQ(drawn.alpha(2, 2), 0) << "outside the circle";
        }
    }
}

// The frames of the texts in a laid-out tree.
void textFrames(const widgets::Placed& p, std::vector<ui::Rect>& out) {
    if (std::holds_alternative<widgets::node::TextLeaf>(p.node->content)) out.push_back(p.frame);
    for (const auto& part : p.parts) textFrames(part, out);
}

// The frames of the images in a laid-out tree.
void imageFrames(const widgets::Placed& p, std::vector<ui::Rect>& out) {
    if (std::holds_alternative<widgets::node::ImageLeaf>(p.node->content)) out.push_back(p.frame);
    for (const auto& part : p.parts) imageFrames(part, out);
}

// The pixels' colours along a row of a frame, `down` points below its top, its ends left aside.
std::set<std::string> coloursAlong(const widgets::Bitmap& b, const ui::Rect& frame, double down) {
    std::set<std::string> seen;
    for (int x = static_cast<int>(frame.minX() * kScale) + 3; x < static_cast<int>(frame.maxX() * kScale) - 3; ++x)
        seen.insert(b.pixel(x, static_cast<int>((frame.minY() + down) * kScale)).hex());
    return seen;
}

// A placeholder is drawn redacted: the labels become bars, the icons the views mark unredacted stay as they are;
// the circle's icon is not marked, so it becomes a plain block.
TEST_F(RenderTest, thePlaceholderHidesItsLabelsAndKeepsItsIcons) {
    const Torchlet_WidgetEntryView view(entry(configuration()));
    const widgets::EnvironmentValues environment{WidgetFamily::systemMedium, ColorScheme::light};
    const widgets::EnvironmentScope scope(environment);
    const auto& catalog = widgets::AssetCatalog::main();
    const auto laidOut = widgets::layOutWidget(widgets::View(view), WidgetFamily::systemMedium, catalog);
    const auto shown = widgets::drawWidget(laidOut, Appearance::light, kScale, catalog);
    const auto redacted = widgets::drawWidget(laidOut, Appearance::light, kScale, catalog, widgets::Redaction::placeholder);
    std::vector<ui::Rect> labels, icons;
    textFrames(laidOut.placed, labels);
    imageFrames(laidOut.placed, icons);
    ASSERT_EQ(labels.size(), 2u);
    ASSERT_EQ(icons.size(), 4u) << "the power icon, the badge and the column's two";
    constexpr double kFirstLine = 8.5;  // the middle of a label's first line
    for (const auto& label : labels) {
        EXPECT_GT(coloursAlong(shown, label, kFirstLine).size(), 2u) << "glyphs and the gaps between them";
        EXPECT_EQ(coloursAlong(redacted, label, kFirstLine), (std::set<std::string>{"#A6A6A6"}))
            << "one bar, the label's black at 0.35";
    }
    for (const auto& icon : icons)
        for (int y = static_cast<int>(icon.minY() * kScale); y < static_cast<int>(icon.maxY() * kScale); ++y)
            for (int x = static_cast<int>(icon.minX() * kScale); x < static_cast<int>(icon.maxX() * kScale); ++x)
                ASSERT_EQ(redacted.pixel(x, y), shown.pixel(x, y)) << x << "," << y;

    const auto circle = widget(view, WidgetFamily::accessoryCircular, Appearance::light, widgets::Redaction::placeholder);
    const ui::Rect icon{24, 24, 28, 28};  // the 28-point icon, centred
    EXPECT_EQ(coloursAlong(circle, icon, icon.height() / 2).size(), 1u) << "a plain block";
    EXPECT_LT(circle.alpha(114, 114), widget(view, WidgetFamily::accessoryCircular, Appearance::light).alpha(114, 114));
}

// White labels on every background that gets the light foreground: WCAG's 4.5:1 for text, all along the rows the
// labels take, sampled in the right-hand margin where only the background lies.
TEST_F(RenderTest, whiteLabelsAreReadableOnEveryLightForegroundBackground) {
    runSystem("17.4");
    for (auto background : {BackgroundColor::black, BackgroundColor::gradientPurple, BackgroundColor::gradientYellow,
                            BackgroundColor::gradientBlue, BackgroundColor::gradientBlack}) {
        SCOPED_TRACE(static_cast<int>(background));
        const Torchlet_WidgetEntryView view(entry(configuration(), background));
        const widgets::EnvironmentValues environment{WidgetFamily::systemMedium, ColorScheme::light};
        const widgets::EnvironmentScope scope(environment);
        const auto& catalog = widgets::AssetCatalog::main();
        const auto laidOut = widgets::layOutWidget(widgets::View(view), WidgetFamily::systemMedium, catalog);
        const auto drawn = widgets::drawWidget(laidOut, Appearance::light, kScale, catalog);
        std::vector<ui::Rect> labels;
        textFrames(laidOut.placed, labels);
        ASSERT_EQ(labels.size(), 2u);
        const int margin = static_cast<int>((laidOut.size.width - 8) * kScale);
        double lowest = 21;
        for (const auto& label : labels)
            for (int y = static_cast<int>(label.minY() * kScale); y < static_cast<int>(label.maxY() * kScale); ++y)
                lowest = std::min(lowest, contrast(ui::Color::white(), drawn.pixel(margin, y)));
        EXPECT_GE(lowest, 4.5);
    }
}

}  // namespace

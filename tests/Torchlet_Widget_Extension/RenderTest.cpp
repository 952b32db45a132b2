#include "WidgetExtensionFixture.h"

#include "BigPowerButton.h"

#include "widgets/WidgetCanvas.h"

#include <cmath>

using namespace torchlet_widget_extension;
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
widgets::Bitmap widget(const Torchlet_WidgetEntryView& view, WidgetFamily family, ColorScheme scheme) {
    const widgets::EnvironmentValues environment{family, scheme};
    const widgets::EnvironmentScope scope(environment);
    const auto& catalog = widgets::AssetCatalog::main();
    return widgets::drawWidget(widgets::layOutWidget(widgets::View(view), family, catalog), scheme, kScale, catalog);
}

TEST_F(RenderTest, aDarkPurpleBackgroundIsDrawnAtThreeQuarters) {
    const Torchlet_WidgetEntryView view(entry(configuration(), BackgroundColor::gradientPurple));
    const auto dark = widget(view, WidgetFamily::systemMedium, ColorScheme::dark);
    const auto light = widget(view, WidgetFamily::systemMedium, ColorScheme::light);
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
    EXPECT_EQ(widget(view, WidgetFamily::systemMedium, ColorScheme::dark).alpha(x, y), 255) << "never dimmed before 17";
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

TEST_F(RenderTest, theCircularWidgetIsBlackFrom17AndBareOn16AndItsIconStandsOut) {
    const Torchlet_WidgetEntryView view(entry(configuration(std::nullopt, 0, true)));
    const auto on17 = widget(view, WidgetFamily::accessoryCircular, ColorScheme::light);
    EXPECT_EQ(on17.width(), 228);
    EXPECT_EQ(on17.alpha(30, 114), 255);
    EXPECT_EQ(on17.pixel(30, 114), ui::Color::black());
    EXPECT_EQ(on17.alpha(2, 2), 0) << "outside the circle";
    // The sun's disc, drawn untinted on the black.
    EXPECT_EQ(on17.alpha(114, 114), 255);
    EXPECT_GE(contrast(on17.pixel(114, 114), on17.pixel(30, 114)), 3.0);
    runSystem("16.0");
    EXPECT_EQ(widget(view, WidgetFamily::accessoryCircular, ColorScheme::light).alpha(30, 114), 0);
}

// The frames of the texts in a laid-out tree.
void textFrames(const widgets::Placed& p, std::vector<ui::Rect>& out) {
    if (std::holds_alternative<widgets::node::TextLeaf>(p.node->content)) out.push_back(p.frame);
    for (const auto& part : p.parts) textFrames(part, out);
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
        const auto drawn = widgets::drawWidget(laidOut, ColorScheme::light, kScale, catalog);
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

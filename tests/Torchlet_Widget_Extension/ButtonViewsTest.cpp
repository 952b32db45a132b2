/*
 * Renders the home-screen and circular widget views into indented text lines and compares them
 * with expected trees or searches them for lines. The checks cover which modes each family shows,
 * how labels and badges change the tree, the colour theme, and how too-short mode lists fall back
 * to opening the app.
 */
#include "WidgetExtensionFixture.h"

#include "AccessoryCircularWidgetView.h"
#include "HomeScreenWidgetView.h"

#include "LaunchModes/WidgetLaunchMode.h"

using namespace torchlet_widget_extension;
using widgets::WidgetFamily;

namespace {

using ButtonViewsTest = WidgetExtensionTest;

// Resolves identifiers through `allModes`, keeping their order and any duplicates, and drops
// unknown ones. "0" is not in `allModes`, so it is added from `openAppMode`. For example, {"12",
// "3", "5"} gives the sos-led, colour-changing-lamp and stroboscope entries.
std::vector<shared::WidgetLaunchMode> modes(std::initializer_list<const char*> identifiers) {
    std::vector<shared::WidgetLaunchMode> out;
    for (const char* id : identifiers) {
        for (const auto& m : shared::allModes())
            if (m.id == id) out.push_back(m);
        if (std::string(id) == "0") out.push_back(shared::openAppMode());
    }
    return out;
}

TEST_F(ButtonViewsTest, theMediumWidgetIsTheBigButtonWithItsBadgeAndAColumnOfTwo) {
    // The first mode becomes the big button and the widget URL; the next two form the column. The
    // 38 shows up as the 38×38 frame of the badge icons and of the mask's notch.
    const HomeScreenWidgetView view(foregroundColor::light, true, modes({"12", "3", "5"}), 38);
    const std::vector<std::string> expected{
        "HomeScreenWidgetView",
        "  HStack(center, spacing 16) frame(maxWidth ∞) widgetURL(torchlet://sos-led)",
        "    Link torchlet://sos-led",
        "      ZStack(bottomLeading)",
        "        BigPowerButton",
        "          ZStack(center)",
        "            Circle fill(LinearGradient(white@0.1 → white@0.2, top → bottom)) overlay(center) mask(center)",
        "              overlay:",
        "                ZStack(center)",
        "                  Circle strokeBorder(white@0.25, lineWidth 1)",
        "                  Image \"powerIcon\" template foregroundColor(white) unredacted",
        "              mask:",
        "                ZStack(bottomLeading) compositingGroup luminanceToAlpha",
        "                  Rectangle fill(white)",
        "                  Circle fill(black) frame(38×38)",
        "        SmallCircleIcon",
        "          Image \"sosModeIcon\" template foregroundColor(white) unredacted frame(38×38) background(center)",
        "            background:",
        "              Circle strokeBorder(white@0.25, lineWidth 1)",
        "    VStack(leading, spacing 20) frame(maxWidth ∞, leading)",
        "      Link torchlet://colorchanginglamp",
        "        SmallCircleButton",
        "          HStack(center)",
        "            SmallCircleIcon",
        "              Image \"colorChangingModeIcon\" template foregroundColor(white) unredacted frame(38×38) background(center)",
        "                background:",
        "                  Circle strokeBorder(white@0.25, lineWidth 1)",
        "            Text \"Color-changing Lamp\" minimumScaleFactor(0.5) allowsTightening font(subheadline) foregroundColor(white) lineLimit(2)",
        "      Link torchlet://stroboscope",
        "        SmallCircleButton",
        "          HStack(center)",
        "            SmallCircleIcon",
        "              Image \"strobeModeIcon\" template foregroundColor(white) unredacted frame(38×38) background(center)",
        "                background:",
        "                  Circle strokeBorder(white@0.25, lineWidth 1)",
        "            Text \"Stroboscope\" minimumScaleFactor(0.5) allowsTightening font(subheadline) foregroundColor(white) lineLimit(2)",
    };
    EXPECT_EQ(tree(view, WidgetFamily::systemMedium), expected);
}

TEST_F(ButtonViewsTest, theSmallWidgetIsOneButtonAndAFourthModeIsNeverShown) {
    const HomeScreenWidgetView view(foregroundColor::auto_, true, modes({"1", "2", "4", "6"}), 38);
    auto small = tree(view, WidgetFamily::systemSmall);
    EXPECT_EQ(count(small, "Link "), 1u);
    EXPECT_FALSE(has(small, "VStack"));
    auto medium = tree(view, WidgetFamily::systemMedium);
    EXPECT_EQ(count(medium, "Link "), 3u);
    EXPECT_FALSE(has(medium, "torchlet://sos"));
}

TEST_F(ButtonViewsTest, withoutLabelsNoBadgeNoNotchAndNoNames) {
    const HomeScreenWidgetView view(foregroundColor::dark, false, modes({"12", "3", "5"}), 38);
    auto lines = tree(view, WidgetFamily::systemMedium);
    // Without labels, the mask's notch circle is filled white rather than black, which leaves no
    // notch cut out.
    EXPECT_TRUE(has(lines, "Circle fill(white) frame(38×38)"));
    EXPECT_FALSE(has(lines, "fill(black)"));
    // Two icons remain, one for each button in the column; the big button has no badge.
    EXPECT_EQ(count(lines, "SmallCircleIcon"), 2u) << "only the column's icons";
    EXPECT_FALSE(has(lines, "Text "));
}

TEST_F(ButtonViewsTest, theThemeTable) {
    struct Case {
        foregroundColor foreground;
        const char* theme;
        const char* gradient;
    };
    const Case cases[] = {
        {foregroundColor::auto_, "foregroundColor(label)", "LinearGradient(label@0.2 → label@0, top → bottom)"},
        {foregroundColor::light, "foregroundColor(white)", "LinearGradient(white@0.1 → white@0.2, top → bottom)"},
        {foregroundColor::dark, "foregroundColor(black)", "LinearGradient(black@0.2 → black@0, top → bottom)"},
    };
    for (const auto& c : cases) {
        auto lines = tree(HomeScreenWidgetView(c.foreground, true, modes({"1", "2", "3"}), 38), WidgetFamily::systemMedium);
        EXPECT_EQ(count(lines, c.theme), 6u) << c.theme;  // the power icon, the badge, two icons, two names
        EXPECT_TRUE(has(lines, c.gradient)) << c.gradient;
    }
}

// The views draw the open-app entry wherever the list holds fewer modes than the family shows.
TEST_F(ButtonViewsTest, missingEntriesOpenTheApp) {
    // An empty list fills all three medium slots with the open-app link, and the widget URL is the
    // bare scheme.
    auto empty = tree(HomeScreenWidgetView(foregroundColor::auto_, true, {}, 38), WidgetFamily::systemMedium);
    EXPECT_EQ(count(empty, "Link "), 3u);
    EXPECT_EQ(count(empty, "Link torchlet://"), 3u);
    // Any link starting with "s" or "c" would be a light mode (simple, sos, stroboscope, color…),
    // so none appear.
    EXPECT_FALSE(has(empty, "Link torchlet://s") || has(empty, "Link torchlet://c"));
    EXPECT_TRUE(has(empty, "widgetURL(torchlet://)"));
    auto one = tree(HomeScreenWidgetView(foregroundColor::auto_, true, modes({"11"}), 38), WidgetFamily::systemMedium);
    EXPECT_TRUE(has(one, "Link torchlet://stroboscope-led"));
    // The one LED mode takes the big button; the two column buttons show the open-app name, hence
    // the count of two.
    EXPECT_EQ(count(one, R"(Text "Open Torchlet")"), 2u);

    // The circular view with labels on and an empty list draws the widget background behind the
    // open-app icon.
    auto circle = tree(AccessoryCircularWidgetView{true, {}}, WidgetFamily::accessoryCircular);
    EXPECT_EQ(circle, (std::vector<std::string>{"AccessoryCircularWidgetView", "  ZStack(center) widgetURL(torchlet://)",
                                                "    AccessoryWidgetBackground", "    Image \"simpleModeIcon\""}));
}

TEST_F(ButtonViewsTest, theCircularWidgetIsTheFirstModesIconAloneWithoutLabels) {
    // With labels off, the background layer is dropped, and only the first mode's icon and URL are
    // used.
    auto lines = tree(AccessoryCircularWidgetView{false, modes({"12", "3"})}, WidgetFamily::accessoryCircular);
    EXPECT_EQ(lines, (std::vector<std::string>{"AccessoryCircularWidgetView", "  ZStack(center) widgetURL(torchlet://sos-led)",
                                               "    Image \"sosModeIcon\""}));
}

}  // namespace

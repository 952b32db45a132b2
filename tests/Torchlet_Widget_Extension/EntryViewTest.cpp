/*
 * Builds `Torchlet_WidgetEntryView` values from fixture-made entries and checks what each one
 * settles. That covers the resolved launch modes, whether labels show, the foreground colour and
 * the background layers drawn on each system version. It also covers the circular family's
 * container and whether later edits to the configuration reach a view that already exists.
 */
#include "WidgetExtensionFixture.h"

#include "LaunchModes/WidgetLaunchMode.h"

using namespace torchlet_widget_extension;
using widgets::ColorScheme;
using widgets::WidgetFamily;

namespace {

using EntryViewTest = WidgetExtensionTest;

// Reduces resolved modes to their identifiers so that whole lists compare in one assertion.
std::vector<std::string> ids(const std::vector<shared::WidgetLaunchMode>& modes) {
    std::vector<std::string> out;
    for (const auto& m : modes) out.push_back(m.id);
    return out;
}

TEST_F(EntryViewTest, configuredLaunchModesResolveAgainstTheTable) {
    struct Case {
        const char* what;
        std::optional<Identifiers> configured;
        std::vector<std::string> expected;
    };
    // Each identifier is replaced by its table entry, or by the open-app entry when none matches;
    // "01" and "1 " do not equal "1", so both become "0".
    const Case cases[] = {
        {"never configured: the three defaults", std::nullopt, {"0", "3", "5"}},
        {"an unknown identifier opens the app", Identifiers{"12", "99", "3"}, {"12", "0", "3"}},
        {"a mode without identifier opens the app", Identifiers{std::nullopt}, {"0"}},
        {"a present empty list stays empty", Identifiers{}, {}},
        {"whole texts only; duplicates stay", Identifiers{"10", "1", "10", "01", "1 "}, {"10", "1", "10", "0", "0"}},
        {"open the app is no light mode, so it falls back to itself", Identifiers{"0"}, {"0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The view resolves the modes when it is constructed, from the entry's configuration.
        const Torchlet_WidgetEntryView view(entry(configuration(c.configured)));
        EXPECT_EQ(ids(view.selectedLaunchModes), c.expected);
    }
    // The fallback in the middle slot is the whole open-app entry, so it carries that entry's name
    // as well as its identifier.
    const Torchlet_WidgetEntryView view(entry(configuration(Identifiers{"12", "99", "3"})));
    EXPECT_EQ(view.selectedLaunchModes[0].launchURL.absoluteString(), "torchlet://sos-led");
    EXPECT_EQ(view.selectedLaunchModes[1].name, shared::openAppMode().name);
    EXPECT_EQ(view.selectedLaunchModes[2].imageName, "colorChangingModeIcon");
}

TEST_F(EntryViewTest, labelsAndBadgesShowUnlessSimpleLookIsOn) {
    // Labels show when simple look is unset or false and hide when it is true.
    EXPECT_TRUE(Torchlet_WidgetEntryView(entry(configuration())).showLabelsAndBadges);
    EXPECT_TRUE(Torchlet_WidgetEntryView(entry(configuration(std::nullopt, 0, false))).showLabelsAndBadges);
    EXPECT_FALSE(Torchlet_WidgetEntryView(entry(configuration(std::nullopt, 0, true))).showLabelsAndBadges);
    auto numbered = configuration();
    // A stored number, here 2, also hides the labels.
    numbered->setSimpleLook(std::make_shared<const foundation::Value>(2));
    EXPECT_FALSE(Torchlet_WidgetEntryView(entry(numbered)).showLabelsAndBadges);
}

TEST_F(EntryViewTest, theForegroundFollowsTheBackground) {
    // Only the system background follows the appearance; white takes the dark foreground, and
    // black and every gradient take the light one.
    const std::pair<BackgroundColor, foregroundColor> cases[] = {
        {BackgroundColor::system, foregroundColor::auto_},         {BackgroundColor::white, foregroundColor::dark},
        {BackgroundColor::black, foregroundColor::light},          {BackgroundColor::gradientPurple, foregroundColor::light},
        {BackgroundColor::gradientYellow, foregroundColor::light}, {BackgroundColor::gradientBlue, foregroundColor::light},
        {BackgroundColor::gradientBlack, foregroundColor::light},
    };
    for (const auto& [background, foreground] : cases)
        EXPECT_EQ(Torchlet_WidgetEntryView(entry(configuration(), background)).foregroundColor, foreground) << int(background);
}

// From 17, dark appearance dims white to 0.9, purple and blue to 0.75 and yellow to 0.85. System,
// black and the black gradient do not change.
TEST_F(EntryViewTest, backgroundsDimInTheDarkFromSystem17Only) {
    const std::string purple = R"(LinearGradient("gradientPurpleTop" → "gradientPurpleBottom", top → bottom))";
    const std::string yellow = R"(LinearGradient("gradientYellowTop" → "gradientYellowBottom", top → bottom))";
    const std::string blue = R"(LinearGradient("gradientBlueTop" → "gradientBlueBottom", top → bottom))";
    const std::string black = "LinearGradient(black → grey(0.15), top → bottom)";
    struct Case {
        BackgroundColor background;
        std::string light, dark, stacked;
    };
    const Case cases[] = {
        {BackgroundColor::system, "Color systemBackground", "Color systemBackground", "Color systemBackground"},
        {BackgroundColor::black, "Color black", "Color black", "Color black"},
        {BackgroundColor::white, "Color white", "Color white@0.9", "Color white"},
        {BackgroundColor::gradientPurple, purple + " opacity(1)", purple + " opacity(0.75)", purple},
        {BackgroundColor::gradientYellow, yellow + " opacity(1)", yellow + " opacity(0.85)", yellow},
        {BackgroundColor::gradientBlue, blue + " opacity(1)", blue + " opacity(0.75)", blue},
        {BackgroundColor::gradientBlack, black, black, black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.background));
        const Torchlet_WidgetEntryView view(entry(configuration(), c.background));
        // The version is switched after the view exists, so what is drawn depends on the system at
        // render time, not at construction.
        runSystem("17.0");
        auto light = tree(view, WidgetFamily::systemMedium, ColorScheme::light);
        auto dark = tree(view, WidgetFamily::systemMedium, ColorScheme::dark);
        EXPECT_EQ(light.at(1), "  HomeScreenWidgetView widgetAccentable containerBackground(widget, center)");
        EXPECT_EQ(light.at(2), "    containerBackground:");
        EXPECT_EQ(light.at(3), "      " + c.light);
        EXPECT_EQ(dark.at(3), "      " + c.dark);
        // Before 17 the layer lies behind the content padded by 20, the same in both appearances.
        runSystem("16.4");
        for (auto scheme : {ColorScheme::light, ColorScheme::dark}) {
            auto stacked = tree(view, WidgetFamily::systemMedium, scheme);
            EXPECT_EQ(stacked.at(1), "  ZStack(center)");
            EXPECT_EQ(stacked.at(2), "    " + c.stacked);
            EXPECT_EQ(stacked.at(3), "    HomeScreenWidgetView padding(all, 20)");
            EXPECT_FALSE(has(stacked, "containerBackground") || has(stacked, "widgetAccentable"));
        }
    }
}

TEST_F(EntryViewTest, theCircularWidgetGetsABlackContainerFrom17NoneOn16AndNothingBefore) {
    // White is chosen to show that the circular container is black whatever the configured
    // background.
    const Torchlet_WidgetEntryView view(entry(configuration(), BackgroundColor::white));
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"17.0",
         {"Torchlet_WidgetEntryView", "  AccessoryCircularWidgetView containerBackground(widget, center)",
          "    containerBackground:", "      Color black"}},
        {"16.0", {"Torchlet_WidgetEntryView", "  AccessoryCircularWidgetView"}},
        {"15.0", {"Torchlet_WidgetEntryView", "  EmptyView"}},
    };
    for (const auto& [system, head] : cases) {
        // On 16 the circular view has no container; on 15 the entry view draws an `EmptyView` in
        // its place.
        runSystem(system);
        auto lines = tree(view, WidgetFamily::accessoryCircular);
        ASSERT_GE(lines.size(), head.size()) << system;
        // Only the leading lines are compared; the view's own subtree below them is not checked
        // here.
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(head.size())), head) << system;
    }
}

TEST_F(EntryViewTest, oneValueDrawsInAnyFamilyAndAppearanceFromWhatItSettledAtCreation) {
    // The raw colour 4 is passed along with an explicit purple background, and labels are on.
    auto configured = configuration(Identifiers{"11", "6"}, 4, false);
    const Torchlet_WidgetEntryView view(entry(configured, BackgroundColor::gradientPurple));
    // Changing the configuration afterwards changes nothing the view settled.
    configured->setLaunchModes(shared::ConfigurationIntent::LaunchModes{});
    configured->setSimpleLook(std::make_shared<const foundation::Value>(true));

    // Small shows the first mode, "11", alone; medium adds "6" and an open-app button. The light
    // and dark appearances give opacity 1 and 0.75.
    auto small = tree(view, WidgetFamily::systemSmall, ColorScheme::light);
    auto medium = tree(view, WidgetFamily::systemMedium, ColorScheme::dark);
    EXPECT_EQ(count(small, "Link "), 1u);
    EXPECT_EQ(count(medium, "Link "), 3u);
    EXPECT_TRUE(has(small, "Link torchlet://stroboscope-led") && has(medium, "Link torchlet://sos"));
    EXPECT_TRUE(has(small, "opacity(1)") && has(medium, "opacity(0.75)"));
    EXPECT_TRUE(has(medium, R"(Text "SOS")"));
    // The view keeps the same configuration object even though it read the modes and labels only
    // once.
    EXPECT_EQ(view.entry.configuration, configured);
}

}  // namespace

/*
 * Exercises the widget extension's timeline provider, the widget and control definitions and the
 * bundle. The checks cover how raw configuration colours map to backgrounds, the placeholder,
 * snapshot and timeline entries and their dates, and concurrent timeline and content requests.
 * They also cover relevance defaults, the families and bundle contents per system version, the
 * widget's texts and intent class, and the control's label and action.
 */
#include "WidgetExtensionFixture.h"

#include "BackgroundColor.h"
#include "LaunchAppControl.h"
#include "Provider.h"
#include "Torchlet_Widget.h"
#include "Torchlet_WidgetBundle.h"
#include "WidgetBackgroundColor.h"

#include "SimpleOpenIntent.h"

#include "widgets/Widget.h"

#include <atomic>
#include <thread>

using namespace torchlet_widget_extension;
using widgets::WidgetFamily;

namespace {

using ProviderTest = WidgetExtensionTest;

// A medium-family context used for every provider request in these tests.
const widgets::TimelineProviderContext kContext{WidgetFamily::systemMedium, {364, 170}, false};

TEST_F(ProviderTest, theConfigurationsColourMapsToTheWidgetsBackground) {
    // Raw 0, the configuration's unknown value, and raw 1 both map to the system background; raw 2
    // to 7 map one to one.
    const BackgroundColor expected[] = {BackgroundColor::system,         BackgroundColor::system,
                                        BackgroundColor::black,          BackgroundColor::white,
                                        BackgroundColor::gradientPurple, BackgroundColor::gradientYellow,
                                        BackgroundColor::gradientBlue,   BackgroundColor::gradientBlack};
    for (std::int64_t raw = 0; raw <= 7; ++raw) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(widgetBackgroundColor(*configuration(std::nullopt, raw)), expected[raw]);
    }
    // Only the base's generic setter could store a value outside the enumeration: it reads as never set.
    shared::ConfigurationIntent odd;
    // 12 matches no colour, so the mapping falls back to system, as for an unset value.
    odd.setParameterValue("backgroundColor", std::int64_t{12});
    EXPECT_EQ(widgetBackgroundColor(odd), BackgroundColor::system);
}

TEST_F(ProviderTest, backgroundColorHasTheRawValuesOneToSevenInAByte) {
    static_assert(sizeof(BackgroundColor) == 1);
    EXPECT_EQ(backgroundColorFromRawValue(1), BackgroundColor::system);
    EXPECT_EQ(backgroundColorFromRawValue(7), BackgroundColor::gradientBlack);
    // 0 and 8 lie outside 1 to 7; -1 and 257 are rejected rather than wrapped into the byte.
    for (std::int64_t raw : {0, 8, -1, 257}) EXPECT_EQ(backgroundColorFromRawValue(raw), std::nullopt) << raw;
    EXPECT_EQ(rawValue(BackgroundColor::gradientPurple), 4);
}

TEST_F(ProviderTest, thePlaceholderIgnoresTheConfiguration) {
    // The placeholder's date is the clock's value when it is made: five seconds here.
    process.clock.advance(foundation::seconds(5));
    const auto placeholder = Provider().placeholder(kContext);
    EXPECT_EQ(placeholder.date, foundation::seconds(5));
    ASSERT_TRUE(placeholder.configuration);
    EXPECT_EQ(placeholder.backgroundColor, BackgroundColor::system);
    EXPECT_EQ(placeholder.configuration->backgroundColor(), shared::BackgroundColors::unknown);
    EXPECT_FALSE(placeholder.configuration->launchModes());
    EXPECT_FALSE(placeholder.configuration->simpleLook());
}

TEST_F(ProviderTest, theTimelineIsTheSnapshotsEntryAloneReloadedAtItsEnd) {
    // Raw 6 maps to gradientBlue in both entries.
    auto configured = configuration(Identifiers{"12"}, 6, true);
    Provider provider;
    std::optional<SimpleEntry> snapshot;
    provider.getSnapshot(configured, kContext, [&](SimpleEntry e) { snapshot = std::move(e); });
    ASSERT_TRUE(snapshot) << "the completion comes before the call returns";

    // Advancing the clock between the calls shows that the snapshot keeps date 0 while the
    // timeline entry takes 2 s.
    process.clock.advance(foundation::seconds(2));
    std::optional<widgets::Timeline<SimpleEntry>> timeline;
    provider.getTimeline(configured, kContext, [&](widgets::Timeline<SimpleEntry> t) { timeline = std::move(t); });
    ASSERT_TRUE(timeline);
    ASSERT_EQ(timeline->entries.size(), 1u);
    EXPECT_EQ(timeline->policy, widgets::TimelineReloadPolicy::atEnd());
    const auto& entry = timeline->entries[0];
    EXPECT_EQ(entry.date, foundation::seconds(2));
    EXPECT_EQ(snapshot->date, 0);
    // The same configuration object travels in both, with the same mapped colour.
    EXPECT_EQ(entry.configuration, configured);
    EXPECT_EQ(snapshot->configuration, configured);
    EXPECT_EQ(entry.backgroundColor, BackgroundColor::gradientBlue);
    EXPECT_EQ(snapshot->backgroundColor, BackgroundColor::gradientBlue);
    EXPECT_EQ(widgets::relevanceOf(entry), std::nullopt);
}

// The framework asks on threads of its choosing: each request builds its own entry and content.
TEST_F(ProviderTest, requestsFromSeveralThreadsAtOnceEachGetTheirEntryAndContent) {
    // Four threads make 20 requests each, 80 in all; odd threads render medium and even threads
    // render small, each under its own environment scope.
    auto body = Torchlet_Widget().body();
    const auto& config = std::get<widgets::IntentConfiguration>(body);
    auto configured = configuration(Identifiers{"12", "99", "3"}, 4);
    std::atomic<int> sound{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            const widgets::EnvironmentValues environment{t % 2 ? WidgetFamily::systemMedium : WidgetFamily::systemSmall,
                                                         widgets::ColorScheme::dark};
            for (int i = 0; i < 20; ++i) {
                auto timeline = config.timeline(configured, kContext);
                const widgets::EnvironmentScope scope(environment);
                auto lines = widgets::describeTree(config.content(timeline->entries.at(0)));
                // A render counts only if it keeps the configured first mode and has a column
                // exactly when the family is medium.
                if (timeline->entries.size() == 1 && has(lines, "Link torchlet://sos-led") &&
                    has(lines, "VStack") == (environment.widgetFamily == WidgetFamily::systemMedium))
                    ++sound;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(sound, 80);
}

TEST_F(ProviderTest, relevanceAndRecommendationsAreTheFrameworksDefaults) {
    Provider provider;
    EXPECT_TRUE(provider.recommendations().empty());
    std::optional<widgets::WidgetRelevance> relevance;
    // The default relevance answers through the run loop, not during the call.
    provider.relevance([&](widgets::WidgetRelevance r) { relevance = std::move(r); });
    EXPECT_FALSE(relevance) << "the default answers later";
    process.process.runLoop().runUntilIdle();
    ASSERT_TRUE(relevance);
    EXPECT_TRUE(relevance->attributes.empty());
}

TEST_F(ProviderTest, familiesAndTheBundleFollowTheSystemVersion) {
    struct Case {
        const char* system;
        std::vector<WidgetFamily> families;
        bool control;
    };
    const std::vector<WidgetFamily> home{WidgetFamily::systemSmall, WidgetFamily::systemMedium};
    // The circular family arrives with 16 and the launch control with 18.
    const std::vector<WidgetFamily> all{WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::accessoryCircular};
    const Case cases[] = {
        {"14.0", home, false}, {"15.7", home, false}, {"16.0", all, false}, {"17.5", all, false}, {"18.0", all, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        runSystem(c.system);
        EXPECT_EQ(Torchlet_Widget().supportedFamilies, c.families);
        const auto list = Torchlet_WidgetBundle().body();
        ASSERT_EQ(list.size(), c.control ? 2u : 1u);
        EXPECT_TRUE(dynamic_cast<const Torchlet_Widget*>(list[0].get()));
        if (c.control) {
            EXPECT_TRUE(dynamic_cast<const LaunchAppControl*>(list[1].get()));
        }
    }
}

TEST_F(ProviderTest, theWidgetIsAnIntentConfigurationWithItsTextsAndFamilies) {
    runSystem("15.0");
    // The widget's families are read at construction, so the later switch to 18 does not add the
    // circular family.
    const Torchlet_Widget widget;  // its families were settled on 15
    runSystem("18.0");
    auto body = widget.body();
    const auto* config = std::get_if<widgets::IntentConfiguration>(&body);
    ASSERT_TRUE(config);
    const foundation::Bundle strings(kBundle, "en");
    EXPECT_EQ(config->kind(), "Torchlet_Widget");
    EXPECT_EQ(config->intentClass(), "ConfigurationIntent");
    EXPECT_EQ(config->displayName(), strings.localizedString("widgetDisplayName"));
    EXPECT_EQ(config->descriptionText(), strings.localizedString("widgetDescription"));
    EXPECT_EQ(config->families(), (std::vector<WidgetFamily>{WidgetFamily::systemSmall, WidgetFamily::systemMedium}));

    // The content of an entry is the entry view made from it.
    auto timeline = config->timeline(configuration(Identifiers{"5"}), kContext);
    ASSERT_TRUE(timeline);
    const widgets::EnvironmentValues small{WidgetFamily::systemSmall, widgets::ColorScheme::light};
    const widgets::EnvironmentScope scope(small);
    const auto lines = widgets::describeTree(config->content(timeline->entries.at(0)));
    EXPECT_EQ(lines.at(0), "Torchlet_WidgetEntryView");
    EXPECT_TRUE(has(lines, "Link torchlet://stroboscope"));

    // The framework hands the provider configurations of the widget's own intent class only.
    auto snapshot = config->snapshot(configuration(), kContext);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->date, 0);
    struct OtherIntent : intents::Intent {
        const intents::IntentDescription& intentDescription() const override {
            static const intents::IntentDescription d{"OtherIntent", {}};
            return d;
        }
    };
    // A configuration of another intent class gets an error naming both classes, not an entry.
    auto refused = config->timeline(std::make_shared<OtherIntent>(), kContext);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().what, "the widget takes ConfigurationIntent as its configuration, not OtherIntent");
}

TEST_F(ProviderTest, theControlOpensTheAppThroughSimpleOpenIntent) {
    runSystem("18.0");
    const LaunchAppControl control;
    // The control's label key is the same one `SimpleOpenIntent` uses for its title.
    EXPECT_EQ(control.label.key, "openShortcut.title");
    auto body = control.body();
    const auto* config = std::get_if<widgets::StaticControlConfiguration>(&body);
    ASSERT_TRUE(config);
    const foundation::Bundle strings(kBundle, "en");
    EXPECT_EQ(config->kind(), "com.quorvane.torchlethd.widget.launch");
    EXPECT_EQ(config->displayNameResource(), control.label);
    EXPECT_FALSE(config->descriptionResource());
    EXPECT_EQ(config->content().label.title, strings.localizedString("openShortcut.title"));
    EXPECT_EQ(config->content().label.imageName, "torchlet.logo");
    // Tapping the control runs `SimpleOpenIntent`, which opens the app.
    EXPECT_TRUE(std::dynamic_pointer_cast<SimpleOpenIntent>(config->content().action));
    // The control's image must exist in the extension's asset catalogue.
    EXPECT_TRUE(widgets::AssetCatalog::main().image("torchlet.logo"));
}

}  // namespace

#include "BareAppProcess.h"
#include "ModeRoutes.h"

#include "LaunchModes/WidgetLaunchMode.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Every text that names a mode finds that mode's row again, and no text names two modes.
TEST(ModeRoutes, EachTextOfAModeLeadsBackToThatMode) {
    std::set<std::string_view> notifications, startupModes, itemNames, titleKeys;
    for (const ModeRoute& route : routes::modes()) {
        SCOPED_TRACE(route.link);
        EXPECT_EQ(routes::forMode(route.mode), &route);
        EXPECT_EQ(&routes::of(route.mode), &route);
        EXPECT_EQ(routes::forLink(route.link), &route);
        EXPECT_EQ(routes::forActivityType(route.activityType), &route);
        EXPECT_EQ(routes::forStartupMode(route.startupMode), &route);
        EXPECT_EQ(routes::nameOf(route.mode), std::string(route.route()));
        EXPECT_EQ(route.link, "torchlet://" + std::string(route.route()));
        EXPECT_TRUE(notifications.insert(route.notification).second);
        EXPECT_TRUE(startupModes.insert(route.startupMode).second);
        EXPECT_TRUE(itemNames.insert(route.itemName).second);
        EXPECT_TRUE(titleKeys.insert(route.titleKey).second);
    }
    EXPECT_EQ(routes::modes().size(), 9u);
}

TEST(ModeRoutes, AValueThatNamesNoModeHasNoRowAndIsNamedByItsNumber) {
    for (int number : {0, 7, 9, 13, -1}) {
        const auto mode = static_cast<LightMode>(number);
        EXPECT_EQ(routes::forMode(mode), nullptr) << number;
        EXPECT_EQ(routes::nameOf(mode), std::to_string(number));
        EXPECT_THROW(routes::of(mode), std::invalid_argument) << number;
    }
    EXPECT_EQ(routes::forStartupMode(routes::kAutoStartupMode), nullptr);
}

// The widget extension writes the links and keeps the modes by number: for each link, its launch-mode
// identifier is the number of the mode the app starts from that link.
TEST(ModeRoutes, TheWidgetsIdentifierOfEachLinkIsTheNumberOfTheModeItStarts) {
    BareAppProcess app;
    auto entries = shared::screenModes();
    for (auto& entry : shared::ledModes()) entries.push_back(std::move(entry));
    ASSERT_EQ(entries.size(), routes::modes().size());
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.launchURL.absoluteString());
        const ModeRoute* route = routes::forLink(entry.launchURL.absoluteString());
        ASSERT_NE(route, nullptr);
        EXPECT_EQ(entry.id, std::to_string(std::to_underlying(route->mode)));
    }
}

}  // namespace

/*
 * Tests that Analytics::logEvent traces each event as one "event" line and appends it to an event
 * log on the phone's storage, which readEventLog reads back. On the trace line, parameters are
 * sorted by name and printed in their shortest form. The fixture's TestPhone supplies the storage,
 * clock and trace. readLog reads the log at the path Analytics derives from that storage. One test
 * relaunches the phone between two bootstraps and checks that records from both processes come
 * back in order.
 */
#include "TestPhone.h"

#include "services/Analytics.h"
#include "services/EventLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::Dictionary;
using services::Analytics;
using services::Event;
using Lines = std::vector<std::string>;

class AnalyticsTest : public testing::Test {
protected:
    services::EventLog readLog() { return services::readEventLog(Analytics::eventLogPath(phone.storage())); }

    TestPhone phone;
};

TEST_F(AnalyticsTest, TracesParametersSortedByNameInTheirShortestForm) {
    Analytics::logEvent("Toggle_Lock_Screen");
    // Names sort bytewise, so "Upper" comes before "bool": capitals sort before lowercase letters.
    // The float 0.8f is printed as 0.8, not with its full binary expansion.
    Analytics::logEvent(
        "mixed", {{"text", "led-simple"}, {"float", 0.8f}, {"double", 0.25}, {"integer", 3}, {"bool", true}, {"Upper", "first"}});
    Analytics::logEvent("strings", Analytics::StringParameters{{"b", "2"}, {"a", "1"}});
    EXPECT_EQ(phone.trace.linesOfKind("event"),
              (Lines{"Toggle_Lock_Screen", "mixed Upper=first bool=true double=0.25 float=0.8 integer=3 text=led-simple",
                     "strings a=1 b=2"}));
}

TEST_F(AnalyticsTest, EventLogSurvivesANewProcessAndDecodesInOrder) {
    Dictionary values{{"text", "x y"}, {"float", 0.8f}, {"double", 1e-9}, {"integer", -42}, {"bool", false}};
    Analytics::bootstrap();
    Analytics::logEvent("view_item", {{"item_name", "led-simple"}});
    // Only this advance moves the clock, so the first event carries time 0 and the second carries
    // 1.5 s.
    phone.clock.advance(foundation::seconds(1.5));
    Analytics::logEvent("values", values);
    // The relaunch does not move the clock, so the event logged after it also carries 1.5 s.
    phone.relaunch();
    Analytics::bootstrap();
    Analytics::logEvent("Toggle_Lock_Screen");

    auto log = readLog();
    EXPECT_EQ(log.events, (std::vector<Event>{{0, "view_item", {{"item_name", "led-simple"}}},
                                              {foundation::seconds(1.5), "values", values},
                                              {foundation::seconds(1.5), "Toggle_Lock_Screen", {}}}));
    EXPECT_EQ(log.damagedRecords, 0u);
    EXPECT_EQ(log.incompleteTailBytes, 0u);
}

// With no file at the log path, the read gives no events and no tail bytes rather than an error.
TEST_F(AnalyticsTest, MissingLogIsEmpty) {
    auto log = readLog();
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(log.incompleteTailBytes, 0u);
}

}  // namespace

#include "TestPhone.h"

#include "services/Analytics.h"
#include "services/EventLog.h"
#include "services/EventRecordCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using services::Analytics;
using services::EventRecordCodec;

// A crash mid-write leaves the start of a record: the parameter is how many of its bytes are left,
// or -1 for all but the last.
class TruncatedTailTest : public testing::TestWithParam<int> {
protected:
    std::filesystem::path logPath() const { return Analytics::eventLogPath(phone.storage()); }

    // Logs "first" and "second", ends the process and cuts "second" short; the bytes of "first".
    std::uintmax_t logTwoAndCutTheSecond() {
        Analytics::logEvent("first", {{"n", 1}});
        auto firstSize = std::filesystem::file_size(logPath());
        Analytics::logEvent("second", {{"item_name", "screen-color-changing"}});
        auto fullSize = std::filesystem::file_size(logPath());
        auto kept = GetParam() < 0 ? fullSize - firstSize - 1 : static_cast<std::uintmax_t>(GetParam());
        phone.quit();
        std::filesystem::resize_file(logPath(), firstSize + kept);
        return firstSize;
    }

    TestPhone phone;
};

TEST_P(TruncatedTailTest, IsSkippedAndEarlierRecordsAreKept) {
    auto firstSize = logTwoAndCutTheSecond();
    auto log = services::readEventLog(logPath());
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].name, "first");
    EXPECT_EQ(log.incompleteTailBytes, std::filesystem::file_size(logPath()) - firstSize);
}

TEST_P(TruncatedTailTest, IsCutBeforeTheNextProcessAppends) {
    auto firstSize = logTwoAndCutTheSecond();
    auto cut = std::filesystem::file_size(logPath()) - firstSize;
    phone.relaunch();
    Analytics::logEvent("third");

    auto log = services::readEventLog(logPath());
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].name, "first");
    EXPECT_EQ(log.events[1].name, "third");
    EXPECT_EQ(log.incompleteTailBytes, 0u);
    EXPECT_EQ(phone.trace.linesOfKind("log"),
              std::vector<std::string>{"Analytics: cut an incomplete record of " + std::to_string(cut) +
                                       " bytes from the end of the event log"});
}

INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedTailTest, testing::Values(1, 10, -1));

TEST(EventLogTest, DamagedRecordIsSkippedAndLaterOnesAreRead) {
    std::vector<std::uint8_t> bytes;
    EventRecordCodec::append(1, "before", {}, bytes);
    bytes.insert(bytes.end(), {3, 0xff, 0xff, 0xff});  // a complete record whose message is garbage
    EventRecordCodec::append(2, "after", {{"k", "v"}}, bytes);

    auto log = services::decodeEventLog(bytes);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].name, "before");
    EXPECT_EQ(log.events[1].name, "after");
    EXPECT_EQ(log.damagedRecords, 1u);
    EXPECT_EQ(log.incompleteTailBytes, 0u);
}

}  // namespace

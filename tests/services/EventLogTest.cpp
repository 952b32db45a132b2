/*
 * Tests the event log on disk. EventRecordCodec appends records to a byte buffer. EventFrameCodec
 * wraps payloads in frames, each ending in a zero byte, after a file header. EventLogWriter writes
 * framed records to a file. decodeEventLog and readEventLog read the events back, counting damaged
 * records and incomplete tail bytes. The tests cut, overwrite or replace the log and check that
 * only the damaged records are lost. They also check that the next process moves bad tail bytes,
 * or a non-file, aside as ".damaged-1" with one "log" line. A log in the unframed record format,
 * taken from test data, is checked to be rewritten in frames on the next append.
 */
#include "TestPhone.h"

#include "services/Analytics.h"
#include "services/EventFrameCodec.h"
#include "services/EventLog.h"
#include "services/EventLogWriter.h"
#include "services/EventRecordCodec.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using services::Analytics;
using services::EventRecordCodec;

// A crash mid-write leaves the start of a record: the parameter is how many of its bytes are left,
// or -1 for all but the last.
class TruncatedTailTest : public testing::TestWithParam<int> {
protected:
    // The log path comes from the phone's storage, so each test's TestPhone gives it a fresh log.
    std::filesystem::path logPath() const { return Analytics::eventLogPath(phone.storage()); }

    // Logs "first" and "second", ends the process and cuts "second" short; the bytes of "first".
    std::uintmax_t logTwoAndCutTheSecond() {
        Analytics::logEvent("first", {{"n", 1}});
        auto firstSize = std::filesystem::file_size(logPath());
        Analytics::logEvent("second", {{"item_name", "screen-color-changing"}});
        auto fullSize = std::filesystem::file_size(logPath());
        // With the parameter -1, everything of "second" but its last byte is kept. For example, a
        // 40-byte record keeps 39 bytes. Otherwise the parameter is the byte count to keep.
        auto kept = GetParam() < 0 ? fullSize - firstSize - 1 : static_cast<std::uintmax_t>(GetParam());
        // The process ends before the cut, as a crash would, so nothing in it appends after the
        // file is shortened.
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
    // The tail count is exactly the bytes left of "second", that is, the file size beyond "first".
    EXPECT_EQ(log.incompleteTailBytes, std::filesystem::file_size(logPath()) - firstSize);
}

TEST_P(TruncatedTailTest, IsMovedAsideBeforeTheNextProcessAppends) {
    auto firstSize = logTwoAndCutTheSecond();
    // The cut bytes are captured before the relaunch, so they can later be compared with the file
    // moved aside.
    const std::string cutBytes = TempFolder::read(logPath()).substr(firstSize);
    phone.relaunch();
    Analytics::logEvent("third");

    auto log = services::readEventLog(logPath());
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].name, "first");
    EXPECT_EQ(log.events[1].name, "third");
    EXPECT_EQ(log.incompleteTailBytes, 0u);
    const std::string aside = logPath().string() + ".damaged-1";
    // The single log line states the tail's byte count and the aside path.
    EXPECT_EQ(phone.trace.linesOfKind("log"),
              std::vector<std::string>{"Analytics: the event log ended in " + std::to_string(cutBytes.size()) +
                                       " bytes that make no record; moved aside as " + aside});
    EXPECT_EQ(TempFolder::read(aside), cutBytes);
}

// Three cuts: one byte, ten bytes, and all but the last byte of the record.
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
    // The garbage record counts as damaged while the records on both sides of it are read.
    EXPECT_EQ(log.damagedRecords, 1u);
    EXPECT_EQ(log.incompleteTailBytes, 0u);
}

}  // namespace

namespace {

// The test data folder comes from the TORCHLET_TEST_DATA macro.
const std::filesystem::path kData = TORCHLET_TEST_DATA;

std::vector<std::string> names(const services::EventLog& log) {
    std::vector<std::string> out;
    // describeEvent is given an empty name, so every line has a double space after the event name,
    // and an event with no parameters gives "after " with a trailing space.
    for (const auto& e : log.events) out.push_back(e.name + " " + services::describeEvent("", e.parameters));
    return out;
}

}  // namespace

TEST(EventLogTest, OneBadLengthByteCostsOneRecordAndTheNextLaunchKeepsTheRest) {
    // Six events of the tour; the second record's length byte claims nine bytes of the third.
    TestPhone phone;
    const auto path = Analytics::eventLogPath(phone.storage());
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(kData / "bad-length-byte.log", path);
    // Five of the six records are sound; the record overrun by the bad length is the only one
    // lost.
    const std::vector<std::string> sound = {
        "view_item  item_name=led-simple",    "view_item  item_name=led-sos",
        "view_item  item_name=screen-simple", "view_item  item_name=screen-color-changing",
        "view_item  item_name=screen-strobe",
    };
    auto before = services::readEventLog(path);
    EXPECT_EQ(names(before), sound);
    EXPECT_EQ(before.damagedRecords, 1u);
    EXPECT_EQ(before.incompleteTailBytes, 0u);

    // The damage is inside the log, not at its tail, so the next process appends without moving
    // anything aside or tracing a line.
    phone.relaunch();
    Analytics::logEvent("after");
    auto after = services::readEventLog(path);
    auto expected = sound;
    expected.push_back("after ");
    EXPECT_EQ(names(after), expected);
    EXPECT_TRUE(phone.trace.linesOfKind("log").empty());
}

TEST(EventLogTest, DamageAnywhereIsSkippedAndEverySoundRecordRead) {
    std::vector<std::uint8_t> clean;
    for (int i = 0; i < 8; ++i) EventRecordCodec::append(i, "e" + std::to_string(i), {{"n", i}}, clean);
    std::vector<std::size_t> starts;
    // Walking the buffer by each record's size finds where every record starts.
    for (std::size_t at = 0; at < clean.size(); at += EventRecordCodec::recordAt(clean, at).size) starts.push_back(at);
    ASSERT_EQ(starts.size(), 8u);
    // Every byte of the fourth record overwritten in turn, with values that lengthen, shorten or garble it.
    for (std::size_t at = starts[3]; at < starts[4]; ++at) {
        for (std::uint8_t value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
            // A value equal to the existing byte is skipped, so every decode sees exactly one
            // changed byte.
            if (clean[at] == value) continue;
            auto bytes = clean;
            bytes[at] = value;
            auto log = services::decodeEventLog(bytes);
            std::vector<std::string> read;
            for (const auto& e : log.events) read.push_back(e.name);
            const std::vector<std::string> others = {"e0", "e1", "e2", "e4", "e5", "e6", "e7"};
            // Only the damaged record may be missing, or read changed (a byte of its text).
            if (read.size() == 8) read.erase(read.begin() + 3);
            EXPECT_EQ(read, others) << "byte " << at << " = " << int(value);
            EXPECT_EQ(log.incompleteTailBytes, 0u) << "byte " << at << " = " << int(value);
        }
    }
}

TEST(EventLogTest, SomethingElseInTheLogsPlaceIsKeptAsideWithOneLineAndEventsAreLoggedAgain) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Each case puts a non-file at the log path. The first logEvent must move it aside and start a
    // new log that holds that one event.
    const Case cases[] = {
        {"is a folder, not a file", [](const auto& p) { std::filesystem::create_directories(p); }},
        {"is a FIFO, not a file", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"is a link, not a file", [](const auto& p) { std::filesystem::create_symlink("/dev/null", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestPhone phone;
        const auto path = Analytics::eventLogPath(phone.storage());
        std::filesystem::create_directories(path.parent_path());
        c.make(path);
        Analytics::logEvent("first");
        EXPECT_EQ(phone.trace.linesOfKind("log"),
                  std::vector<std::string>{"Analytics: the event log " + path.string() + " " + c.what + "; kept aside as " +
                                           path.string() + ".damaged-1"});
        // One event means a fresh regular log was created in place of the moved-aside entry.
        EXPECT_EQ(services::readEventLog(path).events.size(), 1u);
    }
}

TEST(EventLogTest, ARecordLongerThanAnyReaderLooksAheadIsRefused) {
    std::vector<std::uint8_t> bytes;
    // The text alone is kMaxRecordBytes long, so the record with its name exceeds the limit.
    // append returns false and leaves the buffer untouched.
    EXPECT_FALSE(EventRecordCodec::append(0, "big", {{"text", std::string(EventRecordCodec::kMaxRecordBytes, 'x')}}, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(EventRecordCodec::append(0, "small", {{"text", std::string(100, 'x')}}, bytes));
}

TEST(EventLogTest, ARecordAppendedAfterDamageNeverHidesWhatWasReadBefore) {
    // Logs of an earlier build, damaged as the fuzzer damaged them: claims left dangling that a later record
    // could complete; the fifth made its reader pick another record inside the damage once one followed.
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        TestPhone phone;
        const auto path = Analytics::eventLogPath(phone.storage());
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(kData / ("append-after-damage-" + std::to_string(i) + ".log"), path);
        // What the damaged log reads as before the append is the reference for the comparison
        // below.
        const auto before = services::readEventLog(path);
        ASSERT_FALSE(before.events.empty());
        phone.relaunch();
        Analytics::logEvent("after");
        auto after = services::readEventLog(path).events;
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back().name, "after");
        after.pop_back();
        // The appended record must only add itself: every event read before is read again,
        // unchanged and in order.
        EXPECT_EQ(after, before.events);
    }
}

// An earlier build's log is rewritten in frames when the app next logs: the payloads of its frames make
// its bytes again, records and damage alike.
TEST(EventLogTest, ALogOfAnEarlierBuildIsRewrittenInFramesWithEveryByteKept) {
    TestPhone phone;
    const auto path = Analytics::eventLogPath(phone.storage());
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(kData / "bad-length-byte.log", path);
    phone.relaunch();
    Analytics::logEvent("after");

    const std::string log = TempFolder::read(path);
    // A framed log begins with kHeader; frames follow, each ending at a zero byte.
    ASSERT_TRUE(log.starts_with(services::EventFrameCodec::kHeader));
    std::string joined;
    std::vector<std::uint8_t> last;
    for (std::size_t at = services::EventFrameCodec::kHeader.size(); at < log.size();) {
        const auto end = log.find('\0', at);
        ASSERT_NE(end, std::string::npos);
        auto payload = services::EventFrameCodec::decode({reinterpret_cast<const std::uint8_t*>(log.data()) + at, end - at});
        ASSERT_TRUE(payload && !payload->empty());
        // A payload starting with a 0 byte carries kept bytes of the unframed log after that
        // marker, which is dropped. Any other payload is joined whole.
        const bool kept = payload->front() == 0;
        joined.append(reinterpret_cast<const char*>(payload->data()) + kept, payload->size() - kept);
        last = *payload;
        at = end + 1;
    }
    std::vector<std::uint8_t> after;
    // The clock has not moved since logEvent, so this rebuilds the exact bytes of the appended
    // record.
    EventRecordCodec::append(phone.clock.now(), "after", {}, after);
    EXPECT_EQ(last, after);
    // The frames' payloads reproduce the original file byte for byte, damage included, followed by
    // the new record.
    EXPECT_EQ(joined, TempFolder::read(kData / "bad-length-byte.log") + std::string(after.begin(), after.end()));
}

TEST(EventLogTest, InFramesDamageCostsTheFramesItTouchesAndNoOther) {
    TempFolder tmp;
    const auto path = tmp.path / "events.log";
    {
        // The writer goes out of scope before the file is read, so the file holds all eight
        // frames.
        services::EventLogWriter writer(path);
        for (int i = 0; i < 8; ++i) ASSERT_TRUE(writer.append(i, "e" + std::to_string(i), {{"n", i}}));
    }
    const std::string clean = TempFolder::read(path);
    std::vector<std::size_t> ends;
    // Each zero byte after the header ends one frame.
    for (auto at = clean.find('\0', services::EventFrameCodec::kHeader.size()); at != std::string::npos;
         at = clean.find('\0', at + 1))
        ends.push_back(at);
    ASSERT_EQ(ends.size(), 8u);
    // Every byte of the fourth frame, its end included, overwritten in turn.
    for (std::size_t at = ends[2] + 1; at <= ends[3]; ++at) {
        for (char value : {'\x00', '\x01', '\x7f', '\x80', '\xff'}) {
            // A value equal to the existing byte is skipped, so every decode changes exactly one
            // byte.
            if (clean[at] == value) continue;
            auto bytes = clean;
            bytes[at] = value;
            auto log = services::decodeEventLog({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
            std::vector<std::string> read;
            for (const auto& e : log.events) read.push_back(e.name);
            // The fourth may be read changed (a byte of its text) or not at all; its end joins it to the fifth.
            std::vector<std::string> expected = {"e0", "e1", "e2", "e4", "e5", "e6", "e7"};
            // Overwriting the fourth frame's terminator joins it to the fifth frame, so "e4" is
            // lost along with the fourth.
            if (at == ends[3]) expected.erase(expected.begin() + 3);
            // One extra name means the fourth frame was read with a changed text byte; it is
            // dropped before comparing.
            if (read.size() == expected.size() + 1) read.erase(read.begin() + 3);
            EXPECT_EQ(read, expected) << "byte " << at << " = " << int(value);
            EXPECT_EQ(log.incompleteTailBytes, 0u) << "byte " << at << " = " << int(value);
        }
    }
}

/*
 * Tests printEventLog, which prints a device folder's analytics event log as one line per event,
 * showing the seconds, "event", the name and key=value parameters. On success it returns 0. When
 * the folder or the log is unusable it returns 2, writes a message naming the path to stderr and
 * leaves the output empty. The fixture owns a folder from makeFolder that it removes on
 * destruction. launchTwice fills that folder by running a scenario through the simulator.
 */
#include "EventsCommand.h"
#include "Simulator.h"
#include "TestProcess.h"

#include "services/Analytics.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sstream>

namespace {

struct EventsCommandTest : ::testing::Test {
    std::filesystem::path dir = TestProcess::makeFolder();
    ~EventsCommandTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Two launches of the app on one device folder, each logging the LED screen's start-up mode (no ads:
    // the consent service does not let them be requested).
    void launchTwice() {
        device::Device device{dir};
        std::ostringstream errors;
        torchlet::Simulator sim{device, errors};
        torchlet::installDeliverables(device);
        torchlet::addAllCommands(sim);
        std::istringstream scenario(
            "device camera=torch consent-after=no\nlaunch\nwait 1\nquit\nsettings startup_mode=sos-led\nlaunch\nquit\n");
        ASSERT_EQ(sim.run(scenario, "s.scenario"), 0) << errors.str();
    }
    std::string print() {
        std::ostringstream out;
        EXPECT_EQ(printEventLog(dir, out), 0);
        return out.str();
    }
};

TEST_F(EventsCommandTest, PrintsTheEventsOfEveryLaunchInOrder) {
    launchTwice();
    EXPECT_EQ(print(), "0.000 event view_item item_name=led-simple\n1.000 event view_item item_name=led-sos\n");
}

TEST_F(EventsCommandTest, ARecordCutShortAtTheEndIsReportedAndTheOthersPrinted) {
    launchTwice();
    const auto log = services::Analytics::eventLogPath(dir);
    // Cutting 3 bytes from the end damages only the last record, so the first event still prints
    // and is followed by a comment line instead of led-sos.
    std::filesystem::resize_file(log, std::filesystem::file_size(log) - 3);
    const std::string printed = print();
    EXPECT_TRUE(printed.starts_with("0.000 event view_item item_name=led-simple\n# an incomplete record at the end skipped ("))
        << printed;
    EXPECT_EQ(printed.find("led-sos"), std::string::npos);
}

TEST_F(EventsCommandTest, SomethingElseInTheLogsPlaceIsAnErrorThatNamesIt) {
    const auto log = services::Analytics::eventLogPath(dir);
    std::filesystem::create_directories(log.parent_path());
    for (bool fifo : {false, true}) {
        // Clears whatever the previous pass left at the log's path, so each pass tests one kind of
        // entry: a folder first, then a FIFO.
        std::filesystem::remove_all(log);
        if (fifo) ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
        else std::filesystem::create_directories(log);
        std::ostringstream out;
        testing::internal::CaptureStderr();
        EXPECT_EQ(printEventLog(dir, out), 2);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "torchlet events: " + log.string() + (fifo ? " is a FIFO, not a file\n" : " is a folder, not a file\n"));
        EXPECT_TRUE(out.str().empty());
    }
}

// Whatever a log holds, each event prints as one line: control characters and bytes that are no UTF-8 are
// shown escaped, as the trace shows them.
TEST_F(EventsCommandTest, DamagedNamesPrintEscapedOnOneLine) {
    TestProcess t;
    // The explicit length of 9 keeps the embedded NUL: "led" (3), NUL, ESC, "[2J" (3) and 0xFF.
    // The event name also holds a newline followed by text shaped like a log line.
    services::Analytics::logEvent("view_item\n9.999 torch on", {{"item_name", std::string("led\0\x1B[2J\xFF", 9)}});
    std::ostringstream out;
    EXPECT_EQ(printEventLog(t.storage, out), 0);
    // Each control or non-UTF-8 byte prints as \xHH, so the fake "9.999 torch on" stays on the
    // same line as the real event.
    EXPECT_EQ(out.str(), "0.000 event view_item\\x0A9.999 torch on item_name=led\\x00\\x1B[2J\\xFF\n");
}

TEST_F(EventsCommandTest, AFolderThatIsNoDeviceIsAnError) {
    std::ostringstream out;
    testing::internal::CaptureStderr();
    // A path that does not exist counts as no device folder and gives status 2.
    EXPECT_EQ(printEventLog(dir / "nowhere", out), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "torchlet events: --device " + (dir / "nowhere").string() + ": there is no device folder there\n");
    EXPECT_TRUE(out.str().empty());
}

}  // namespace

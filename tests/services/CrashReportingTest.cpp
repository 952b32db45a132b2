#include "TestPhone.h"

#include "services/Analytics.h"
#include "services/CrashReporter.h"
#include "services/EventLog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using services::Analytics;
using services::CrashReporter;
using Lines = std::vector<std::string>;

class CrashReportingTest : public testing::Test {
protected:
    std::filesystem::path recordPath() const { return Analytics::crashRecordPath(phone.storage()); }

    TestPhone phone;
};

TEST_F(CrashReportingTest, RecordWrittenAtACrashIsReportedOnceAtTheNextBootstrap) {
    Analytics::bootstrap();
    CrashReporter::writeRecord(SIGSEGV);  // what the signal handler does
    EXPECT_TRUE(std::filesystem::exists(recordPath()));

    phone.relaunch();
    phone.trace.clear();
    Analytics::bootstrap();
    Analytics::bootstrap();
    EXPECT_EQ(phone.trace.linesOfKind("log"), Lines{"Analytics: the previous run crashed (signal 11)"});
    EXPECT_EQ(phone.trace.linesOfKind("event"), Lines{"app_exception signal=11"});
    EXPECT_FALSE(std::filesystem::exists(recordPath()));
    EXPECT_EQ(services::readEventLog(Analytics::eventLogPath(phone.storage())).events.at(0).name, "app_exception");

    phone.relaunch();
    phone.trace.clear();
    Analytics::bootstrap();
    EXPECT_TRUE(phone.trace.lines().empty());
}

TEST_F(CrashReportingTest, NothingIsRecordedOnceTheProcessHasEnded) {
    Analytics::bootstrap();
    phone.quit();
    CrashReporter::writeRecord(SIGSEGV);
    EXPECT_FALSE(std::filesystem::exists(recordPath()));
}

TEST_F(CrashReportingTest, UnreadableRecordStillCountsAsACrash) {
    std::filesystem::create_directories(recordPath().parent_path());
    std::ofstream(recordPath()) << "sig";
    Analytics::bootstrap();
    EXPECT_EQ(phone.trace.linesOfKind("event"), Lines{"app_exception signal=0"});
}

using CrashReportingDeathTest = CrashReportingTest;

TEST_F(CrashReportingDeathTest, RealSignalLeavesARecordAndStillEndsTheProcess) {
    EXPECT_EXIT(
        {
            Analytics::bootstrap();
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    EXPECT_EQ(CrashReporter::takeRecord(recordPath()), SIGABRT);
}

}  // namespace

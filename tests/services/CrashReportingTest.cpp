/*
 * Tests crash recording. After Analytics::bootstrap, a signal leads CrashReporter to write a
 * record file in the phone's storage. The next process's bootstrap reports that record once, as a
 * "log" line and an "app_exception" event, and then deletes the file. A record that does not
 * parse, or a folder in its place, is renamed with ".damaged-1", and no crash is reported. Death
 * tests raise a real abort or stack overflow in a child process. Back in the parent, they read the
 * record with takeRecord and check that the signal still ended the child.
 */
#include "TestPhone.h"

#include "services/Analytics.h"
#include "services/CrashReporter.h"
#include "services/EventLog.h"

#include "foundation/FileDescriptor.h"
#include "foundation/LineWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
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
    // The second bootstrap in the same process adds nothing, so each kind of trace line appears
    // exactly once.
    Analytics::bootstrap();
    EXPECT_EQ(phone.trace.linesOfKind("log"), Lines{"Analytics: the previous run crashed (signal 11)"});
    EXPECT_EQ(phone.trace.linesOfKind("event"), Lines{"app_exception signal=11"});
    EXPECT_FALSE(std::filesystem::exists(recordPath()));
    // The first run logged no events, so the crash event is the log's first record.
    EXPECT_EQ(services::readEventLog(Analytics::eventLogPath(phone.storage())).events.at(0).name, "app_exception");

    phone.relaunch();
    phone.trace.clear();
    // The record was deleted when it was reported, so a third launch traces nothing at all.
    Analytics::bootstrap();
    EXPECT_TRUE(phone.trace.lines().empty());
}

TEST_F(CrashReportingTest, NothingIsRecordedOnceTheProcessHasEnded) {
    Analytics::bootstrap();
    // After quit, writeRecord leaves no file, so a signal arriving once the process has ended is
    // not recorded.
    phone.quit();
    CrashReporter::writeRecord(SIGSEGV);
    EXPECT_FALSE(std::filesystem::exists(recordPath()));
}

TEST_F(CrashReportingTest, ADamagedRecordOrSomethingElseInItsPlaceIsKeptAsideAndNoCrashIsReported) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    };
    auto text = [](const char* bytes) { return [bytes](const std::filesystem::path& p) { std::ofstream(p) << bytes; }; };
    // Each case must be rejected. "signal 011" carries a leading zero, "signal 999" names no
    // signal, and "signal 0" is zero.
    const Case cases[] = {
        {"cut short", text("sig"), "is damaged"},
        {"signal 0", text("signal 0\n"), "is damaged"},
        {"no signal there is", text("signal 999\n"), "is damaged"},
        {"a word after it", text("signal 11 and more\n"), "is damaged"},
        {"a number the handler never writes", text("signal 011\n"), "is damaged"},
        {"empty", text(""), "is damaged"},
        {"a folder", [](const auto& p) { std::filesystem::create_directories(p); }, "is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiping the folder means no earlier case's aside file remains, so every case expects the
        // suffix -1.
        std::filesystem::remove_all(recordPath().parent_path());
        std::filesystem::create_directories(recordPath().parent_path());
        c.make(recordPath());
        // The record is only looked for by the bootstrap of a new process.
        phone.relaunch();
        phone.trace.clear();
        Analytics::bootstrap();
        EXPECT_EQ(phone.trace.linesOfKind("log"), Lines{"Analytics: the crash record " + recordPath().string() + " " + c.problem +
                                                        "; kept aside as " + recordPath().string() + ".damaged-1"});
        EXPECT_TRUE(phone.trace.linesOfKind("event").empty());
        EXPECT_TRUE(std::filesystem::exists(recordPath().string() + ".damaged-1"));

        // It is not reported again, and a new crash is recorded.
        CrashReporter::writeRecord(SIGBUS);
        // The damaged record was moved aside, so its path is free again: the SIGBUS record written
        // above is read normally and reported as signal=7.
        phone.relaunch();
        phone.trace.clear();
        Analytics::bootstrap();
        EXPECT_EQ(phone.trace.linesOfKind("event"), Lines{"app_exception signal=7"});
    }
}

using CrashReportingDeathTest = CrashReportingTest;

// EXPECT_EXIT runs the block in a child process. The record it leaves is on the same storage path,
// so the parent can take it afterwards. KilledBySignal checks that the handler still lets SIGABRT
// end the child.
TEST_F(CrashReportingDeathTest, RealSignalLeavesARecordAndStillEndsTheProcess) {
    EXPECT_EXIT(
        {
            Analytics::bootstrap();
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    EXPECT_EQ(CrashReporter::takeRecord(recordPath()).signal, SIGABRT);
}

// The simulator's standard output writes out the lines it holds at a crash too: the crash reporter, installed
// later, hands the signal on to it, and both the record and every line made are left.
TEST_F(CrashReportingDeathTest, TheRecordAndTheLinesHeldOnStandardOutputAreBothLeft) {
    // A pipe lets the parent read what the child wrote to standard output.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const foundation::FileDescriptor read(ends[0]);
    foundation::FileDescriptor write(ends[1]);
    EXPECT_EXIT(
        {
            ::dup2(write.get(), STDOUT_FILENO);
            foundation::LineWriter& out = foundation::LineWriter::standardOutput();
            Analytics::bootstrap();
            for (int i = 0; i < 7; ++i) out.write("0.000 line " + std::to_string(i));
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "");
    // The parent closes its own write end, so read returns once the child's bytes are drained
    // instead of waiting for more.
    write.reset();
    std::string written(512, '\0');
    // A failed read returns -1, which is clamped to 0 so the resize never wraps around. The seven
    // 13-byte lines (91 bytes) fit in 512.
    written.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(read.get(), written.data(), written.size()))));
    EXPECT_EQ(written, "0.000 line 0\n0.000 line 1\n0.000 line 2\n0.000 line 3\n0.000 line 4\n0.000 line 5\n0.000 line 6\n");
    EXPECT_EQ(CrashReporter::takeRecord(recordPath()).signal, SIGABRT);
}

// Each frame keeps a kilobyte, and the depth has no end any stack could reach.
[[gnu::noinline]] std::size_t recurse(std::size_t depth) {
    // The volatile frame cannot be optimised away, so each call really uses a kilobyte of stack.
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    // This base case gives the recursion a formal end, but no real stack can reach that depth.
    if (depth == std::numeric_limits<std::size_t>::max()) return 0;
    // Using frame[0] after the call keeps the call from becoming a tail call, so frames pile up.
    return recurse(depth + 1) + static_cast<std::size_t>(frame[0]);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ and Clang reports the sanitizer through __has_feature; in every
// other case the flag is false.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The exit predicate accepts any ending. Only under AddressSanitizer must stderr contain its
// stack-overflow report; otherwise the pattern is empty.
TEST_F(CrashReportingDeathTest, AStackOverflowIsRecordedAndStillReportedByTheAddressSanitizer) {
    // The handler runs on a stack of its own, then hands the fault on: to the sanitizer, which reports it.
    EXPECT_EXIT(
        {
            Analytics::bootstrap();
            recurse(0);
        },
        [](int) { return true; }, kAddressSanitizer ? "AddressSanitizer: stack-overflow" : "");
    const auto taken = CrashReporter::takeRecord(recordPath());
    ASSERT_TRUE(taken.signal);
    // The recorded signal is only compared to SIGSEGV without the sanitizer.
    if (!kAddressSanitizer) {
        EXPECT_EQ(*taken.signal, SIGSEGV);
    }
}

}  // namespace

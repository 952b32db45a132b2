/*
 * Tests formatLog, which fills printf-style conversions and %@ from a list of LogArg values, and
 * log, which sends the formatted text to the trace with the test clock's time and the kind "log".
 */
#include "TestProcess.h"

#include "foundation/Log.h"

#include <gtest/gtest.h>

using foundation::formatLog;

TEST(Log, FormatsTheConversionsTheAppUses) {
    struct Case {
        const char* format;
        std::initializer_list<foundation::LogArg> args;
        const char* expected;
    };
    const Case cases[] = {
        {"Key %@ is readable (value: %@), nothing written",
         {"startup_mode", "auto"},
         "Key startup_mode is readable (value: auto), nothing written"},
        {"%i launches, %ld steps", {3, 12L}, "3 launches, 12 steps"},
        {"speedControlIndicator-%0.f", {5.0}, "speedControlIndicator-5"},
        {"%f", {0.5}, "0.500000"},
        {"100%% and %@", {foundation::Value(1.0f)}, "100% and 1"},
        {"missing %@ arg", {}, "missing %@ arg"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatLog(c.format, c.args), c.expected) << c.format;
}

TEST(Log, LinesGoToTheTraceWithTheirTime) {
    TestProcess t;
    t.clock.advance(foundation::seconds(1.25));
    foundation::log("error= %@", {"refused"});
    ASSERT_EQ(t.trace.lines().size(), 1u);
    // The clock moved 1.25 s, which is printed with three decimals ahead of the kind and the text.
    EXPECT_EQ(t.trace.lines()[0], "1.250 log error= refused");
    EXPECT_EQ(t.trace.linesOfKind("log"), (std::vector<std::string>{"error= refused"}));
}

#include "TestProcess.h"

#include "foundation/Fixed3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

using foundation::Fixed3;
using foundation::Nanos;

namespace {

std::string printf3(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

// Time stamps and levels must read as printf's "%.3f" writes them, halves and all.
TEST(Fixed3, WritesWhatPrintfWrites) {
    const double values[] = {0,      0.1,      0.4,    0.8,     0.9,      1,      0.0625,       0.0005,   0.0015,
                             0.1235, 0.12349999, 2.5e-4, 999.9995, 999999.9995, 1e6, 123456.7891, 1e300,    -0.0,
                             -0.5,   -1e-9,    0.3f,   0.555f,  1.0f / 3, 2.0 / 3, std::nan(""), INFINITY, 1e-320};
    for (double v : values) EXPECT_EQ(Fixed3(v).view(), printf3(v)) << v;
    // Every thousandth's half and its neighbours in doubles.
    for (int i = 0; i < 20'000; ++i) {
        const double half = (i + 0.5) / 1000;
        for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9)}) ASSERT_EQ(Fixed3(v).view(), printf3(v)) << v;
    }
}

TEST(Fixed3, WritesTheSecondsOfATimeAsPrintfWritesThemInDoubles) {
    const Nanos times[] = {0, 1, 499'999, 500'000, 500'001, 1'500'000, 2'500'000, 62'500'000, 20'000'000, 3'599'980'000'000,
                           999'999'999'500'000, 1'000'000'000'500'000, 86'400 * foundation::kNanosPerSecond, -1'000'000,
                           foundation::kNever};
    for (Nanos t : times) EXPECT_EQ(Fixed3::seconds(t).view(), printf3(foundation::toSeconds(t))) << t;
    for (Nanos t = 0; t < 10'000'000'000; t += 500'000 + 7) ASSERT_EQ(Fixed3::seconds(t).view(), printf3(foundation::toSeconds(t))) << t;
}

TEST(Trace, KeepsTheLatestLinesOfALongRunOnly) {
    TestProcess t;
    const std::size_t emitted = 5 * foundation::Trace::kKeptLines + 3;
    for (std::size_t i = 0; i < emitted; ++i) t.trace.emit("step", std::to_string(i));
    const auto& lines = t.trace.lines();
    EXPECT_GE(lines.size(), foundation::Trace::kKeptLines);
    EXPECT_LE(lines.size(), 2 * foundation::Trace::kKeptLines);
    // The kept lines run without a gap up to the last one.
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], "0.000 step " + std::to_string(emitted - lines.size() + i)) << i;
}

TEST(Trace, JoinsWordsWithSingleSpacesAndLeavesEmptyOnesOut) {
    TestProcess t;
    t.clock.advance(foundation::seconds(0.02));
    t.trace.emit("torch", {"on", Fixed3(0.8f).view()});
    t.trace.emit("torch", {"off", ""});
    t.trace.emit("quit", "");
    EXPECT_EQ(t.trace.lines(), (std::vector<std::string>{"0.020 torch on 0.800", "0.020 torch off", "0.020 quit"}));
}

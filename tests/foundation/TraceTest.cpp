#include "TestProcess.h"

#include "foundation/Fixed3.h"
#include "foundation/Utf8.h"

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
    const double values[] = {0,      0.1,        0.4,    0.8,      0.9,         1,       0.0625,       0.0005,   0.0015,
                             0.1235, 0.12349999, 2.5e-4, 999.9995, 999999.9995, 1e6,     123456.7891,  1e300,    -0.0,
                             -0.5,   -1e-9,      0.3f,   0.555f,   1.0f / 3,    2.0 / 3, std::nan(""), INFINITY, 1e-320};
    for (double v : values) EXPECT_EQ(Fixed3(v).view(), printf3(v)) << v;
    // Every thousandth's half and its neighbours in doubles.
    for (int i = 0; i < 20'000; ++i) {
        const double half = (i + 0.5) / 1000;
        for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9)})
            ASSERT_EQ(Fixed3(v).view(), printf3(v)) << v;
    }
}

TEST(Fixed3, WritesTheSecondsOfATimeAsPrintfWritesThemInDoubles) {
    const Nanos times[] = {0,
                           1,
                           499'999,
                           500'000,
                           500'001,
                           1'500'000,
                           2'500'000,
                           62'500'000,
                           20'000'000,
                           3'599'980'000'000,
                           999'999'999'500'000,
                           1'000'000'000'500'000,
                           86'400 * foundation::kNanosPerSecond,
                           -1'000'000,
                           foundation::kNever};
    for (Nanos t : times) EXPECT_EQ(Fixed3::seconds(t).view(), printf3(foundation::toSeconds(t))) << t;
    for (Nanos t = 0; t < 10'000'000'000; t += 500'000 + 7)
        ASSERT_EQ(Fixed3::seconds(t).view(), printf3(foundation::toSeconds(t))) << t;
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

// Text from outside (a remote value, a stored setting, an archive) must not forge lines of its own: control
// characters and bytes that are not UTF-8 show as \xNN, each byte, and the rest stands as it is.
TEST(Trace, OneEmitIsOneLineWhateverItsTextHolds) {
    struct Case {
        std::string_view text, shown;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"AdMob\n9.999 torch on 1.000", "AdMob\\x0A9.999 torch on 1.000"},
        {"a\0b"sv, "a\\x00b"},
        {"\r\t\x1B[2J\x7F", "\\x0D\\x09\\x1B[2J\\x7F"},
        {"\xC2\x85 next line, a control of its own", "\\xC2\\x85 next line, a control of its own"},
        {"cut \xE2\x9A", "cut \\xE2\\x9A"},
        {"\xFF\xC0\xAF overlong", "\\xFF\\xC0\\xAF overlong"},
        {"\xED\xA0\x80 surrogate", "\\xED\\xA0\\x80 surrogate"},
        {"⚙️ Zürich ½ \xC2\xA0", "⚙️ Zürich ½ \xC2\xA0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(foundation::printable(c.text), c.shown);
        EXPECT_EQ(foundation::isPrintable(c.text), c.text == c.shown);
        TestProcess t;
        t.trace.emit("log", {"config", c.text});
        EXPECT_EQ(t.trace.lines(), std::vector<std::string>{"0.000 log config " + std::string(c.shown)});
    }
}

// Words are looked at several bytes at a time: a byte to escape is found at every place in words of every
// length, and the bytes at the edges of printable ASCII are left as they are.
TEST(Trace, EveryByteToEscapeIsFoundAtEveryPlaceInWordsOfEveryLength) {
    TestProcess t;
    t.trace.setKeepLines(false);
    std::string line;
    t.trace.setSink([&](const std::string& l) { line = l; });
    for (unsigned char byte : {0x00, 0x0A, 0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xFF}) {
        const bool plain = byte >= 0x20 && byte <= 0x7E;
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        for (std::size_t length = 1; length <= 24; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string word(length, 'a'), shown(length - 1, 'a');
                word[at] = static_cast<char>(byte);
                shown.insert(at, plain ? std::string(1, static_cast<char>(byte)) : std::string(hex));
                t.trace.emit("w", {"x", word});
                ASSERT_EQ(line, "0.000 w x " + shown) << int(byte) << " " << length << " " << at;
            }
        }
    }
}

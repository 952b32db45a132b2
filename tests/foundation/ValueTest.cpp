/*
 * Checks foundation::Value with table-driven cases. Each case builds a Value and compares what
 * description(), doubleValue(), integerValue(), boolValue() or floatValue() return with a fixed
 * expectation. Descriptions follow property-list text style, and the conversion cases pin down how
 * text, booleans, floats and containers turn into numbers. SCOPED_TRACE prints the value's
 * description so a failing row can be told apart.
 */
#include "foundation/Value.h"

#include <gtest/gtest.h>

#include <optional>

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

TEST(Value, DescriptionIsWhatALogLineShows) {
    struct Case {
        Value value;
        const char* expected;
    };
    // Text is quoted only where it holds spaces or is empty, as "two words" and "a key" beside
    // bare a and b, and dictionary entries print ordered by key, so b, given first, comes last. A
    // float prints the shortest text that reads back as that float, so 0.1f shows 0.1, while the
    // same float widened to double shows 17 digits. 86400.5 seconds prints as midnight of the next
    // day with no fraction.
    const Case cases[] = {
        {Value("plain text, with \"quotes\""), "plain text, with \"quotes\""},
        {Value(42), "42"},
        {Value(-7LL), "-7"},
        {Value(true), "1"},
        {Value(false), "0"},
        {Value(0.555f), "0.555"},
        {Value(0.1f), "0.1"},
        {Value(1.0f), "1"},
        {Value(1.0), "1"},
        {Value(0.1), "0.1"},
        {Value(static_cast<double>(0.1f)), "0.10000000149011612"},
        {Value(Array{Value("a"), Value(2), Value("two words")}), "( a, 2, \"two words\" )"},
        {Value(Array{}), "()"},
        {Value(Dictionary{{"b", Value(0.5f)}, {"a key", Value("")}}), "{ \"a key\" = \"\"; b = 0.5; }"},
        {Value(Dictionary{{"list", Value(Array{Value(true)})}}), "{ list = ( 1 ); }"},
        {Value(foundation::Data{0x01, 0xab, 0x00, 0xff, 0x10}), "<01ab00ff 10>"},
        {Value(foundation::Date{86400.5}), "2001-01-02 00:00:00 +0000"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.description(), c.expected);
}

TEST(Value, NumbersConvertTheWayTheSettingsStoreDoes) {
    struct Case {
        Value value;
        std::optional<double> asDouble;
        std::optional<std::int64_t> asInteger;
        std::optional<bool> asBool;
    };
    // integerValue truncates toward zero, so 2.75 gives 2 and -2.75 gives -2, and 1e300 clamps to
    // INT64_MAX. Text counts as a number only when all of it, spaces aside, parses, so "12abc" and
    // "" give nothing. Words such as YES, yes, true and NO count only for boolValue.
    const Case cases[] = {
        {Value(2.75), 2.75, 2, true},
        {Value(-2.75f), -2.75, -2, true},
        {Value(0.0), 0.0, 0, false},
        {Value(5), 5.0, 5, true},
        {Value(true), 1.0, 1, true},
        {Value(false), 0.0, 0, false},
        {Value(" 12 "), 12.0, 12, true},
        {Value("+3.5"), 3.5, 3, true},
        {Value("0"), 0.0, 0, false},
        {Value("YES"), std::nullopt, std::nullopt, true},
        {Value("yes"), std::nullopt, std::nullopt, true},
        {Value("true"), std::nullopt, std::nullopt, true},
        {Value("NO"), std::nullopt, std::nullopt, false},
        {Value("bright"), std::nullopt, std::nullopt, std::nullopt},
        {Value("12abc"), std::nullopt, std::nullopt, std::nullopt},
        {Value(""), std::nullopt, std::nullopt, std::nullopt},
        {Value(1e300), 1e300, INT64_MAX, true},
        {Value(Array{Value(1)}), std::nullopt, std::nullopt, std::nullopt},
        {Value(foundation::Date{3}), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.description());
        EXPECT_EQ(c.value.doubleValue(), c.asDouble);
        EXPECT_EQ(c.value.integerValue(), c.asInteger);
        EXPECT_EQ(c.value.boolValue(), c.asBool);
    }
}

TEST(Value, BooleansAreNumbersButNumericTextIsNot) {
    EXPECT_TRUE(Value(true).isNumber());
    EXPECT_TRUE(Value(0.5f).isNumber());
    EXPECT_FALSE(Value("1").isNumber());
    EXPECT_FALSE(Value(foundation::Data{}).isNumber());
}

TEST(Value, FloatTextAndDoublesNarrowToTheSameFloat) {
    // The cases include a value near the float maximum and a subnormal. Reading a float's own
    // description back, or narrowing the widened double, must give an equal float.
    for (float f : {0.555f, 0.1f, 0.2f, 0.9f, 3.4e38f, 1e-40f}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(Value(Value(f).description()).floatValue(), f);  // the float's own text
        EXPECT_EQ(Value(static_cast<double>(f)).floatValue(), f);
    }
}

TEST(Value, FindLooksUpDictionaryEntries) {
    Dictionary d{{"k", Value(1)}};
    ASSERT_NE(foundation::find(d, "k"), nullptr);
    EXPECT_EQ(*foundation::find(d, "k"), Value(1));
    // Lookup is by exact key, so "K" does not match "k" and gives a null pointer.
    EXPECT_EQ(foundation::find(d, "K"), nullptr);
}

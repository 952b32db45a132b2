#include "TempFolder.h"

#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <bit>

using namespace foundation;

namespace {

// Every kind a property list holds, nested. Dates keep whole seconds: XML files store no fraction.
Value everyKind() {
    return Value(Dictionary{
        {"text", Value("héllo \"world\" <&>")},
        {"empty", Value("")},
        {"float", Value(0.555f)},
        {"double", Value(0.555)},
        {"doubleThatFitsAFloat", Value(0.5)},
        {"negative", Value(-12345678901234LL)},
        {"big", Value(static_cast<long long>(INT64_MAX))},
        {"small", Value(static_cast<long long>(INT64_MIN))},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"date", Value(Date{725846400})},
        {"data", Value(Data{0x00, 0x01, 0xfe, 0xff})},
        {"list", Value(Array{Value(1), Value("two"), Value(Array{}), Value(Dictionary{})})},
        {"nested", Value(Dictionary{{"inner", Value(Array{Value(2.5f), Value(true)})}})},
    });
}

// XML has no single-precision real: floats come back as doubles of exactly the same value.
Value withFloatsAsDoubles(const Value& v) {
    if (auto f = std::get_if<float>(&v.storage())) return Value(static_cast<double>(*f));
    if (auto a = v.asArray()) {
        Array out;
        for (const auto& item : *a) out.push_back(withFloatsAsDoubles(item));
        return Value(out);
    }
    if (auto d = v.asDictionary()) {
        Dictionary out;
        for (const auto& [k, item] : *d) out.emplace(k, withFloatsAsDoubles(item));
        return Value(out);
    }
    return v;
}

}  // namespace

TEST(PropertyList, BinaryRoundTripKeepsEveryKindAndFloatsApartFromDoubles) {
    auto bytes = serializePropertyList(everyKind(), PlistFormat::binary);
    ASSERT_TRUE(bytes.starts_with("bplist00"));
    EXPECT_EQ(parsePropertyList(bytes), everyKind());
}

TEST(PropertyList, XmlRoundTripKeepsEveryKindAndEveryRealsValue) {
    auto text = serializePropertyList(everyKind(), PlistFormat::xml);
    ASSERT_NE(text.find("<plist"), std::string::npos);
    EXPECT_EQ(parsePropertyList(text), withFloatsAsDoubles(everyKind()));
}

TEST(PropertyList, FloatAndDoubleOfOneValueInOneFileBothKeepTheirValue) {
    // The library shares one object between equal reals; the values must survive whatever it does.
    Value list(Array{Value(0.5f), Value(0.5), Value(0.1f), Value(static_cast<double>(0.1f))});
    auto back = parsePropertyList(serializePropertyList(list, PlistFormat::binary));
    ASSERT_TRUE(back && back->isArray());
    const auto& items = *back->asArray();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].floatValue(), 0.5f);
    EXPECT_EQ(items[1], Value(0.5));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*items[2].floatValue()), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(items[3], Value(static_cast<double>(0.1f)));
}

TEST(PropertyList, WidenedRealsKeepEveryObjectReachableAtAnySize) {
    // 40 reals cross the one-byte offset limit only once widened; 300 objects need two-byte references.
    for (int count : {1, 40, 300}) {
        Array list;
        for (int i = 0; i < count; ++i) list.push_back(Value(i + 0.5));
        list.push_back(Value("after the reals"));
        EXPECT_EQ(parsePropertyList(serializePropertyList(Value(list), PlistFormat::binary)), Value(list)) << count;
    }
}

TEST(PropertyList, DatesKeepTheirFractionInBinaryFiles) {
    Value dates(Array{Value(Date{0.25}), Value(Date{-86400.5}), Value(Date{725846400.125})});
    EXPECT_EQ(parsePropertyList(serializePropertyList(dates, PlistFormat::binary)), dates);
}

TEST(PropertyList, DamagedOrMissingInputGivesNothing) {
    TempFolder tmp;
    auto good = serializePropertyList(Value(Dictionary{{"k", Value(1)}}), PlistFormat::binary);
    for (const std::string& bytes : {std::string(), std::string("not a plist"), std::string("<plist><dict><key>k</key>"),
                                     good.substr(0, good.size() / 2), std::string("bplist00") + std::string(40, '\xff')}) {
        EXPECT_EQ(parsePropertyList(bytes), std::nullopt) << bytes;
    }
    EXPECT_EQ(readPropertyList(tmp.path / "missing.plist"), std::nullopt);
}

TEST(PropertyList, WriteCreatesFoldersReplacesAtomicallyAndLeavesNoTemporaryFile) {
    TempFolder tmp;
    auto file = tmp.path / "Library" / "Preferences" / "store.plist";
    ASSERT_TRUE(writePropertyList(file, Value(Dictionary{{"k", Value(1)}}), PlistFormat::binary));
    ASSERT_TRUE(writePropertyList(file, Value(Dictionary{{"k", Value(2)}}), PlistFormat::xml));
    EXPECT_EQ(readPropertyList(file), Value(Dictionary{{"k", Value(2)}}));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(PropertyList, WriteFailsWhenTheFolderCannotBeMade) {
    TempFolder tmp;
    auto blocker = tmp.write("blocker", "a file where a folder should be");
    EXPECT_FALSE(writePropertyList(blocker / "store.plist", Value(Dictionary{}), PlistFormat::binary));
}

/*
 * Round-trips values through serializePropertyList and parsePropertyList in binary and XML. It
 * checks the file helpers readPropertyList and writePropertyList, including their Failure results,
 * and checks compatibility with libplist in both directions. everyKind supplies one value of each
 * kind. mapped rewrites the leaves of a value into what XML keeps, with floats widened to doubles
 * and dates cut to whole seconds. Fixture files written through libplist are read back and
 * compared with the values they hold.
 */
#include "TempFolder.h"

#include "foundation/PropertyList.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <bit>
#include <cerrno>
#include <cmath>

using namespace foundation;

namespace {

// Every kind a property list holds, nested. Dates keep whole seconds: XML files store no fraction.
Value everyKind() {
    // The float and double entries hold different nearby values, so a reader that mixes up the two
    // kinds changes the result; INT64_MAX and INT64_MIN test both ends of the integer range.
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

// The value with `leaf` applied to every value that is no array or dictionary.
template <class F>
Value mapped(const Value& v, const F& leaf) {
    // Rebuilds arrays and dictionaries item by item, keeping their keys, and hands every other
    // value to leaf. An empty array or dictionary comes back empty without leaf being called.
    if (auto a = v.asArray()) {
        Array out;
        for (const auto& item : *a) out.push_back(mapped(item, leaf));
        return Value(out);
    }
    if (auto d = v.asDictionary()) {
        Dictionary out;
        for (const auto& [k, item] : *d) out.emplace(k, mapped(item, leaf));
        return Value(out);
    }
    return leaf(v);
}

// XML has no single-precision real: floats come back as doubles of exactly the same value.
Value withFloatsAsDoubles(const Value& v) {
    return mapped(v, [](const Value& leaf) {
        // Only float leaves change, and the cast to double is exact.
        auto f = std::get_if<float>(&leaf.storage());
        return f ? Value(static_cast<double>(*f)) : leaf;
    });
}

}  // namespace

TEST(PropertyList, BinaryRoundTripKeepsEveryKindAndFloatsApartFromDoubles) {
    auto bytes = serializePropertyList(everyKind(), PlistFormat::binary);
    // The binary form begins with the bplist00 header.
    ASSERT_TRUE(bytes.starts_with("bplist00"));
    EXPECT_EQ(parsePropertyList(bytes), everyKind());
}

TEST(PropertyList, XmlRoundTripKeepsEveryKindAndEveryRealsValue) {
    auto text = serializePropertyList(everyKind(), PlistFormat::xml);
    ASSERT_NE(text.find("<plist"), std::string::npos);
    // After XML only the floats differ, since the dates in everyKind already hold whole seconds.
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
    // Compared bit for bit, so the float read back must be exactly the float that was written.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*items[2].floatValue()), std::bit_cast<std::uint32_t>(0.1f));
    EXPECT_EQ(items[3], Value(static_cast<double>(0.1f)));
}

TEST(PropertyList, EveryObjectStaysReachableAsOffsetsAndReferencesGrowWider) {
    // 40 doubles cross the one-byte offset limit; 300 objects need two-byte references.
    for (int count : {1, 40, 300, 70'000}) {
        Array list(static_cast<std::size_t>(count), Value(0.5));
        // Each item gets its own value i + 0.5, so no two reals can share an object and every one
        // of them is written.
        for (int i = 0; i < count; ++i) list[static_cast<std::size_t>(i)] = Value(i + 0.5);
        // A string after the reals places the last object beyond all of them, at the widest
        // offset.
        list.emplace_back("after the reals");
        const Value value(std::move(list));
        const std::string bytes = serializePropertyList(value, PlistFormat::binary);
        EXPECT_EQ(parsePropertyList(bytes), value) << count;
    }
}

TEST(PropertyList, DatesKeepTheirFractionInBinaryFiles) {
    // Quarter, half and eighth fractions are exact in a double, so equality after the round trip
    // is exact; the second date lies before the reference date.
    Value dates(Array{Value(Date{0.25}), Value(Date{-86400.5}), Value(Date{725846400.125})});
    EXPECT_EQ(parsePropertyList(serializePropertyList(dates, PlistFormat::binary)), dates);
}

TEST(PropertyList, DamagedOrMissingInputGivesNothingAndSaysWhy) {
    TempFolder tmp;
    auto good = serializePropertyList(Value(Dictionary{{"k", Value(1)}}), PlistFormat::binary);
    // Empty input, plain text, cut-off XML, the first half of a good binary file, and a header
    // followed by 0xFF bytes all give the same Failure, with no path and no error number.
    for (const std::string& bytes : {std::string(), std::string("not a plist"), std::string("<plist><dict><key>k</key>"),
                                     good.substr(0, good.size() / 2), std::string("bplist00") + std::string(40, '\xff')}) {
        EXPECT_EQ(parsePropertyList(bytes), std::unexpected(Failure{"is damaged"})) << bytes;
    }
    const auto missing = tmp.path / "missing.plist";
    // A missing file gives its path and ENOENT; a damaged one gives only its path.
    EXPECT_EQ(readPropertyList(missing), std::unexpected(Failure{"is missing", missing, ENOENT}));
    const auto damaged = tmp.write("damaged.plist", "not a plist");
    EXPECT_EQ(readPropertyList(damaged), std::unexpected(Failure{"is damaged", damaged}));
    std::filesystem::create_directories(tmp.path / "folder.plist");
    // A folder named like a plist file is refused with its own message.
    EXPECT_EQ(readPropertyList(tmp.path / "folder.plist"),
              std::unexpected(Failure{"is a folder, not a file", tmp.path / "folder.plist"}));
}

TEST(PropertyList, AListWrittenFromItsItemsPiecesIsTheFileTheWholeValueMakes) {
    // Three lists: an empty one, one holding a nested value, and one mixing items with text that
    // needs escaping.
    for (const Array& items : {Array{}, Array{everyKind()}, Array{Value(1), everyKind(), Value("<&>"), Value(Array{})}}) {
        std::vector<std::string> pieces;
        for (const auto& item : items) pieces.push_back(xmlListItem(item));
        const Value whole(Dictionary{{"a <list>", Value(items)}});
        // The pieces from xmlListItem, joined by xmlPropertyListOfList, must match byte for byte
        // the XML of a one-key dictionary that holds the list; the key itself contains characters
        // that need escaping.
        EXPECT_EQ(xmlPropertyListOfList("a <list>", pieces), serializePropertyList(whole, PlistFormat::xml));
    }
}

TEST(PropertyList, WriteCreatesFoldersReplacesAtomicallyAndLeavesNoTemporaryFile) {
    TempFolder tmp;
    auto file = tmp.path / "Library" / "Preferences" / "store.plist";
    // The first write creates Library/Preferences, and the second replaces the binary file with an
    // XML one.
    ASSERT_TRUE(writePropertyList(file, Value(Dictionary{{"k", Value(1)}}), PlistFormat::binary));
    ASSERT_TRUE(writePropertyList(file, Value(Dictionary{{"k", Value(2)}}), PlistFormat::xml));
    EXPECT_EQ(readPropertyList(file), Value(Dictionary{{"k", Value(2)}}));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(file.parent_path())) ++entries;
    // After the two writes, store.plist is the only entry in the folder.
    EXPECT_EQ(entries, 1);
}

TEST(PropertyList, WriteFailsWhenTheFolderCannotBeMade) {
    TempFolder tmp;
    // A file sits where the folder for store.plist would go, so that folder cannot be created.
    auto blocker = tmp.write("blocker", "a file where a folder should be");
    auto written = writePropertyList(blocker / "store.plist", Value(Dictionary{}), PlistFormat::binary);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().path, blocker / "store.plist");
    // The message names the folder that could not be made, followed by a colon and the reason.
    EXPECT_TRUE(written.error().what.starts_with("cannot make the folder " + blocker.string() + ": ")) << written.error().what;
}

namespace {

// What the settings store files of earlier builds hold; they were written through libplist.
Value writtenByTheEarlierLibrary() {
    return Value(Dictionary{
        {"text", Value("héllo \"world\" <&> ☀️")},
        {"empty", Value("")},
        {"float", Value(0.555f)},
        {"double", Value(0.555)},
        {"doubleThatFitsAFloat", Value(0.5)},
        {"floatEqualToADouble", Value(Array{Value(0.5f), Value(0.1f)})},
        {"negative", Value(-12345678901234LL)},
        {"minusOne", Value(-1)},
        {"big", Value(static_cast<long long>(INT64_MAX))},
        {"small", Value(static_cast<long long>(INT64_MIN))},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"date", Value(Date{725846400.25})},
        {"data", Value(Data{0x00, 0x01, 0xfe, 0xff})},
        {"list", Value(Array{Value(1), Value("two"), Value(Array{}), Value(Dictionary{})})},
        {"nested", Value(Dictionary{{"inner", Value(Array{Value(2.5f), Value(true)})}})},
        {"appStarts", Value(3)},
        {"startup_mode", Value("auto")},
    });
}

// XML dates keep whole seconds.
Value withWholeSecondDates(const Value& v) {
    return mapped(v, [](const Value& leaf) {
        auto d = std::get_if<Date>(&leaf.storage());
        // floor cuts toward the earlier second, so the fixture's 725846400.25 becomes 725846400.
        return d ? Value(Date{std::floor(d->sinceReferenceDate)}) : leaf;
    });
}

}  // namespace

TEST(PropertyList, ReadsTheFilesEarlierBuildsWrote) {
    const std::filesystem::path data = TORCHLET_TEST_DATA;
    // The earlier writer shared one real between 0.5f and 0.5 and widened it: the float reads as that double.
    Value binary = writtenByTheEarlierLibrary();
    // In the binary fixture the first float reads as the double 0.5, while 0.1f stays a float.
    binary.asDictionary()->at("floatEqualToADouble") = Value(Array{Value(0.5), Value(0.1f)});
    EXPECT_EQ(readPropertyList(data / "written-by-libplist.plist"), binary);
    // The XML fixture holds doubles and whole seconds, so the expected value is converted in both
    // ways.
    EXPECT_EQ(readPropertyList(data / "written-by-libplist.xml"),
              withWholeSecondDates(withFloatsAsDoubles(writtenByTheEarlierLibrary())));
}

TEST(PropertyList, EarlierBuildsReadTheFilesWeWrite) {
    // libplist stands for the earlier builds: our binary file, read by it and written out as XML by it,
    // is the value we wrote (XML keeps doubles and whole seconds).
    const Value value = writtenByTheEarlierLibrary();
    const std::string bytes = serializePropertyList(value, PlistFormat::binary);
    plist_t root = nullptr;
    // libplist takes a 32-bit length, which this small file fits.
    plist_from_bin(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    ASSERT_NE(root, nullptr);
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    ASSERT_NE(xml, nullptr);
    auto back = parsePropertyList(std::string(xml, length));
    plist_to_xml_free(xml);
    EXPECT_EQ(back, withWholeSecondDates(withFloatsAsDoubles(value)));
}

// Property-list files made by hand, by other writers or by an attacker: read what is sound, refuse
// what is damaged, never crash.
#include "TempFolder.h"

#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace foundation;

namespace {

// Folder holding the fixture files the tests below read.
const std::filesystem::path kData = TORCHLET_TEST_DATA;

// A binary property list from its objects' bytes, with one-byte offsets and references (up to 255
// objects) unless the objects need more.
std::string binaryPlist(const std::vector<std::string>& objects, std::uint64_t top = 0, unsigned refSize = 1) {
    // Objects follow the eight-byte header in the order given, so an object's index is its
    // position in the vector, and its offset is recorded before its bytes are appended.
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const auto& o : objects) {
        offsets.push_back(out.size());
        out += o;
    }
    const std::uint64_t table = out.size();
    // The offset width follows the largest offset, which is where the table itself starts: a table
    // at 12 gives one-byte offsets, and a table at 300 gives two.
    const unsigned offsetSize = table <= 0xFF ? 1 : table <= 0xFFFF ? 2 : table <= 0xFFFFFFFFu ? 4 : 8;
    auto put = [&](std::uint64_t v, unsigned size) {
        // Writes v big-endian in size bytes, high byte first; put(300, 2) appends 0x01 0x2C.
        for (unsigned i = size; i-- > 0;) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    for (auto o : offsets) put(o, offsetSize);
    // The 32-byte trailer: six unused bytes, then the offset and reference widths, then the object
    // count, the top object's index and the table's offset, each in eight bytes.
    out.append(6, '\0');
    out.push_back(static_cast<char>(offsetSize));
    out.push_back(static_cast<char>(refSize));
    put(objects.size(), 8);
    put(top, 8);
    put(table, 8);
    return out;
}

std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out.push_back(static_cast<char>(b));
    return out;
}

// `levels` arrays, each holding the next; the innermost is empty.
std::string nestedBinary(int levels) {
    std::vector<std::string> objects;
    for (int i = 0; i < levels; ++i) {
        // The last object is the innermost, empty array. Every other object i holds one four-byte
        // reference to object i + 1, so object 0 is the outermost, and refSize 4 leaves room for
        // 100,000 objects.
        if (i + 1 == levels) {
            objects.push_back(bytes({0xA0}));
        } else {
            const auto next = static_cast<std::uint32_t>(i + 1);
            objects.push_back(bytes({0xA1, static_cast<int>(next >> 24), static_cast<int>((next >> 16) & 0xFF),
                                     static_cast<int>((next >> 8) & 0xFF), static_cast<int>(next & 0xFF)}));
        }
    }
    return binaryPlist(objects, 0, 4);
}

// The same nesting as text, with all the opening tags and then all the closing ones, and no XML
// declaration.
std::string nestedXml(int levels) {
    std::string text = "<plist version=\"1.0\">";
    for (int i = 0; i < levels; ++i) text += "<array>";
    for (int i = 0; i < levels; ++i) text += "</array>";
    return text + "</plist>";
}

// Starts from the innermost empty array and wraps it levels - 1 times, so nestedValue(1) is an
// empty array and the depth matches nestedBinary(levels).
Value nestedValue(int levels) {
    Value v{Array{}};
    for (int i = 1; i < levels; ++i) v = Value(Array{v});
    return v;
}

}  // namespace

TEST(PropertyListDamage, NulsInKeysAndTextAreKept) {
    // Made by hand: an ASCII key and value and a UTF-16 value, each with a NUL inside.
    auto read = readPropertyList(kData / "nul-in-text.plist");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, Value(Dictionary{{std::string("a\0key", 5), Value(std::string("a\0b", 3))},
                                      {"utf16", Value(std::string("x\0y", 3))}}));
    // Writing what was read and parsing it again, in either format, gives the same value, NULs
    // included.
    for (auto format : {PlistFormat::binary, PlistFormat::xml})
        EXPECT_EQ(parsePropertyList(serializePropertyList(*read, format)), read);
}

TEST(PropertyListDamage, IllFormedTextIsWrittenRepairedAndReadBackAsTheStoreHoldsIt) {
    const Value written(Dictionary{{"key\xff", Value("caf\xc3")},
                                   {"surrogate", Value("\xed\xa0\x80")},
                                   {"overlong", Value("\xc0\xaf")},
                                   {"fine", Value("Grüße ☀️")}});
    // withValidText replaces each ill-formed piece of UTF-8 with U+FFFD (EF BF BD) and leaves
    // valid text alone. The encoded surrogate's three bytes become three replacements, and the
    // two-byte overlong form becomes two.
    const Value expected = withValidText(written);
    EXPECT_EQ(expected, Value(Dictionary{{"key\xEF\xBF\xBD", Value("caf\xEF\xBF\xBD")},
                                         {"surrogate", Value("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")},
                                         {"overlong", Value("\xEF\xBF\xBD\xEF\xBF\xBD")},
                                         {"fine", Value("Grüße ☀️")}}));
    for (auto format : {PlistFormat::binary, PlistFormat::xml}) {
        // The writer is given the ill-formed value, yet in both formats the bytes read back
        // already hold the repaired text.
        auto bytes = serializePropertyList(written, format);
        EXPECT_EQ(parsePropertyList(bytes), expected);
    }
}

TEST(PropertyListDamage, NestingDeeperThanAnyAppsIsDamageNotAStackOverflow) {
    // 512 levels is the deepest that is accepted, 513 is the first that is refused, and 100,000
    // must be refused without crashing.
    for (int levels : {512, 513, 100'000}) {
        SCOPED_TRACE(levels);
        const bool fits = levels <= 512;
        auto binary = parsePropertyList(nestedBinary(levels));
        auto xml = parsePropertyList(nestedXml(levels));
        EXPECT_EQ(binary.has_value(), fits);
        EXPECT_EQ(xml.has_value(), fits);
        if (fits) {
            // Only the binary result is compared with the expected value; for XML, only success or
            // failure is checked.
            EXPECT_EQ(binary, nestedValue(levels));
        }
        if (levels < 1000) {  // a value too deep to read back is not written at all
            // At 512 levels the bytes are non-empty; at 513, serialization yields an empty string.
            EXPECT_EQ(serializePropertyList(nestedValue(levels), PlistFormat::binary).empty(), !fits);
        }
    }
}

TEST(PropertyListDamage, DamagedBinaryLayoutsGiveNothing) {
    // Object 0 refers to object 1, a one-character string, so the good file reads as an array
    // holding "x". Its header, two two-byte objects, a two-entry table and the trailer come to 46
    // bytes.
    const std::string good = binaryPlist({bytes({0xA1, 1}), bytes({0x51, 'x'})});
    ASSERT_EQ(parsePropertyList(good), Value(Array{Value("x")}));
    // Overwrites one byte counted from the end, which lands inside the trailer. 26 and 25 are the
    // two widths, 17 is the low byte of the object count (2), 9 is the low byte of the top index
    // (0), and 1 is the low byte of the table offset (12).
    auto withTrailerByte = [&](std::size_t fromEnd, int value) {
        std::string b = good;
        b[b.size() - fromEnd] = static_cast<char>(value);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"an array holding itself", binaryPlist({bytes({0xA1, 0})})},
        {"a loop through two arrays", binaryPlist({bytes({0xA1, 1}), bytes({0xA1, 0})})},
        {"a reference past the objects", binaryPlist({bytes({0xA1, 7})})},
        {"a count past the end", binaryPlist({bytes({0xAF, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})})},
        {"a string longer than the file", binaryPlist({bytes({0x5F, 0x12, 0x10, 0, 0, 0})})},
        {"a key that is no string", binaryPlist({bytes({0xD1, 1, 1}), bytes({0x10, 1})})},
        {"an integer of 32 bytes", binaryPlist({bytes({0x15, 0, 0, 0})})},
        {"a real of 2 bytes", binaryPlist({bytes({0x21, 0, 0})})},
        {"a kind no list has", binaryPlist({bytes({0x70})})},
        {"a null", binaryPlist({bytes({0x00})})},
        {"an offset size of 3", withTrailerByte(26, 3)},
        {"a reference size of 0", withTrailerByte(25, 0)},
        {"no objects", withTrailerByte(17, 0)},
        {"a top object past the last", withTrailerByte(9, 5)},
        {"a table inside the header", withTrailerByte(1, 2)},
        {"a table past the trailer", withTrailerByte(1, 0xF0)},
        {"only the header", "bplist00"},
        {"cut short", good.substr(0, good.size() - 1)},
    };
    // Each case must fail to parse, and its what string names it in the test output when it does
    // not.
    for (const auto& c : cases) EXPECT_FALSE(parsePropertyList(c.bytes)) << c.what;
}

TEST(PropertyListDamage, SharedObjectsCannotMultiplyIntoAnExplosion) {
    // Each array holds the next one sixteen times: 16^40 strings from a file of a few hundred bytes.
    std::vector<std::string> objects;
    // Object i holds sixteen one-byte references to object i + 1, so the chain of 40 arrays ends
    // at the string appended as object 40.
    for (int i = 0; i < 40; ++i) {
        std::string array = bytes({0xAF, 0x10, 16});
        array.append(16, static_cast<char>(i + 1));
        objects.push_back(array);
    }
    objects.push_back(bytes({0x51, 'x'}));
    // The whole file must be refused rather than expanded.
    EXPECT_FALSE(parsePropertyList(binaryPlist(objects)));
    // Sharing itself is sound: a writer may keep one object for equal values.
    EXPECT_EQ(parsePropertyList(binaryPlist({bytes({0xA3, 1, 1, 1}), bytes({0x51, 'x'})})),
              Value(Array{Value("x"), Value("x"), Value("x")}));
}

TEST(PropertyListDamage, DamagedXmlGivesNothing) {
    const char* cases[] = {
        "<plist><dict><key>k</key></dict></plist>",        // a key without its value
        "<plist><dict><string>v</string></dict></plist>",  // a value without its key
        "<plist><array><integer>12x</integer></array></plist>",
        "<plist><integer>99999999999999999999</integer></plist>",
        "<plist><real></real></plist>",
        "<plist><date>2024-13-01T00:00:00Z</date></plist>",
        "<plist><data>A=B=</data></plist>",
        "<plist><string>a &unknown; entity</string></plist>",
        "<plist><string>unclosed</plist>",
        "<plist><string>a</string><string>b</string></plist>",  // two values
        "<!DOCTYPE plist [<!ENTITY x \"y\">]><plist><string>&x;</string></plist>",
        "<plist><dict><key>k</key><unknown/></dict></plist>",
        "",
        "plain text",
    };
    // Every case, including empty input and plain text, must fail, and the text is printed for any
    // case that does not.
    for (const char* text : cases) EXPECT_FALSE(parsePropertyList(text)) << text;
}

TEST(PropertyListDamage, XmlAsOtherWritersWriteItIsRead) {
    // Around the plist the reader accepts a UTF-8 byte order mark, the XML declaration, a comment
    // and a DOCTYPE that declares no entities.
    const std::string text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- made by hand -->\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict>\n"
        "  <key>cdata</key><string><![CDATA[<not a tag>]]> &amp; &#x263A;&#0;</string>\n"
        "  <key>hex</key><integer> 0x1F </integer>\n"
        "  <key>negative</key><integer>-9223372036854775808</integer>\n"
        "  <key>infinite</key><real>-infinity</real>\n"
        "  <key>tiny</key><real>1e-400</real>\n"
        "  <key>flag</key><true></true>\n"
        "  <key>empty</key><string/>\n"
        "  <key>when</key><date>2001-01-02T00:00:01Z</date>\n"
        "  <key>bytes</key><data>\n   AAH+\n   /w==\n  </data>\n"
        "</dict></plist>\n";
    // Traced: the CDATA section stays literal, &amp; gives &, &#x263A; gives three UTF-8 bytes and
    // &#0; gives a NUL, 18 bytes in all. " 0x1F " reads as 31 with its spaces ignored, 1e-400
    // underflows to 0.0, the date is 86401 seconds past the reference date, and base64 broken
    // across lines still gives four bytes.
    EXPECT_EQ(parsePropertyList(text), Value(Dictionary{{"cdata", Value(std::string("<not a tag> & \xE2\x98\xBA\0", 18))},
                                                        {"hex", Value(31)},
                                                        {"negative", Value(static_cast<long long>(INT64_MIN))},
                                                        {"infinite", Value(-std::numeric_limits<double>::infinity())},
                                                        {"tiny", Value(0.0)},
                                                        {"flag", Value(true)},
                                                        {"empty", Value("")},
                                                        {"when", Value(Date{86401})},
                                                        {"bytes", Value(Data{0x00, 0x01, 0xfe, 0xff})}}));
}

TEST(PropertyListDamage, ABundlePropertyListWithANulIsRead) {
    // Copied into a temporary folder under the name a bundle uses, the file with NULs still reads
    // as a dictionary whose utf16 entry keeps its NUL.
    TempFolder bundle;
    std::filesystem::copy_file(kData / "nul-in-text.plist", bundle.path / "Info.plist");
    auto info = readPropertyList(bundle.path / "Info.plist");
    ASSERT_TRUE(info && info->isDictionary());
    EXPECT_EQ(info->asDictionary()->at("utf16"), Value(std::string("x\0y", 3)));
}

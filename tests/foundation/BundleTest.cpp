/*
 * Tests the parser for .strings files and the Bundle that reads them from per-language .lproj
 * folders. parseStringsFile turns text into a key-to-value map and skips comments and malformed
 * entries. Bundle picks its languages from the folders present and the device language, looks
 * strings up in the chosen table, and takes its identifier from Info.plist. Bundle::main is the
 * bundle of the current test process.
 */
#include "TempFolder.h"
#include "TestProcess.h"

#include "foundation/Bundle.h"
#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

using namespace foundation;
using Table = std::map<std::string, std::string>;

// Keys may be unquoted or span lines, escapes inside quotes are resolved, and entry-like text
// inside comments is ignored.
TEST(StringsFile, ReadsEntriesAroundCommentsAndEscapes) {
    auto table = parseStringsFile(
        "\xEF\xBB\xBF/* A block comment with \"key\" = \"not an entry\"; inside */\n"
        "\"plain\" = \"Plain\";\n"
        "// a line comment\n"
        "\"quote\" = \"Say \\\"hi\\\"\"; /* trailing */\n"
        "\"lines\"=\"one\\ntwo\\tend\\\\\";\n"
        "\"unicode\" = \"\\U00e9t\\u00E9 \\UD83D\\UDD26\";\n"
        "unquoted_key = \"bare\";\n"
        "\"multi\n"
        "line\" =\n"
        "  \"value\";\n");
    EXPECT_EQ(table, (Table{{"plain", "Plain"},
                            {"quote", "Say \"hi\""},
                            {"lines", "one\ntwo\tend\\"},
                            {"unicode", "\u00e9t\u00e9 \U0001F526"},
                            {"unquoted_key", "bare"},
                            {"multi\nline", "value"}}));
}

TEST(StringsFile, MalformedEntriesAreSkippedAndTheGoodOnesKept) {
    struct Case {
        const char* broken;
    };
    // Each broken entry sits between two good ones, so the parser must recover after it and keep
    // both neighbours.
    const Case cases[] = {
        {"\"noSemicolon\" = \"x\"\n"}, {"\"noValue\" = ;\n"}, {"\"noEquals\" \"x\";\n"},
        {"\"open = \"x\";\n"},         {"= \"x\";\n"},        {"@#!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.broken);
        auto table = parseStringsFile(std::string("\"before\" = \"1\";\n") + c.broken + "\"after\" = \"2\";\n");
        EXPECT_EQ(table.at("before"), "1");
        EXPECT_EQ(table.at("after"), "2");
    }
    // A value that never closes yields an empty table, not a partial entry.
    EXPECT_EQ(parseStringsFile("\"last\" = \"unterminated"), Table{});
}

class BundleTest : public ::testing::Test {
protected:
    TempFolder tmp;
    std::filesystem::path root = tmp.path / "Torchlet.bundle";

    // Writes root/<lang>.lproj/<table>.strings.
    void strings(const std::string& lang, const std::string& table, const std::string& text) {
        tmp.write(root / (lang + ".lproj") / (table + ".strings"), text);
    }
};

TEST_F(BundleTest, LocalizedStringUsesThePreferredLanguageAndFallsBackToValueOrKey) {
    strings("en", "Localizable", "\"title\" = \"Flashlight\";");
    strings("de", "Localizable", "\"title\" = \"Taschenlampe\";");
    strings("de", "Menu", "\"open\" = \"Öffnen\";");
    Bundle bundle(root, "de");
    EXPECT_EQ(bundle.localizedString("title"), "Taschenlampe");
    EXPECT_EQ(bundle.localizedString("open", "", "Menu"), "Öffnen");
    // A missing key returns the given value when it is non-empty, otherwise the key itself; an
    // unknown table behaves like a missing key.
    EXPECT_EQ(bundle.localizedString("missing.key"), "missing.key");
    EXPECT_EQ(bundle.localizedString("missing.key", "Fallback"), "Fallback");
    EXPECT_EQ(bundle.localizedString("title", "", "NoSuchTable"), "title");
}

TEST_F(BundleTest, PreferredLocalizations) {
    struct Case {
        std::vector<std::string> available;
        std::string device;
        std::vector<std::string> expected;
    };
    // The device language comes first when its folder exists. A region tag also brings in its base
    // language, so de-AT gives de and es_MX, written with an underscore, gives es. en follows when
    // present. With no match and no en, one other folder is chosen: de out of fr and de.
    const Case cases[] = {
        {{"de", "en", "es"}, "es", {"es", "en"}},
        {{"de", "en"}, "fr", {"en"}},
        {{"en"}, "en", {"en"}},
        {{"fr", "de"}, "it", {"de"}},
        {{}, "en", {}},
        {{"de", "en", "es"}, "de-AT", {"de", "en"}},
        {{"de", "de-AT", "en"}, "de-AT", {"de-AT", "de", "en"}},
        {{"en", "es"}, "es_MX", {"es", "en"}},
        {{"en", "es"}, "pt-BR", {"en"}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        for (const auto& lang : c.available) std::filesystem::create_directories(folder.path / (lang + ".lproj"));
        EXPECT_EQ(Bundle(folder.path, c.device).preferredLocalizations(), c.expected) << c.device;
    }
}

TEST_F(BundleTest, InfoDictionaryAndIdentifier) {
    std::filesystem::create_directories(root);
    Bundle bare(root, "en");
    EXPECT_TRUE(bare.infoDictionary().empty());
    // Without an Info.plist the identifier is the folder name without its extension, also when the
    // path ends in a slash.
    EXPECT_EQ(bare.bundleIdentifier(), "Torchlet");
    EXPECT_EQ(Bundle(root.string() + "/", "en").bundleIdentifier(), "Torchlet");

    ASSERT_TRUE(writePropertyList(root / "Info.plist", Value(Dictionary{{"CFBundleIdentifier", Value("com.example.torchlet")}}),
                                  PlistFormat::xml));
    Bundle described(root, "en");
    EXPECT_EQ(described.bundleIdentifier(), "com.example.torchlet");
    // pathForResource needs the extension: an empty one finds nothing, even though Info.plist
    // exists.
    EXPECT_EQ(described.pathForResource("Info", "plist"), root / "Info.plist");
    EXPECT_EQ(described.pathForResource("Info", ""), std::nullopt);
    EXPECT_EQ(described.pathForResource("Missing", "plist"), std::nullopt);
}

TEST_F(BundleTest, MainIsTheCurrentProcessBundle) {
    std::filesystem::create_directories(root);
    TestProcess t(root);
    // Bundle::main returns the very object the process holds, which is why the addresses are
    // compared.
    EXPECT_EQ(&Bundle::main(), &t.process.mainBundle());
    EXPECT_EQ(Bundle::main().bundlePath(), root);
}

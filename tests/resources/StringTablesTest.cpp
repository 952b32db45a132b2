/*
 * Checks the Localizable.strings tables of every deliverable: each file parses line by line into
 * what the project's parser reads, every key the code looks up exists, German and Spanish mirror
 * English with the same printf conversions, shared keys read alike across deliverables, and a
 * device language without a table falls back to English. kKeys lists the looked-up keys per
 * deliverable. table loads one language's table through foundation::parseStringsFile. conversions
 * reduces a text to its conversion letters, so formats are compared without comparing wording.
 */
#include "BundleResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using namespace resources_test;

namespace {

// The nine mode names, looked up by every deliverable.
const std::vector<std::string> kModeNameKeys = {"mode.Simple",        "mode.Color",      "mode.LightChanging",
                                                "mode.LightGraffiti", "mode.Strobe",     "mode.SOS",
                                                "mode.Simple.LED",    "mode.Strobe.LED", "mode.SOS.LED"};

// Takes the left list by value and appends the right, so kKeys can be written as the shared mode
// keys plus each deliverable's own.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every key the code of each deliverable looks up.
const std::map<std::string, std::vector<std::string>> kKeys = {
    {kApp, kModeNameKeys + std::vector<std::string>{"mode.Screen",
                                                    "mode.LED",
                                                    "OK",
                                                    "More",
                                                    "Don't Show Again",
                                                    "stroboscopeHelp.Alert.Title",
                                                    "stroboscopeHelp",
                                                    "noFlash.Alert.Title",
                                                    "noFlash.Alert.Message",
                                                    "noCameraAccess.Alert.Title",
                                                    "noCameraAccess.Alert.Message",
                                                    "noCameraAccess.Alert.Cancel",
                                                    "noCameraAccess.Alert.Settings",
                                                    "color.White",
                                                    "color.Red",
                                                    "color.Green",
                                                    "color.Blue",
                                                    "sosHelp.Alert.Title",
                                                    "sosHelp.Alert.Message",
                                                    "graffitiHelp.Alert.Title",
                                                    "graffitiHelp.Alert.Message",
                                                    "unit.Degree",
                                                    "unit.Percent",
                                                    "unit.Hertz",
                                                    "appMode.title",
                                                    "appShortcut.shortTitle",
                                                    "openShortcut.title",
                                                    "openShortcut.description",
                                                    "openShortcut.modeParameter.title",
                                                    "openShortcut.modeParameter.description",
                                                    "openShortcut.modeParameter.requestValueDialog"}},
    {kWidget,
     kModeNameKeys + std::vector<std::string>{"mode.OpenApp", "widgetDisplayName", "widgetDescription", "openShortcut.title"}},
    {kIntents, kModeNameKeys + std::vector<std::string>{"mode.OpenApp", "mode.Screen", "mode.LED"}},
};

std::string readFile(const std::filesystem::path& p) {
    // Binary mode keeps the bytes as stored, so the line check and the parser see the same
    // content.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::filesystem::path> stringTables() {
    std::vector<std::filesystem::path> out;
    // Recursive, so tables in any subfolder of a bundle count, not only Localizable.strings in the
    // language folders.
    for (const auto& d : kDeliverables)
        for (const auto& e : std::filesystem::recursive_directory_iterator(bundlePath(d)))
            if (e.path().extension() == ".strings") out.push_back(e.path());
    return out;
}

// The printf conversions of a format as their conversion letters, "%%" left out; a '%' that starts no
// valid conversion shows as '?'.
std::string conversions(const std::string& format) {
    // Flags, width, precision and a length modifier, then the conversion letter captured as group
    // 5; "%%" matches too, so it can be skipped whole.
    static const std::regex spec(R"(%[-+ #0]*(\d+|\*)?(\.(\d+|\*)?)?(hh|h|ll|l|L|q|j|z|t)?([diouxXeEfFgGaAcsp@%]))");
    std::string out;
    // Traced on "%.1f%% of %d": "%.1f" gives f, "%%" is consumed whole and adds nothing, "%d"
    // gives d, so the result is "fd"; "50%" gives "?" because nothing valid follows its '%'.
    for (auto at = format.find('%'); at != std::string::npos; at = format.find('%', at)) {
        std::smatch m;
        if (!std::regex_search(format.begin() + at, format.end(), m, spec, std::regex_constants::match_continuous)) {
            out += '?';
            ++at;
            continue;
        }
        if (m[5] != "%") out += m[5].str();
        // Jumps past the whole conversion, so the second '%' of "%%" is not examined again.
        at += m.length(0);
    }
    return out;
}

std::map<std::string, std::string> table(const std::string& deliverable, const std::string& language) {
    // Reads the deliverable's Localizable table from the .lproj folder of the language.
    return foundation::parseStringsFile(readFile(bundlePath(deliverable) / (language + ".lproj") / "Localizable.strings"));
}

// Each line is blank, a one-line comment or one complete entry, and the parser keeps every entry:
// a stray quote or a missing semicolon would otherwise silently drop a text.
TEST(StringTablesTest, everyTableIsWellFormedAndFullyRead) {
    static const std::regex comment(R"(\s*(/\*.*\*/|//.*)?\s*)");
    // A non-empty key and a possibly empty value, each quoted, where a backslash escapes the next
    // character, joined by '=' and closed by ';' on the same line.
    static const std::regex entry(R"re(\s*"((?:[^"\\]|\\.)+)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;\s*)re");
    auto tables = stringTables();
    // A floor that catches a root where almost no tables are found.
    EXPECT_GE(tables.size(), 5u);
    for (const auto& path : tables) {
        SCOPED_TRACE(path.string());
        auto content = readFile(path);
        std::istringstream lines(content);
        std::map<std::string, std::string> seen;
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n) {
            std::smatch m;
            if (std::regex_match(line, comment)) continue;
            // The ASSERT stops at a file's first bad line, naming its number and text.
            ASSERT_TRUE(std::regex_match(line, m, entry)) << "line " << n << ": " << line;
            // emplace leaves an existing key untouched and reports false, which flags the second
            // occurrence.
            EXPECT_TRUE(seen.emplace(m[1], m[2]).second) << "line " << n << " repeats " << m[1];
        }
        auto parsed = foundation::parseStringsFile(content);
        // Equal counts mean the parser neither dropped nor added an entry.
        EXPECT_EQ(parsed.size(), seen.size());
        for (const auto& [key, value] : seen) {
            if (value.find('\\') != std::string::npos) continue;  // escaped texts are the parser's own tests
            EXPECT_EQ(parsed[key], value) << key;
        }
    }
}

TEST(StringTablesTest, eachDeliverableHoldsEveryKeyItsCodeLooksUp) {
    for (const auto& [deliverable, wanted] : kKeys) {
        auto english = table(deliverable, "en");
        for (const auto& key : wanted) {
            // Only English is checked here; the next test makes German and Spanish carry every
            // English key.
            ASSERT_TRUE(english.contains(key)) << deliverable << " lacks " << key;
            EXPECT_FALSE(english[key].empty()) << deliverable << " " << key;
        }
    }
}

// One person reads one language: every deliverable speaks the languages the app speaks, each translation
// whole and with the same placeholders as the English texts.
TEST(StringTablesTest, everyDeliverableSpeaksTheAppsLanguagesWholly) {
    for (const auto& deliverable : kDeliverables) {
        std::set<std::string> languages;
        for (const auto& e : std::filesystem::directory_iterator(bundlePath(deliverable)))
            if (e.path().extension() == ".lproj") languages.insert(e.path().stem().string());
        // The stem of "de.lproj" is "de", so each bundle must hold exactly these three language
        // folders.
        EXPECT_EQ(languages, (std::set<std::string>{"en", "de", "es"})) << deliverable;

        auto english = table(deliverable, "en");
        for (const std::string language : {"de", "es"}) {
            auto translated = table(deliverable, language);
            for (const auto& [key, text] : english) {
                ASSERT_TRUE(translated.contains(key)) << deliverable << " " << language << " lacks " << key;
                // Wording may differ but the conversions may not: "%.0f %%" and "%.0f%%" both
                // reduce to "f".
                EXPECT_EQ(conversions(translated[key]), conversions(text)) << deliverable << " " << language << " " << key;
            }
            // Every English key was found above, so equal sizes leave no room for keys English
            // lacks.
            EXPECT_EQ(translated.size(), english.size()) << deliverable << " " << language << " has keys English lacks";
        }
    }
}

// The same mode reads the same in every deliverable of one language: the editor, the widget and the app
// name it alike.
TEST(StringTablesTest, aKeyReadsTheSameInEveryDeliverableOfALanguage) {
    for (const std::string language : {"en", "de", "es"}) {
        auto app = table(kApp, language);
        for (const auto& deliverable : {kWidget, kIntents})
            for (const auto& [key, text] : table(deliverable, language))
                if (app.contains(key)) {
                    EXPECT_EQ(text, app[key]) << deliverable << " " << language << " " << key;
                }
    }
}

TEST(StringTablesTest, unitTextsAreFormatsOfExactlyOneFloatingPointNumber) {
    for (const std::string language : {"en", "de", "es"}) {
        auto t = table(kApp, language);
        for (const std::string key : {"unit.Degree", "unit.Percent", "unit.Hertz"}) {
            // Exactly one conversion, and a floating-point one: "%.0f°" gives "f" and passes, "%d"
            // fails.
            auto c = conversions(t[key]);
            EXPECT_EQ(c.size(), 1u) << language << " " << key << " = " << t[key];
            EXPECT_NE(std::string("fFeEgGaA").find(c.front()), std::string::npos) << language << " " << key;
        }
    }
}

TEST(StringTablesTest, noOtherAppTextIsAFormat) {
    for (const std::string language : {"en", "de", "es"})
        for (const auto& [key, text] : table(kApp, language))
            if (!key.starts_with("unit.")) {
                // A literal "%%" reduces to nothing and passes; a lone '%' shows as '?' and fails.
                EXPECT_EQ(conversions(text), "") << language << " " << key;
            }
}

// Light graffiti tells the colour by its button's title, so the four titles must differ in every language.
TEST(StringTablesTest, graffitiColourTitlesAreDistinct) {
    for (const std::string language : {"en", "de", "es"}) {
        auto t = table(kApp, language);
        // A missing key reads as "" through operator[], so two missing titles collapse into one
        // and fail the count.
        std::set<std::string> titles = {t["color.White"], t["color.Red"], t["color.Green"], t["color.Blue"]};
        EXPECT_EQ(titles.size(), 4u) << language;
    }
}

TEST(StringTablesTest, eachDeliverableOffersGermanAndSpanishAndFallsBackToEnglish) {
    struct Case {
        std::string deviceLanguage, chosen, strobe;
    };
    for (const auto& deliverable : kDeliverables)
        for (const auto& c :
             std::vector<Case>{{"de", "de", "Stroboskop"}, {"es", "es", "Estroboscopio"}, {"fr", "en", "Stroboscope"}}) {
            auto b = bundle(deliverable, c.deviceLanguage);
            ASSERT_FALSE(b.preferredLocalizations().empty());
            EXPECT_EQ(b.preferredLocalizations().front(), c.chosen) << deliverable;
            EXPECT_EQ(b.localizedString("mode.Strobe"), c.strobe) << deliverable;
        }
}

}  // namespace

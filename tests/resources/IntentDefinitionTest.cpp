/*
 * Checks the intent definition that the app and both extensions ship: the configuration intent's
 * three parameters, their kinds, limits and defaults, the background enumeration's cases and the
 * response codes. The fixture reads the app's copy and picks the intent and its parameters out of
 * it. named and flag locate entries and booleans so that a missing one fails by comparison.
 * caseNames checks the numbering of an enumeration while returning its names.
 */
#include "BundleResources.h"

#include <gtest/gtest.h>

#include <map>

using namespace resources_test;
using foundation::Dictionary;

namespace {

// Returns the first entry whose Name matches; if none matches it records a failure and returns an
// empty dictionary, whose lookups then come back empty.
Dictionary named(const foundation::Array& entries, const std::string& name) {
    for (const auto& e : entries)
        if (text(dictionary(e), "Name") == name) return dictionary(e);
    ADD_FAILURE() << "no entry named " << name;
    return {};
}

std::optional<bool> flag(const Dictionary& d, const std::string& key) {
    const auto* v = foundation::find(d, key);
    // Only a value stored as a boolean counts; an integer 0 or 1 gives nullopt, so comparing it
    // with true or false fails.
    return v && std::holds_alternative<bool>(v->storage()) ? std::optional<bool>(v->boolValue()) : std::nullopt;
}

// Values and names of an enumeration's cases, checking on the way that values count 0, 1, 2, ... and
// that no name repeats.
std::vector<std::string> caseNames(const foundation::Array& cases) {
    std::vector<std::string> names;
    for (const auto& c : cases) {
        auto d = dictionary(c);
        // A missing or non-integer Value compares as nullopt and fails; the first case must be 0,
        // the second 1, and so on in list order.
        EXPECT_EQ(foundation::find(d, "Value") ? foundation::find(d, "Value")->integerValue() : std::nullopt,
                  static_cast<std::int64_t>(names.size()));
        names.push_back(text(d, "Name"));
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a case name repeats";
    return names;
}

class IntentDefinitionTest : public ::testing::Test {
protected:
    // The members initialise in declaration order, each from the one above, so they must stay in
    // this order.
    Dictionary definition = readDictionary(kApp, "IntentDefinition.plist");
    Dictionary intent = named(array(definition, "Intents"), "ConfigurationIntent");
    foundation::Array parameters = array(intent, "Parameters");
};

TEST_F(IntentDefinitionTest, everyDeliverableCarriesTheSameDefinition) {
    for (const auto& deliverable : kDeliverables) {
        ASSERT_TRUE(bundle(deliverable).pathForResource("IntentDefinition", "plist")) << deliverable;
        // Each deliverable's definition must equal the app's entry for entry.
        EXPECT_EQ(readDictionary(deliverable, "IntentDefinition.plist"), definition) << deliverable;
    }
}

TEST_F(IntentDefinitionTest, configurationIntentHasItsThreeUnresolvedParameters) {
    EXPECT_EQ(flag(intent, "ConfigurableInWidgets"), true);
    std::vector<std::string> names;
    for (const auto& p : parameters) {
        names.push_back(text(dictionary(p), "Name"));
        EXPECT_EQ(flag(dictionary(p), "Resolved"), false) << names.back();
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"launchModes", "backgroundColor", "simpleLook"}));
    // The set check ignores duplicates; this count catches a parameter listed twice.
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(IntentDefinitionTest, launchModesAreSeveralObjectsFromTheHandlerCappedPerFamily) {
    auto launchModes = named(parameters, "launchModes");
    EXPECT_EQ(text(launchModes, "Kind"), "object");
    EXPECT_EQ(text(launchModes, "Type"), "LaunchMode");
    // Called only for its failure: the LaunchMode type must be declared among the definition's
    // Types.
    named(array(definition, "Types"), "LaunchMode");
    EXPECT_EQ(flag(launchModes, "SupportsMultipleValues"), true);
    EXPECT_EQ(flag(launchModes, "OptionsProvidedDynamically"), true);
    EXPECT_EQ(flag(launchModes, "DefaultProvidedDynamically"), true);
    std::map<std::string, std::int64_t> caps;
    for (const auto& [family, count] : dictionary(launchModes, "MaximumCountPerFamily"))
        caps[family] = count.integerValue().value_or(-1);
    EXPECT_EQ(caps, (std::map<std::string, std::int64_t>{{"systemSmall", 1}, {"systemMedium", 3}, {"accessoryCircular", 1}}));
}

// The widget maps the values 1 to 7 onto its own background cases of the same names; 0 is "never set".
TEST_F(IntentDefinitionTest, backgroundColorsAreTheEightValuesTheWidgetMaps) {
    auto parameter = named(parameters, "backgroundColor");
    EXPECT_EQ(text(parameter, "Kind"), "enum");
    EXPECT_EQ(text(parameter, "Type"), "BackgroundColors");
    auto names = caseNames(array(named(array(definition, "Enums"), "BackgroundColors"), "Cases"));
    ASSERT_EQ(names.size(), 8u);
    // Case 0 is left out of the comparison as the unset value; cases 1 to 7 must carry these names
    // in this order.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()),
              (std::vector<std::string>{"system", "black", "white", "gradientPurple", "gradientYellow", "gradientBlue",
                                        "gradientBlack"}));
    auto def = foundation::find(parameter, "DefaultValue");
    ASSERT_NE(def, nullptr);
    // value_or(-1) here and value_or(99) below make a non-integer default fail both bounds.
    EXPECT_GE(def->integerValue().value_or(-1), 0);
    EXPECT_LE(def->integerValue().value_or(99), 7);
}

TEST_F(IntentDefinitionTest, simpleLookIsABoolean) {
    auto parameter = named(parameters, "simpleLook");
    EXPECT_EQ(text(parameter, "Kind"), "boolean");
    EXPECT_TRUE(flag(parameter, "DefaultValue").has_value());
}

TEST_F(IntentDefinitionTest, responseHasSevenCodesAndNoOutput) {
    auto response = dictionary(intent, "Response");
    // caseNames also checks that the codes count from 0, so seven codes means values 0 to 6.
    EXPECT_EQ(caseNames(array(response, "Codes")).size(), 7u);
    EXPECT_TRUE(array(response, "OutputParameters").empty());
}

}  // namespace

// The intent types are written by hand; this checks them against the intent definition they stand for.
#include "IntentTypes/ConfigurationIntent.h"
#include "IntentTypes/ConfigurationIntentResponse.h"
#include "IntentTypesForApp/IntentTypesForApp.h"

#include "foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;
using Type = intents::ParameterDescription::Type;

namespace {

// Reads IntentDefinition.plist from TORCHLET_SHARED_DIR once, on the first call; if the file
// cannot be read or its top is no dictionary, every later lookup finds nothing and the checks fail
// on empty values.
const Dictionary& definition() {
    static const Dictionary d = [] {
        auto value = foundation::readPropertyList(std::filesystem::path(TORCHLET_SHARED_DIR) / "IntentDefinition.plist");
        return value && value->asDictionary() ? *value->asDictionary() : Dictionary{};
    }();
    return d;
}

// A missing key answers a shared empty Value, so chained lookups need no null check.
const Value& at(const Dictionary& d, const std::string& key) {
    static const Value none;
    const auto* v = foundation::find(d, key);
    return v ? *v : none;
}
// Like the helpers beside it, falls back on a static empty value of its kind when the key is
// missing or holds another type.
const Array& arrayAt(const Dictionary& d, const std::string& key) {
    static const Array none;
    return at(d, key).asArray() ? *at(d, key).asArray() : none;
}
const Dictionary& dictAt(const Value& v) {
    static const Dictionary none;
    return v.asDictionary() ? *v.asDictionary() : none;
}
// A missing or non-string entry reads as the empty string; below, a missing flag reads as false.
std::string textAt(const Dictionary& d, const std::string& key) { return at(d, key).asString() ? *at(d, key).asString() : ""; }
bool flagAt(const Dictionary& d, const std::string& key) { return at(d, key).boolValue().value_or(false); }

// Finds the entry whose Name matches; when none does, it records a non-fatal failure and returns
// an empty dictionary, so the test goes on to report further mismatches.
const Dictionary& named(const Array& entries, const std::string& name) {
    for (const auto& e : entries)
        if (textAt(dictAt(e), "Name") == name) return dictAt(e);
    ADD_FAILURE() << "the definition has no " << name;
    static const Dictionary none;
    return none;
}

// The raw values of an enumeration's cases, in order.
std::vector<std::int64_t> caseValues(const Array& cases) {
    std::vector<std::int64_t> values;
    // A case with no integer Value becomes -1, which expectRange then rejects because it cannot
    // equal its index.
    for (const auto& c : cases) values.push_back(at(dictAt(c), "Value").integerValue().value_or(-1));
    return values;
}

// Exactly the values 0, 1, ... `last` make a value.
void expectRange(const std::vector<std::int64_t>& values, std::int64_t last, const std::function<bool(std::int64_t)>& makes) {
    // ASSERT only returns from this helper; the calling test carries on.
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), last);
    // Each value must equal its position, so a last of 7 needs exactly the eight cases 0 through 7
    // with no gap or repeat.
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], static_cast<std::int64_t>(i));
    for (auto v : values) EXPECT_TRUE(makes(v)) << v;
    // The values just outside the range, -1 and last + 1, must not make a value.
    EXPECT_FALSE(makes(-1));
    EXPECT_FALSE(makes(last + 1));
}

void expectDescriptionFollowsDefinition(const intents::IntentDescription& description, bool handlerProvides) {
    // Only the first intent in the definition is checked; an empty Intents array makes at(0)
    // throw, which gtest reports as a failure.
    const auto& intent = dictAt(arrayAt(definition(), "Intents").at(0));
    EXPECT_EQ(textAt(intent, "Name"), description.intentClass);
    EXPECT_TRUE(flagAt(intent, "ConfigurableInWidgets"));
    const auto& parameters = arrayAt(intent, "Parameters");
    // Parameters are compared by position, so the description must list them in the definition's
    // order.
    ASSERT_EQ(parameters.size(), description.parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const auto& declared = dictAt(parameters[i]);
        const auto& described = description.parameters[i];
        SCOPED_TRACE(described.name);
        EXPECT_EQ(textAt(declared, "Name"), described.name);
        EXPECT_FALSE(flagAt(declared, "Resolved"));
        // The app declares no handling protocol: nothing reaches a handler through its form.
        EXPECT_EQ(handlerProvides && flagAt(declared, "OptionsProvidedDynamically"), static_cast<bool>(described.provideOptions));
        EXPECT_EQ(handlerProvides && flagAt(declared, "DefaultProvidedDynamically"), static_cast<bool>(described.provideDefault));
        const auto kind = textAt(declared, "Kind");
        // An absent or non-integer DefaultValue leaves def empty, which the description's
        // defaultValue must then match.
        const auto def = at(declared, "DefaultValue").integerValue();
        if (kind == "object") {
            EXPECT_EQ(described.type, Type::objects);
            EXPECT_EQ(textAt(declared, "Type"), described.objectClass);
            EXPECT_TRUE(flagAt(declared, "SupportsMultipleValues"));
            // The object's type must appear in the definition's Types list with no properties.
            EXPECT_TRUE(arrayAt(named(arrayAt(definition(), "Types"), described.objectClass), "Properties").empty());
            std::map<std::string, int> caps;
            // MaximumCountPerFamily becomes a map from family name to cap; a non-integer cap
            // becomes -1 and so can match no real cap.
            for (const auto& [family, count] : dictAt(at(declared, "MaximumCountPerFamily")))
                caps[family] = static_cast<int>(count.integerValue().value_or(-1));
            EXPECT_EQ(caps, described.maximumCountPerFamily);
        } else if (kind == "enum") {
            EXPECT_EQ(described.type, Type::enumeration);
            // The cases come from the Enums entry named by the parameter's Type, not by the
            // parameter's own name.
            auto values = caseValues(arrayAt(named(arrayAt(definition(), "Enums"), textAt(declared, "Type")), "Cases"));
            // The predicate accepts just what the description's minimum and maximum bound, so both
            // ends are checked against the definition's cases.
            expectRange(values, described.maximum,
                        [&](std::int64_t v) { return v >= described.minimum && v <= described.maximum; });
        } else {
            // Any other kind must be boolean, so a kind the definition adds later fails here.
            EXPECT_EQ(kind, "boolean");
            EXPECT_EQ(described.type, Type::boolean);
        }
        EXPECT_EQ(def, described.defaultValue);
    }
}

TEST(IntentDefinitionAgreement, theExtensionsConfigurationIntentDeclaresWhatTheDefinitionDoes) {
    // true: the extension's form may offer options and defaults dynamically where the definition
    // says so.
    expectDescriptionFollowsDefinition(shared::ConfigurationIntent::description(), true);
}

TEST(IntentDefinitionAgreement, theAppsConfigurationIntentDeclaresItToo) {
    // false: the app's form describes the same parameters but with neither dynamic hook.
    expectDescriptionFollowsDefinition(shared::for_app::ConfigurationIntent::description(), false);
}

TEST(IntentDefinitionAgreement, theEnumerationsHaveTheDefinitionsValues) {
    // BackgroundColors' cases must run from 0 to BackgroundColors::last, and fromRawValue must
    // accept just those.
    auto colours = caseValues(arrayAt(named(arrayAt(definition(), "Enums"), "BackgroundColors"), "Cases"));
    expectRange(colours, shared::BackgroundColors::last,
                [](std::int64_t v) { return shared::BackgroundColors::fromRawValue(v).has_value(); });
    // The app's last colour constant must equal the definition's last case.
    EXPECT_EQ(shared::for_app::BackgroundColorsGradientBlack, colours.back());

    // The response's codes sit under the first intent's Response dictionary.
    const auto& response = dictAt(at(dictAt(arrayAt(definition(), "Intents").at(0)), "Response"));
    auto codes = caseValues(arrayAt(response, "Codes"));
    expectRange(codes, shared::ConfigurationIntentResponseCode::last,
                [](std::int64_t v) { return shared::ConfigurationIntentResponseCode::fromRawValue(v).has_value(); });
    EXPECT_EQ(shared::for_app::ConfigurationIntentResponseCodeFailureRequiringAppLaunch, codes.back());
    EXPECT_TRUE(arrayAt(response, "OutputParameters").empty());
}

}  // namespace

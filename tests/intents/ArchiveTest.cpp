/*
 * Round-trips TestIntent objects through intents::archive, archivedData, unarchive and
 * unarchiveAs. It also checks that every damaged or unexpected archive comes back as an error
 * whose text names the problem. The fixture's IntentsProcess registers TestIntent, TestObject and
 * InsecureObject with the current runtime, where decoding looks up archived class names. A failed
 * result carries error().what, and the tests match a telling substring of it rather than the whole
 * message.
 */
#include "TestIntent.h"

#include "intents/Archive.h"
#include "intents/Coder.h"

#include <gtest/gtest.h>

#include <functional>

using foundation::Array;
using foundation::Dictionary;
using foundation::Value;

namespace {

struct ArchiveTest : ::testing::Test {
    // Built before each test body, so the runtime already knows the test classes when an archive
    // is decoded.
    IntentsProcess process;

    // Sets level to 3, the top of its declared 0 to 3 range, and two items. One item has an
    // identifier and an icon, the other has no identifier but has a third field. flag is left
    // unset so the round trip can show that it stays unset.
    static std::shared_ptr<TestIntent> sample() {
        auto intent = std::make_shared<TestIntent>();
        intent->setParameterValue("level", std::int64_t{3});
        intent->setParameterValue(
            "items", intents::ObjectList{
                         std::make_shared<TestObject>("a", "Alpha", std::nullopt, intents::Image::imageNamed("alphaIcon")),
                         std::make_shared<TestObject>(std::nullopt, "Nameless", std::optional<std::string>("nay-ml-ess")),
                     });
        return intent;
    }
};

TEST_F(ArchiveTest, aRoundTripKeepsEveryParameterAndLeavesUnsetOnesUnset) {
    auto intent = sample();
    auto back = intents::unarchiveAs<TestIntent>(intents::archivedData(*intent));
    ASSERT_TRUE(back) << back.error().what;
    EXPECT_EQ((*back)->enumerationValue("level"), 3);
    // flag was never set, so the decoded intent must not gain a value for it, not even the
    // declared default 1.
    EXPECT_EQ((*back)->parameterValue("flag"), nullptr);
    auto items = (*back)->objectsValue("items");
    ASSERT_TRUE(items);
    EXPECT_TRUE(intents::sameObjects(*items, *intent->objectsValue("items")));
    // The decoded item must be of the registered TestObject class, not a bare IntentObject.
    EXPECT_NE(std::dynamic_pointer_cast<TestObject>(items->front()), nullptr);
}

TEST_F(ArchiveTest, anEmptyListAndAFalseNumberStayPresent) {
    TestIntent intent;
    intent.setParameterValue("items", intents::ObjectList{});
    // An empty list and a false number both look like nothing, yet each must still read back as a
    // present parameter.
    intent.setParameterValue("flag", std::make_shared<const Value>(false));
    auto back = intents::unarchiveAs<TestIntent>(intents::archivedData(intent));
    ASSERT_TRUE(back) << back.error().what;
    ASSERT_TRUE((*back)->objectsValue("items"));
    EXPECT_TRUE((*back)->objectsValue("items")->empty());
    ASSERT_TRUE((*back)->numberValue("flag"));
    EXPECT_EQ((*back)->numberValue("flag")->boolValue(), false);
}

// Each case damages a good archive in one place; none may come back as an object.
TEST_F(ArchiveTest, aDamagedArchiveYieldsNothingAndSaysWhy) {
    using Edit = std::function<void(Dictionary & top, Dictionary & parameters, Dictionary & firstItem)>;
    struct Case {
        const char* what;
        Edit edit;
        const char* reason;
    };
    const Case cases[] = {
        {"unknown class", [](Dictionary& t, Dictionary&, Dictionary&) { t["$class"] = "Bogus"; }, "Bogus"},
        {"class name not text", [](Dictionary& t, Dictionary&, Dictionary&) { t["$class"] = 7; }, "names no class"},
        {"enumeration too high", [](Dictionary&, Dictionary& p, Dictionary&) { p["level"] = 4; }, "level 4 is outside 0 to 3"},
        {"enumeration negative", [](Dictionary&, Dictionary& p, Dictionary&) { p["level"] = -1; }, "level -1 is outside"},
        {"enumeration as text", [](Dictionary&, Dictionary& p, Dictionary&) { p["level"] = "2"; }, "not an integer"},
        {"boolean as text", [](Dictionary&, Dictionary& p, Dictionary&) { p["flag"] = "yes"; }, "flag is not a number"},
        {"list not a list", [](Dictionary&, Dictionary& p, Dictionary&) { p["items"] = 1; }, "items is not a list"},
        {"parameter the class lacks", [](Dictionary&, Dictionary& p, Dictionary&) { p["colour"] = 1; }, "no parameter 'colour'"},
        {"key the intent lacks", [](Dictionary& t, Dictionary&, Dictionary&) { t["extra"] = 1; }, "unexpected key 'extra'"},
        {"object of another class", [](Dictionary&, Dictionary&, Dictionary& i) { i["$class"] = "TestIntent"; },
         "a TestIntent where a TestObject belongs"},
        {"object without display string", [](Dictionary&, Dictionary&, Dictionary& i) { i.erase("displayString"); },
         "without display string"},
        {"object identifier not text", [](Dictionary&, Dictionary&, Dictionary& i) { i["identifier"] = 12; },
         "'identifier' is not text"},
    };
    // archive gives the archive as a Value rather than bytes, so each case can copy and edit its
    // dictionaries.
    const Value good = intents::archive(*sample());
    for (const auto& c : cases) {
        // Each level is copied out, edited and written back from the innermost outwards, so every
        // case starts from the untouched good archive.
        Dictionary top = *good.asDictionary();
        Dictionary parameters = *top["parameters"].asDictionary();
        Array items = *parameters["items"].asArray();
        Dictionary first = *items[0].asDictionary();
        c.edit(top, parameters, first);
        items[0] = first;
        // Items go back only while the edit left them a list, so the 1 written in the "list not a
        // list" case survives.
        if (parameters.contains("items") && parameters["items"].asArray()) parameters["items"] = items;
        top["parameters"] = parameters;
        auto back = intents::unarchive(Value(top));
        ASSERT_FALSE(back) << c.what;
        EXPECT_NE(back.error().what.find(c.reason), std::string::npos) << c.what << ": " << back.error().what;
    }
}

TEST_F(ArchiveTest, truncatedBytesAndAnotherClassAtTheTopYieldNothing) {
    auto data = intents::archivedData(*sample());
    // Half the bytes is no readable property list, and an empty Data fails too.
    auto cut = intents::unarchiveAs<TestIntent>(foundation::Data(data.begin(), data.begin() + data.size() / 2));
    ASSERT_FALSE(cut);
    EXPECT_NE(cut.error().what.find("no property list"), std::string::npos) << cut.error().what;
    EXPECT_FALSE(intents::unarchiveAs<TestIntent>(foundation::Data{}));

    auto object = std::make_shared<TestObject>("a", "Alpha");
    // An archive whose top object is a TestObject is refused when a TestIntent is asked for.
    auto other = intents::unarchiveAs<TestIntent>(intents::archivedData(*object));
    ASSERT_FALSE(other);
    EXPECT_NE(other.error().what.find("another class"), std::string::npos) << other.error().what;
}

TEST_F(ArchiveTest, onlyClassesThatSupportSecureCodingAreDecoded) {
    // InsecureObject is registered and decodable in form, but it reports supportsSecureCoding
    // false, so unarchive refuses it.
    InsecureObject object("x", "X");
    auto back = intents::unarchive(intents::archive(object));
    ASSERT_FALSE(back);
    EXPECT_NE(back.error().what.find("InsecureObject can be decoded"), std::string::npos) << back.error().what;
}

TEST_F(ArchiveTest, archivingAnObjectOfAnUnknownClassIsAMistakeInTheCode) {
    // Stranger is registered in no runtime, and archiving it throws logic_error rather than
    // returning an error result.
    class Stranger : public intents::IntentObject {};
    EXPECT_THROW(intents::archive(Stranger()), std::logic_error);
}

// Each deliverable's process has its own runtime: what one registers, another does not know.
TEST(Runtime, classesAreKnownPerProcess) {
    // other is made first and registers nothing, so the current runtime does not know TestIntent
    // until process is made. make returns null for an unregistered name.
    TestProcess other;
    EXPECT_EQ(intents::Runtime::current().find("TestIntent"), nullptr);
    IntentsProcess process;
    ASSERT_NE(intents::Runtime::current().find("TestIntent"), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TestIntent>(intents::Runtime::current().make("TestIntent")), nullptr);
    EXPECT_EQ(intents::Runtime::current().make("Nothing"), nullptr);
}

}  // namespace

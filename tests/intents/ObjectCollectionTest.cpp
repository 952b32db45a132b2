/*
 * Checks ObjectCollection equality and the ResolutionResult factory functions. letters() builds a
 * two-section collection: an untitled section holding Alpha and a "More" section holding Beta with
 * an icon. A caller may edit the sections before construction, so each inequality case differs
 * from the standard collection in exactly one respect.
 */
#include "TestIntent.h"

#include "intents/ObjectCollection.h"
#include "intents/ResolutionResult.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using intents::Image;
using intents::ObjectCollection;
using intents::ObjectSection;

ObjectCollection letters(const std::function<void(std::vector<ObjectSection>&)>& change = {}) {
    std::vector<ObjectSection> sections{
        {std::nullopt, {std::make_shared<TestObject>("a", "Alpha")}},
        {"More", {std::make_shared<TestObject>("b", "Beta", std::nullopt, Image::imageNamed("betaIcon"))}},
    };
    if (change) change(sections);
    return ObjectCollection(std::move(sections));
}

// Equal collections are what a handler that answers the same twice gives; every field counts.
TEST(ObjectCollection, equalWhenSectionsAndItemsAgreeInEveryField) {
    EXPECT_EQ(letters(), letters());
    // Each change alters one thing: a section title, an untitled section gaining one, an icon, the
    // third object field on either item, an item's class, or the number of sections.
    const std::function<void(std::vector<ObjectSection>&)> changes[] = {
        [](auto& s) { s[1] = ObjectSection("Other", s[1].items()); },
        [](auto& s) { s[0] = ObjectSection("Titled", s[0].items()); },
        [](auto& s) {
            s[1] = ObjectSection("More", {std::make_shared<TestObject>("b", "Beta", std::nullopt, Image::imageNamed("other"))});
        },
        [](auto& s) {
            s[1] = ObjectSection("More", {std::make_shared<TestObject>("b", "Beta", "Sub", Image::imageNamed("betaIcon"))});
        },
        [](auto& s) {
            s[0] = ObjectSection(std::nullopt, {std::make_shared<TestObject>("a", "Alpha", std::optional<std::string>("al"))});
        },
        [](auto& s) { s[0] = ObjectSection(std::nullopt, {std::make_shared<intents::IntentObject>("a", "Alpha")}); },
        [](auto& s) { s.pop_back(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) EXPECT_FALSE(letters() == letters(changes[i])) << "change " << i;
    // allItems flattens the sections, which hold one item each here.
    EXPECT_EQ(letters().allItems().size(), 2u);
}

class Sub : public intents::ObjectResolutionResult {};

TEST(ResolutionResult, factoriesMakeTheClassTheyAreCalledForCarryingTheValue) {
    auto object = std::make_shared<TestObject>("a", "Alpha");
    // The template argument picks the returned type, and the static_assert checks that at compile
    // time.
    auto success = intents::ObjectResolutionResult::successWithResolvedObject<Sub>(object);
    static_assert(std::is_same_v<decltype(success), std::shared_ptr<Sub>>);
    EXPECT_EQ(success->kind(), intents::ResolutionResult::Kind::success);
    EXPECT_EQ(success->object(), object);
    // The same object given twice is kept twice.
    auto choose = intents::ObjectResolutionResult::disambiguationWithObjectsToDisambiguate({object, object});
    EXPECT_EQ(choose->kind(), intents::ResolutionResult::Kind::disambiguation);
    EXPECT_EQ(choose->objectsToDisambiguate().size(), 2u);
    auto confirm = intents::EnumResolutionResult::confirmationRequiredWithValueToConfirm(5);
    EXPECT_EQ(confirm->kind(), intents::ResolutionResult::Kind::confirmationRequired);
    EXPECT_EQ(confirm->value(), 5);
}

}  // namespace

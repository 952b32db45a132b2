/*
 * Starts a test extension process from a written Info.plist and checks intents::extensionMain and
 * the principal object it makes. It also checks the editing helpers that build intents and ask the
 * handler for options and defaults. TestExtension is both the extension and its own TestHandling
 * handler, and two static switches decide whether it hands itself out and when it answers the
 * options request. Each start() makes a fresh TestProcess, registers the test classes with its
 * runtime and resets those switches, so one case does not leak into the next.
 */
#include "TestIntent.h"

#include "intents/Editing.h"
#include "intents/Extension.h"

#include <gtest/gtest.h>

namespace {

// How the handler answers the options request.
enum class Answer { atOnce, onTheMainQueue, never };

class TestExtension : public intents::Extension, public TestHandling {
public:
    // Static, so a test can change how the already-made principal object behaves; start() resets
    // both.
    static inline Answer answer = Answer::atOnce;
    static inline bool adopts = true;

    std::shared_ptr<ui::Object> handlerForIntent(const intents::Intent&) override {
        // A plain ui::Object is no TestHandling, so the description's provideOptions reports "not
        // a TestHandling" and provideDefault gives nullopt.
        return adopts ? shared_from_this() : std::make_shared<ui::Object>();
    }
    void itemOptions(intents::OptionsCompletion completion) override {
        auto collection = std::make_shared<intents::ObjectCollection>(std::vector<intents::ObjectSection>{
            {"Letters", {std::make_shared<TestObject>("a", "Alpha"), std::make_shared<TestObject>("b", "Beta")}}});
        // With never, the completion is dropped unanswered, and requestOptions must report that as
        // an error. With onTheMainQueue, the answer arrives only once the run loop runs the posted
        // block.
        if (answer == Answer::atOnce) completion(collection, std::nullopt);
        if (answer == Answer::onTheMainQueue)
            foundation::Process::current().runLoop().dispatchAsync(
                [completion, collection] { completion(collection, std::nullopt); });
    }
    std::optional<intents::ObjectList> defaultItems() override {
        return intents::ObjectList{std::make_shared<TestObject>("b", "Beta")};
    }
};

std::string infoPlist(const std::string& principal) {
    // An empty principal leaves the key out altogether, which gives the "names no principal class"
    // case.
    std::string extension = principal.empty() ? "" : "<key>NSExtensionPrincipalClass</key><string>" + principal + "</string>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>NSExtension</key><dict>"
           "<key>NSExtensionPointIdentifier</key><string>intents-service</string>" +
           extension + "</dict></dict></plist>";
}

}  // namespace

// A fresh process whose bundle names `principal`, with the test classes known.
class Extension : public ::testing::Test {
protected:
    TempFolder bundle;
    std::optional<TestProcess> process;

    int start(const std::string& principal) {
        bundle.write("Info.plist", infoPlist(principal));
        // emplace destroys any earlier process first, so each call in a loop starts a new process
        // with its own runtime.
        process.emplace(bundle.path);
        auto& runtime = intents::Runtime::current();
        runtime.registerClass<TestIntent>("TestIntent");
        runtime.registerClass<TestObject>("TestObject");
        runtime.registerClass<TestExtension>("Module.TestExtension");
        TestExtension::answer = Answer::atOnce;
        TestExtension::adopts = true;
        // Runs the entry with no arguments and returns its exit code, which the tests expect to be
        // 0 when a principal object is made and 1 otherwise.
        return intents::extensionMain(0, nullptr);
    }
    std::vector<std::string> logs() { return process->trace.linesOfKind("log"); }
};

TEST_F(Extension, theEntryMakesThePrincipalClassThePropertyListNames) {
    EXPECT_EQ(start("Module.TestExtension"), 0);
    EXPECT_NE(std::dynamic_pointer_cast<TestExtension>(intents::principalObject()), nullptr);
    EXPECT_TRUE(logs().empty());
}

TEST_F(Extension, withoutAPrincipalTheEntrySaysWhyAndServesNothing) {
    struct Case {
        const char* principal;
        const char* log;
    };
    // "TestObject" is a registered class but no extension, so it is refused like a missing one. In
    // every case requestOptions fails afterwards, since no handler exists.
    const Case cases[] = {
        {"", "NSExtensionMain: the extension's property list names no principal class"},
        {"Module.Missing", "NSExtensionMain: no extension class Module.Missing"},
        {"TestObject", "NSExtensionMain: no extension class TestObject"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(start(c.principal), 1) << c.principal;
        EXPECT_EQ(intents::principalObject(), nullptr);
        EXPECT_EQ(logs(), std::vector<std::string>{c.log});
        auto intent = intents::makeIntent("TestIntent");
        EXPECT_TRUE(intents::requestOptions(*intent, "items").error);
    }
}

TEST_F(Extension, aNewIntentStartsWithTheDeclaredDefaultsAndTheHandlersDefault) {
    start("Module.TestExtension");
    auto intent = intents::newIntentForEditing("TestIntent");
    ASSERT_TRUE(intent);
    // level=2 and flag=1 come from the declared defaults, and items=b comes from
    // TestExtension::defaultItems. makeIntent sets nothing, which describeParameters shows as "-".
    EXPECT_EQ(intents::describeParameters(*intent), "level=2 flag=1 items=b");
    EXPECT_EQ(intents::makeIntent("Unknown"), nullptr);
    EXPECT_EQ(intents::describeParameters(*intents::makeIntent("TestIntent")), "level=- flag=- items=-");
}

TEST_F(Extension, optionsComeFromTheHandlerAtOnceOrThroughTheRunLoop) {
    start("Module.TestExtension");
    auto intent = intents::makeIntent("TestIntent");
    for (auto answer : {Answer::atOnce, Answer::onTheMainQueue}) {
        TestExtension::answer = answer;
        auto options = intents::requestOptions(*intent, "items");
        ASSERT_TRUE(options.collection);
        EXPECT_FALSE(options.error);
        EXPECT_EQ(options.collection->allItems().size(), 2u);
    }
}

TEST_F(Extension, aHandlerThatDoesNotAnswerOrDoesNotHandleTheIntentGivesAnError) {
    start("Module.TestExtension");
    auto intent = intents::makeIntent("TestIntent");
    TestExtension::answer = Answer::never;
    auto silent = intents::requestOptions(*intent, "items");
    EXPECT_FALSE(silent.collection);
    ASSERT_TRUE(silent.error);
    EXPECT_EQ(silent.error->localizedDescription, "the handler gave no options for 'items'");

    TestExtension::answer = Answer::atOnce;
    TestExtension::adopts = false;
    auto stranger = intents::requestOptions(*intent, "items");
    ASSERT_TRUE(stranger.error);
    EXPECT_EQ(stranger.error->localizedDescription, "not a TestHandling");
    EXPECT_EQ(intents::requestDefaultValue(*intent, "items"), std::nullopt);
    // level declares no provideOptions, so asking for its options is an error too.
    EXPECT_TRUE(intents::requestOptions(*intent, "level").error);
}

TEST_F(Extension, anObjectTheEditorDoesNotOfferIsMadeAsDecodingMakesIt) {
    start("Module.TestExtension");
    // Makes the registered class by name with the given identifier; an unregistered name gives
    // null.
    auto object = intents::makeObject("TestObject", "99", "99");
    ASSERT_NE(std::dynamic_pointer_cast<TestObject>(object), nullptr);
    EXPECT_EQ(object->identifier(), "99");
    EXPECT_EQ(intents::makeObject("NoSuchClass", "1", "1"), nullptr);
}

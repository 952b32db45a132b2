#pragma once
#include "TestProcess.h"

#include "intents/Intent.h"
#include "intents/IntentObject.h"
#include "intents/Runtime.h"

// What a handler of TestIntent answers about its items.
class TestHandling {
public:
    virtual ~TestHandling() = default;
    virtual void itemOptions(intents::OptionsCompletion completion) = 0;
    virtual std::optional<intents::ObjectList> defaultItems() = 0;
};

// A small intent of the kinds an intent definition declares: an enumeration 0 to 3, a boolean and a
// list of TestObjects whose options and default come from a TestHandling, in a process whose runtime
// knows them.
class TestObject : public intents::IntentObject {
public:
    using IntentObject::IntentObject;
};

class TestIntent : public intents::Intent {
public:
    static const intents::IntentDescription& description() {
        using Type = intents::ParameterDescription::Type;
        static const intents::IntentDescription d{
            "TestIntent",
            {{.name = "level", .type = Type::enumeration, .minimum = 0, .maximum = 3, .defaultValue = 2},
             {.name = "flag", .type = Type::boolean, .defaultValue = 1},
             {.name = "items",
              .type = Type::objects,
              .objectClass = "TestObject",
              .provideOptions =
                  [](ui::Object& handler, const intents::Intent&, intents::OptionsCompletion completion) {
                      auto* h = dynamic_cast<TestHandling*>(&handler);
                      if (!h) return completion(nullptr, ui::Error{"not a TestHandling"});
                      h->itemOptions(std::move(completion));
                  },
              .provideDefault = [](ui::Object& handler, const intents::Intent&) -> std::optional<intents::ObjectList> {
                  auto* h = dynamic_cast<TestHandling*>(&handler);
                  return h ? h->defaultItems() : std::nullopt;
              }}}};
        return d;
    }
    const intents::IntentDescription& intentDescription() const override { return description(); }
};

// Decodable in form, but it does not say it supports secure coding.
class InsecureObject : public intents::IntentObject {
public:
    using IntentObject::IntentObject;
    static bool supportsSecureCoding() { return false; }
};

struct IntentsProcess : TestProcess {
    IntentsProcess() {
        auto& runtime = intents::Runtime::current();
        runtime.registerClass<TestIntent>("TestIntent");
        runtime.registerClass<TestObject>("TestObject");
        runtime.registerClass<InsecureObject>("InsecureObject");
    }
};

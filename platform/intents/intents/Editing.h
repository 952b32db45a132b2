#pragma once
#include "intents/Intent.h"
#include "intents/ObjectCollection.h"

#include "ui/Error.h"

#include <memory>
#include <optional>
#include <string>

// What the system does with an intent while the user edits it, run in the process of the extension that
// serves the intent: its runtime knows the intent's classes and its principal object answers.
namespace intents {

// A plain new intent of the class; null when the runtime does not know it.
std::shared_ptr<Intent> makeIntent(const std::string& intentClass);
// A new intent as the editor starts it: the declared defaults, then the default values the handler
// supplies. Null when the runtime does not know the class.
std::shared_ptr<Intent> newIntentForEditing(const std::string& intentClass);

struct OptionsAnswer {
    std::shared_ptr<ObjectCollection> collection;
    std::optional<ui::Error> error;
};
// The options of a parameter, from the handler of the intent.
OptionsAnswer requestOptions(const Intent& intent, const std::string& parameter);
// The handler's default value of a parameter; nothing when it supplies none.
std::optional<ObjectList> requestDefaultValue(const Intent& intent, const std::string& parameter);

// An object of the class with just an identifier and a display string, made as decoding makes it: what
// the editor keeps for a value it does not offer.
std::shared_ptr<IntentObject> makeObject(const std::string& objectClass, const std::string& identifier,
                                         const std::string& displayString);

// A stored configuration as a widget of `family` holds it: a list longer than the family's cap keeps its
// first objects, as many as the editor lets the family hold.
void keepWithinFamilyCaps(Intent& intent, const std::string& family);

// The parameters in the editor's order, as "name=value" separated by blanks: an enumeration's raw value,
// a number object's integer, a list's identifiers joined by commas; "-" when unset, "(none)" for an empty list.
std::string describeParameters(const Intent& intent);

}  // namespace intents

#pragma once
#include "ui/Object.h"

#include <memory>
#include <string_view>

namespace intents {

class Intent;

// The principal object of an Intents extension: the system asks it for the object that handles an
// intent, then asks that object what the intent's handling protocol declares.
class Extension : public ui::Object {
public:
    virtual std::shared_ptr<ui::Object> handlerForIntent(const Intent& intent) = 0;
};

// The extension point ("NSExtensionPointIdentifier") of an Intents extension's property list.
inline constexpr std::string_view kExtensionPoint = "intents-service";

// The program entry of an extension: reads the bundle's extension description, makes the principal class
// it names through the runtime and keeps the object for the life of the process. 0 when it stands;
// otherwise the reason is logged and the process serves nothing.
int extensionMain(int argc, char** argv);

// The running extension's principal object; null when it did not start.
std::shared_ptr<Extension> principalObject();

}  // namespace intents

/*
 * Starts an Intents extension. It reads the principal class name from the main bundle's extension
 * description, makes that class through the runtime and keeps it in the process's state.
 * principalObject returns that stored object later, and the returned pointer stays null when
 * startup failed.
 */
#include "intents/Extension.h"

#include "intents/Runtime.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/Process.h"

namespace intents {
namespace {

// Per-process slot for the principal; it stays null until extensionMain succeeds.
struct PrincipalState {
    std::shared_ptr<Extension> principal;
};

}  // namespace

int extensionMain(int, char**) {
    auto name = foundation::Bundle::main().extensionString("NSExtensionPrincipalClass");
    if (name.empty()) {
        foundation::log("NSExtensionMain: the extension's property list names no principal class");
        return 1;
    }
    // Null both for a class the runtime cannot make and for one that is not an Extension.
    auto principal = std::dynamic_pointer_cast<Extension>(Runtime::current().make(name));
    if (!principal) {
        foundation::log("NSExtensionMain: no extension class %@", {name});
        return 1;
    }
    // Stored only on success, so each failure path leaves principalObject returning null.
    foundation::Process::current().state<PrincipalState>().principal = std::move(principal);
    return 0;
}

std::shared_ptr<Extension> principalObject() { return foundation::Process::current().state<PrincipalState>().principal; }

}  // namespace intents

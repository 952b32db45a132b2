#include "main.h"

#include "AppClasses.h"
#include "IntentTypesForApp/IntentTypesForApp.h"

#include "intents/Runtime.h"
#include "ui/ApplicationMain.h"

namespace app {

int main(int argc, char* argv[]) {
    // Classes are registered by code at every start: the interface files name them.
    registerAppClasses();
    shared::for_app::registerIntentTypes(intents::Runtime::current());
    return ui::applicationMain(argc, argv, "AppDelegate");
}

}  // namespace app

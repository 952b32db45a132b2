#include "IntentsMain.h"

#include "IntentHandler.h"
#include "IntentTypes/IntentTypes.h"

#include "intents/Extension.h"
#include "intents/Runtime.h"

namespace torchlet_intents {

int main(int argc, char* argv[]) {
    // The runtime knows a program's classes from its start; ours are registered by code.
    auto& runtime = intents::Runtime::current();
    shared::registerIntentTypes(runtime);
    runtime.registerClass<IntentHandler>("Torchlet_Intents.IntentHandler");
    return intents::extensionMain(argc, argv);
}

}  // namespace torchlet_intents

/*
 * Registers the configuration intent, its response and the launch mode with the runtime under
 * plain class names, including the LaunchMode name that the description's objectClass uses.
 */
#include "IntentTypes/IntentTypes.h"

#include "IntentTypes/ConfigurationIntent.h"
#include "IntentTypes/ConfigurationIntentResponse.h"
#include "IntentTypes/LaunchMode.h"

#include "intents/Runtime.h"

namespace shared {

void registerIntentTypes(intents::Runtime& runtime) {
    runtime.registerClass<ConfigurationIntent>("ConfigurationIntent");
    runtime.registerClass<ConfigurationIntentResponse>("ConfigurationIntentResponse");
    runtime.registerClass<LaunchMode>("LaunchMode");
}

}  // namespace shared

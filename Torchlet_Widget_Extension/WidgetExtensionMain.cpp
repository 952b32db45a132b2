/*
 * Starts the widget extension, registering the intent classes before the bundle runs so
 * configurations can be made from them.
 */
#include "WidgetExtensionMain.h"

#include "Torchlet_WidgetBundle.h"

#include "IntentTypes/IntentTypes.h"

#include "intents/Runtime.h"

namespace torchlet_widget_extension {

int main(int, char*[]) {
    shared::registerIntentTypes(intents::Runtime::current());
    Torchlet_WidgetBundle::main();
    return 0;
}

}  // namespace torchlet_widget_extension

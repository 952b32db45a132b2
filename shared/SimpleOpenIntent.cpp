/*
 * Registers the intent under the name "SimpleOpenIntent", gives it a localised title, and on
 * perform posts `allLEDLightOff` before completing with an empty result.
 */
#include "SimpleOpenIntent.h"

#include "InAppNotifications.h"

#include "appintents/Registry.h"
#include "foundation/NotificationCenter.h"

void SimpleOpenIntent::registerIntent(appintents::Registry& registry) {
    registry.registerIntent<SimpleOpenIntent>("SimpleOpenIntent");
}

const appintents::LocalizedStringResource& SimpleOpenIntent::title() {
    static const appintents::LocalizedStringResource text{"openShortcut.title"};
    return text;
}

void SimpleOpenIntent::perform(appintents::PerformCompletion completion) {
    foundation::NotificationCenter::defaultCenter().post(notifications::allLEDLightOff);
    completion(appintents::IntentResult::result());
}

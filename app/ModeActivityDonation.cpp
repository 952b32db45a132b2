/*
 * Donates a light mode as a user activity on a screen's view. The activity's type and title come
 * from the mode's row in the routes table.
 */
#include "ModeActivityDonation.h"

#include "ModeRoutes.h"

#include "foundation/Bundle.h"
#include "foundation/Process.h"
#include "ui/UserActivity.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>

void donateModeActivity(ui::ViewController& screen, LightMode mode) {
    if (foundation::Process::current().profile().osMajor() >= 16) return;
    const ModeRoute* route = routes::forMode(mode);
    // A mode value with no row in the table donates nothing.
    if (!route) return;
    auto activity = std::make_shared<ui::UserActivity>(std::string(route->activityType));
    activity->setTitle(foundation::Bundle::main().localizedString(std::string(route->titleKey), ""));
    activity->setEligibleForSearch(true);
    activity->setEligibleForPrediction(true);
    screen.view()->setUserActivity(activity);
    activity->becomeCurrent();
}

/*
 * Reads review availability from the device profile and, only when it is available, traces a
 * review request.
 */
#include "store/ReviewController.h"

#include "store/StoreProfile.h"

#include "foundation/Process.h"

namespace store {

bool ReviewController::isAvailable() { return foundation::Process::current().profile().part<StoreProfile>().reviewAvailable; }

void ReviewController::requestReview() {
    if (!isAvailable()) return;
    foundation::Process::current().trace().emit("review", "requested");
}

}  // namespace store

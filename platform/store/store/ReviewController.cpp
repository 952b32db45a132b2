#include "store/ReviewController.h"

#include "foundation/Process.h"

namespace store {

bool ReviewController::isAvailable() { return foundation::Process::current().profile().reviewAvailable; }

void ReviewController::requestReview() {
    if (!isAvailable()) return;
    foundation::Process::current().trace().emit("review", "requested");
}

}  // namespace store

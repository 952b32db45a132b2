/*
 * Keeps one ads client per process state; starting it sets a flag and emits a trace.
 */
#include "services/MobileAds.h"

#include "foundation/Process.h"

namespace services {

MobileAds& MobileAds::sharedInstance() { return foundation::Process::current().state<MobileAds>(); }

void MobileAds::start() {
    started_ = true;
    foundation::Process::current().trace().emit("ads", "started");
}

}  // namespace services

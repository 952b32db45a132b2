#include "ui/UIProfile.h"

#include "foundation/Process.h"

namespace ui {

// Returns a reference, so changes stay in the device profile for later runs.
UIProfile& UIProfile::current() { return foundation::Process::current().system().profile.part<UIProfile>(); }

}  // namespace ui

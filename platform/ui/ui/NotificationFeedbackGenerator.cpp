/*
 * Turns each outcome into a "haptic" trace line. The names array follows the enum's order, so
 * success to error map to indices 0 to 2.
 */
#include "ui/NotificationFeedbackGenerator.h"

#include "foundation/Process.h"

#include <string>

namespace ui {

void NotificationFeedbackGenerator::notificationOccurred(NotificationFeedbackType type) {
    const char* names[] = {"success", "warning", "error"};
    foundation::Process::current().trace().emit("haptic", std::string("notification ") + names[static_cast<int>(type)]);
}

}  // namespace ui

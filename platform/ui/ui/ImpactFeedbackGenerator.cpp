/*
 * Emits a "haptic" trace event naming the style, e.g. "impact heavy"; the names follow
 * ImpactStyle's order.
 */
#include "ui/ImpactFeedbackGenerator.h"

#include "foundation/Process.h"

namespace ui {

void ImpactFeedbackGenerator::impactOccurred() {
    const char* names[] = {"light", "medium", "heavy"};
    foundation::Process::current().trace().emit("haptic", std::string("impact ") + names[static_cast<int>(style_)]);
}

}  // namespace ui

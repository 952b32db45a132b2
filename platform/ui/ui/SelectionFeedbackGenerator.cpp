/*
 * Each selection change only emits a haptic trace line.
 */
#include "ui/SelectionFeedbackGenerator.h"

#include "foundation/Process.h"

namespace ui {

void SelectionFeedbackGenerator::selectionChanged() { foundation::Process::current().trace().emit("haptic", "selection"); }

}  // namespace ui

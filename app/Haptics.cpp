/*
 * Every feedback call checks available() first and makes a fresh generator each time, so on an
 * older UI framework all of them do nothing.
 */
#include "Haptics.h"

#include "foundation/Process.h"
#include "ui/ImpactFeedbackGenerator.h"
#include "ui/NotificationFeedbackGenerator.h"
#include "ui/SelectionFeedbackGenerator.h"

#include <cmath>

namespace haptics {

// The version is rounded down before the comparison, so 1299.9 becomes 1299 and fails, while
// 1300.0 passes.
bool available() { return std::floor(foundation::Process::current().profile().uiFrameworkVersion()) > 1299; }

void selection() {
    if (available()) ui::SelectionFeedbackGenerator().selectionChanged();
}

void impact() {
    if (!available()) return;
    ui::ImpactFeedbackGenerator generator;
    generator.prepare();
    generator.impactOccurred();
}

void impactUnprepared() {
    if (available()) ui::ImpactFeedbackGenerator().impactOccurred();
}

void warning() {
    if (available()) ui::NotificationFeedbackGenerator().notificationOccurred(ui::NotificationFeedbackType::warning);
}

}  // namespace haptics

/*
 * Turns a run of taps into recognitions: one ended report for each whole group, then a reset.
 */
#include "ui/TapGestureRecognizer.h"

namespace ui {

int TapGestureRecognizer::tap(int taps) {
    if (taps_ <= 0) return 0;
    int recognised = 0;
    // For example, with 2 taps required, 5 taps give 2 recognitions and the last tap is dropped.
    for (int group = 0; group < taps / taps_; ++group) {
        // Stops at the first refused `mayBegin`; the reset still runs.
        if (!mayBegin()) break;
        report(GestureState::ended);
        ++recognised;
    }
    reset();
    return recognised;
}

}  // namespace ui

#pragma once
#include "ui/GestureRecognizer.h"

namespace ui {

// Recognises a number of taps in a row; a recogniser of fewer taps recognises each group of its own.
class TapGestureRecognizer : public GestureRecognizer {
public:
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int n) { taps_ = n; }

    // `taps` taps in quick succession on the view; returns how many times it recognised.
    int tap(int taps);

private:
    int taps_ = 1;
};

}  // namespace ui

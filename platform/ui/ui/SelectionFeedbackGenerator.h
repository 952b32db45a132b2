#pragma once

namespace ui {

// A light tick for a changed selection; traced "haptic selection".
class SelectionFeedbackGenerator {
public:
    void prepare() {}
    void selectionChanged();
};

}  // namespace ui

#pragma once
#include "ui/Geometry.h"
#include "ui/GestureRecognizer.h"

namespace ui {

class View;

// A drag: reports began, changed and ended, with the translation since the start (or since the last
// `setTranslation`) and the velocity, in points and points per second.
class PanGestureRecognizer : public GestureRecognizer {
public:
    int minimumNumberOfTouches() const { return minTouches_; }
    void setMinimumNumberOfTouches(int n) { minTouches_ = n; }
    int maximumNumberOfTouches() const { return maxTouches_; }
    void setMaximumNumberOfTouches(int n) { maxTouches_ = n; }

    // Views are not transformed against each other here, so every view sees the same values.
    Point translationInView(const View* view) const;
    void setTranslation(Point t, const View* view);
    Point velocityInView(const View* view) const;

    // One finger moving by `moves` in turn (one changed report each), lifted with `velocity`.
    // Returns false when the gesture did not begin (disabled, refused by its delegate, wrong touch count).
    bool drag(const std::vector<Point>& moves, Point velocity, int touches = 1);

private:
    int minTouches_ = 1;
    int maxTouches_ = 1000;
    Point translation_;
    Point velocity_;
};

}  // namespace ui

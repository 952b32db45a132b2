/*
 * Simulates a whole pan in one call. Translation and velocity live in two fields that the
 * accessors return for any view. `drag` fills these fields while it reports began, then one
 * changed per move, then ended.
 */
#include "ui/PanGestureRecognizer.h"

namespace ui {

Point PanGestureRecognizer::translationInView(const View*) const { return translation_; }

void PanGestureRecognizer::setTranslation(Point t, const View*) { translation_ = t; }

Point PanGestureRecognizer::velocityInView(const View*) const { return velocity_; }

bool PanGestureRecognizer::drag(const std::vector<Point>& moves, Point velocity, int touches) {
    // A touch count outside [min, max] or a refused `mayBegin` returns false before any report.
    // Otherwise translation restarts at zero and adds up, so moves (3,0) and (2,1) report (3,0)
    // and then (5,1).
    if (touches < minTouches_ || touches > maxTouches_ || !mayBegin()) return false;
    translation_ = {};
    velocity_ = {};
    report(GestureState::began);
    for (const auto& m : moves) {
        translation_.x += m.x;
        translation_.y += m.y;
        velocity_ = velocity;
        report(GestureState::changed);
    }
    velocity_ = velocity;
    report(GestureState::ended);
    return true;
}

}  // namespace ui

/*
 * Computes the anchored adaptive banner from the main screen's current height.
 */
#include "services/AdSize.h"

#include "ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace services {

AdSize currentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(double width) {
    const double screenHeight = ui::Screen::main().bounds().height();
    const double highest = std::max(50.0, std::min(90.0, std::floor(screenHeight * 0.15)));
    // For width 375 on a screen 667 high: the cap is max(50, min(90, floor(100.05))) = 90, and the
    // height is round(58.59) = 59.
    const double height = std::clamp(std::round(width * 50.0 / 320.0), 50.0, highest);
    return {{width, height}};
}

}  // namespace services

#pragma once
#include "ui/Geometry.h"

namespace services {

// A banner size in points.
struct AdSize {
    ui::Size size;
    bool operator==(const AdSize&) const = default;
};

// The fixed leaderboard banner.
constexpr AdSize AdSizeLeaderboard{{728, 90}};

// The anchored adaptive banner for `width` in the screen's current orientation: the width as given, the
// height in proportion to a 320 x 50 banner, rounded to whole points, at least 50 and at most 90 and
// 15% of the screen's height (the long side in portrait, the short side in landscape).
AdSize currentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(double width);

}  // namespace services

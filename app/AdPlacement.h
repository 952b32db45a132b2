#pragma once
#include <functional>
#include <memory>
#include <string>

namespace services {
class BannerView;
}
namespace ui {
class View;
class ViewController;
}  // namespace ui
namespace web {
class WebView;
}

// What the two banner placements (the LED screen and the screen light's mode menu) share.
namespace adplacement {

enum class Side { led, screen };

// "LED" or "Screen", as the log lines and the trace name the placement.
const char* label(Side side);

// The ad account's unit identifier of each placement.
inline constexpr const char* kLEDAdUnitID = "ca-app-pub-4729105836214407/2915083746";
inline constexpr const char* kScreenAdUnitID = "ca-app-pub-4729105836214407/8150629374";

// Traces "banner <side> <what>": what the placement did that a person would notice.
void traceBanner(Side side, const std::string& what);

// The start of a placement: from system 14 on, after the tracking prompt has answered (whatever the
// answer), on the main queue; below 14 at once.
void afterTrackingAnswer(std::function<void()> step);

// The consent step. Holds the controller weakly: a controller gone before a callback ends the step.
// `setupAdMob` runs when ads may be requested, right after the update request and again after the form.
void requestConsent(const std::shared_ptr<ui::ViewController>& controller, Side side,
                    std::function<void(ui::ViewController&)> setupAdMob);

// Sets up the mobile-ads banner of a placement and loads a new default request into it: the side's unit,
// 728 x 90 on a tablet, else the adaptive size for `adView`'s width; `root` presents what the ad opens.
void loadBanner(services::BannerView& banner, const ui::View* adView, Side side, const std::shared_ptr<ui::ViewController>& root);

// For the simulator's `show`: an ad a person can see, its area and the ad itself shown, with an ad
// loaded into the banner or a page into the web banner.
bool isAdShown(const ui::View* area, const services::BannerView* banner);
bool isAdShown(const ui::View* area, const web::WebView* webBanner);

}  // namespace adplacement

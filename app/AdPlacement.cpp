/*
 * Helpers for the two banner places, the LED side and the screen side. They wait for the tracking
 * answer, run the consent update and form before setting up ads, load a banner sized for the
 * device, and tell whether an ad is on screen. Consent callbacks hold the view controller only
 * weakly and stop quietly once it is gone.
 */
#include "AdPlacement.h"

#include "foundation/Log.h"
#include "foundation/Process.h"
#include "foundation/RunLoop.h"
#include "services/BannerView.h"
#include "services/ConsentForm.h"
#include "services/ConsentInformation.h"
#include "tracking/TrackingManager.h"
#include "ui/TraitCollection.h"
#include "ui/ViewController.h"
#include "web/WebView.h"

#include <cstdio>

namespace adplacement {

const char* label(Side side) { return side == Side::led ? "LED" : "Screen"; }

void traceBanner(Side side, const std::string& what) {
    foundation::Process::current().trace().emit("banner", std::string(label(side)) + " " + what);
}

void afterTrackingAnswer(std::function<void()> step) {
    // Below system 14 nothing is requested, and the step runs at once on the calling thread.
    if (foundation::Process::current().profile().osMajor() < 14) return step();
    // Taken on the calling thread so the callback can post the step to the main loop, whatever the
    // answer was.
    foundation::RunLoop* mainLoop = &foundation::RunLoop::main();
    // The answer may come on another thread: only the hop to the main queue happens there.
    tracking::TrackingManager::requestTrackingAuthorization(
        [mainLoop, step = std::move(step)](tracking::AuthorizationStatus) { mainLoop->dispatchAsync([step] { step(); }); });
}

namespace {

using Setup = std::function<void(ui::ViewController&)>;

void logConsentError(const foundation::Error& error) { foundation::log("GDPR Consent Error: %@", {error.localizedDescription}); }

void afterConsentForm(const std::weak_ptr<ui::ViewController>& weak, Side side, const Setup& setupAdMob,
                      const std::optional<foundation::Error>& error) {
    // A form error is only logged; the ads are not set up.
    if (error) return logConsentError(*error);
    auto controller = weak.lock();
    if (!controller) return;
    auto& info = services::ConsentInformation::sharedInstance();
    // Setup runs only while ads may be requested; the status is logged either way.
    if (info.canRequestAds()) setupAdMob(*controller);
    foundation::log("📣 (%@) GDPR Consent - Status: %ld", {label(side), static_cast<long>(info.consentStatus())});
}

void afterConsentUpdate(const std::weak_ptr<ui::ViewController>& weak, Side side, const Setup& setupAdMob,
                        const std::optional<foundation::Error>& error) {
    foundation::log("📣 (%@) GDPR Consent - Request Update", {label(side)});
    if (error) return logConsentError(*error);
    auto controller = weak.lock();
    if (!controller) return;
    // Presents from the controller if needed, then continues in afterConsentForm.
    services::ConsentForm::loadAndPresentIfRequiredFromViewController(
        controller, [weak, side, setupAdMob](std::optional<foundation::Error> formError) {
            afterConsentForm(weak, side, setupAdMob, formError);
        });
}

}  // namespace

void requestConsent(const std::shared_ptr<ui::ViewController>& controller, Side side, Setup setupAdMob) {
    services::RequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // Held weakly so a pending update or form keeps no dismissed controller alive.
    std::weak_ptr<ui::ViewController> weak = controller;
    auto& info = services::ConsentInformation::sharedInstance();
    info.requestConsentInfoUpdateWithParameters(parameters, [weak, side, setupAdMob](std::optional<foundation::Error> error) {
        afterConsentUpdate(weak, side, setupAdMob, error);
    });
    if (side == Side::led) foundation::log("📣 (LED) GDPR Consent - Can Request Ads: %i", {info.canRequestAds() ? 1 : 0});
    // Checked right away, without waiting for the update. If it passes, setupAdMob may run again
    // from the form callback, so it must handle being called more than once.
    if (info.canRequestAds()) setupAdMob(*controller);
}

void loadBanner(services::BannerView& banner, const ui::View* adView, Side side,
                const std::shared_ptr<ui::ViewController>& root) {
    banner.setAdUnitID(side == Side::led ? kLEDAdUnitID : kScreenAdUnitID);
    // Pads get the fixed leaderboard size. Other devices get an adaptive anchored size for the ad
    // view's width, or 0 when there is no ad view.
    if (ui::currentUserInterfaceIdiom() == ui::UserInterfaceIdiom::pad) banner.setAdSize(services::AdSizeLeaderboard);
    else
        banner.setAdSize(services::currentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(adView ? adView->frame().width() : 0));
    banner.setRootViewController(root);
    banner.loadRequest(services::Request::request());
    char size[48];
    // Example: a 320 by 50 banner is traced as 320x50, since %g drops trailing zeros.
    std::snprintf(size, sizeof size, "%gx%g", banner.adSize().size.width, banner.adSize().size.height);
    traceBanner(side, "load " + banner.adUnitID() + " " + size);
}

bool isAdShown(const ui::View* area, const services::BannerView* banner) {
    // An ad counts as shown when both views exist and are shown and the banner has loaded at least
    // once.
    return area && area->isShown() && banner && banner->isShown() && banner->loadCount() > 0;
}

bool isAdShown(const ui::View* area, const web::WebView* webBanner) {
    // The web banner counts only once it has an address.
    return area && area->isShown() && webBanner && webBanner->isShown() && webBanner->url();
}

}  // namespace adplacement

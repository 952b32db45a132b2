// The LED screen's banner ads: the source choice, the consent step, the three sources and the web
// banner's link policy.
#include "LEDViewController.h"

#include "AdController.h"
#include "AdPlacement.h"

#include "foundation/Log.h"
#include "foundation/Process.h"
#include "services/Analytics.h"
#include "services/BannerView.h"
#include "ui/Application.h"
#include "ui/LayoutConstraint.h"
#include "ui/Window.h"

namespace {
// Every placement call in this file passes the LED side, so this screen's consent, banner loading
// and traces stay apart from the mode menu's, which passes the screen side.
constexpr auto kSide = adplacement::Side::led;
// The app-store overlay is offered only when the running system's major version is 14 or above.
bool overlaysAvailable() { return foundation::Process::current().profile().osMajor() >= 14; }
}  // namespace

// The ad controller's network number picks the source. 2 gives the overlay, or the consent path
// when the system is below 14. 1 gives the web banner. Any other number gives consent followed by
// setupAdMob. For example, network 2 on system 13 ends in requestAdMobGDPRConsent.
void LEDViewController::requestAdBanners() {
    switch (adController->requestAdBannerWithNetworkID()) {
        case 2:
            if (overlaysAvailable()) setupSKBanner();
            else requestAdMobGDPRConsent();
            break;
        case 1: setupGlintcastAds(); break;
        default: requestAdMobGDPRConsent(); break;
    }
}

// setupAdMob is reached only through this callback. Its static_cast expects the controller it
// receives to be this LEDViewController.
void LEDViewController::requestAdMobGDPRConsent() {
    adplacement::requestConsent(self<LEDViewController>(), kSide,
                                [](ui::ViewController& controller) { static_cast<LEDViewController&>(controller).setupAdMob(); });
}

void LEDViewController::setupAdMob() {
    foundation::log("📣 (LED) Setup AdMob Banner");
    // The web-banner area is hidden so it does not show beside the mobile-ads banner.
    if (auto area = glintcastBannerView.lock()) area->setHidden(true);
    if (auto banner = bannerView.lock()) adplacement::loadBanner(*banner, adView.lock().get(), kSide, self<LEDViewController>());
    services::Analytics::logEvent("ad_network_load_admob");
}

void LEDViewController::setupSKBanner() {
    const std::string appID = adController->requestAdAppID();
    // This screen is the overlay's delegate, so the overlay's presentation start and its load
    // failure come back to willStartPresentation and didFailToLoadWithError below.
    auto overlay = std::make_shared<store::Overlay>(store::OverlayAppConfiguration{appID, store::OverlayPosition::bottom});
    overlay->delegate = self<LEDViewController>();
    const auto& windows = ui::Application::shared().windows();
    adplacement::traceBanner(kSide, "overlay " + appID);
    // With no window open, the overlay is given a null scene.
    overlay->presentInScene(windows.empty() ? nullptr : windows.front()->windowScene());
    services::Analytics::logEvent("ad_network_load_SKBanner", services::Analytics::StringParameters{{"AppID", appID}});
}

void LEDViewController::hideAdBanners() {
    if (auto banner = bannerView.lock()) banner->setHidden(true);
    if (auto area = adView.lock()) area->setHidden(true);
    // The lock button's bottom constraint is switched off, and the layout pass right after applies
    // the change at once.
    if (auto constraint = lockButtonBottomLayoutConstraint.lock()) constraint->setActive(false);
    view()->layoutIfNeeded();
    adplacement::traceBanner(kSide, "hide");
}

// The web banner's address comes from the ad controller. If it does not parse, the web view is
// still made and attached but loads nothing.
void LEDViewController::setupGlintcastAds() {
    if (auto banner = bannerView.lock()) banner->setHidden(true);
    const std::string address = adController->requestAdBannerWithNetworkURL();
    const auto url = foundation::URL::fromString(address);

    // Each set-up brings a new web view; the one before leaves the area rather than pile up under it.
    if (glintcastBannerWebView) glintcastBannerWebView->removeFromSuperview();
    glintcastBannerWebView = std::make_shared<web::WebView>(ui::Rect{}, web::WebViewConfiguration{});
    glintcastBannerWebView->UIDelegate = self<LEDViewController>();
    glintcastBannerWebView->navigationDelegate = self<LEDViewController>();
    glintcastBannerWebView->scrollView().setScrollEnabled(false);
    adplacement::traceBanner(kSide, "web " + address);
    if (url) glintcastBannerWebView->loadRequest(foundation::URLRequest{*url});
    if (auto area = glintcastBannerView.lock()) {
        // The web view takes the area's size at the moment of set-up. If the area is gone, the web
        // view is made but never attached.
        glintcastBannerWebView->setFrame({0, 0, area->frame().width(), area->frame().height()});
        area->addSubview(glintcastBannerWebView);
    }
    services::Analytics::logEvent("ad_network_load_glintcast", services::Analytics::StringParameters{{"URL", address}});
}

// The overlay is about to show, so the other banners give way to it.
void LEDViewController::willStartPresentation(store::Overlay&, store::OverlayTransitionContext&) { hideAdBanners(); }

// A failed overlay falls back to the consent path and then the mobile-ads banner.
void LEDViewController::didFailToLoadWithError(store::Overlay&, const foundation::Error&) { requestAdMobGDPRConsent(); }

void LEDViewController::decidePolicyForNavigationAction(web::WebView&, const web::NavigationAction& action,
                                                        web::DecisionHandler decisionHandler) {
    // The host rule is for what a person opens inside the banner: the banner's own address (and where
    // its server sends it) loads as configured, whatever it is, and nobody tapped anything.
    if (action.navigationType != web::NavigationType::linkActivated) {
        decisionHandler(web::NavigationActionPolicy::allow);
        return;
    }
    const foundation::URL& link = action.request.url;
    // The configured host is read again for each tap. If the configured address does not parse,
    // its host is empty, no link can match it, and so every tapped link leaves the banner.
    const std::string configured = adController->requestAdBannerWithNetworkURL();
    const auto configuredURL = foundation::URL::fromString(configured);
    const std::string configuredHost = configuredURL ? configuredURL->host() : "";
    // A link without a host never counts as the banner's own.
    if (!link.host().empty() && link.host() == configuredHost) {
        decisionHandler(web::NavigationActionPolicy::allow);
        return;
    }
    // A link to another host opens through the system, and the banner's own navigation is
    // cancelled so the banner stays on its page.
    ui::Application::shared().open(link, {}, nullptr);
    decisionHandler(web::NavigationActionPolicy::cancel);
    services::Analytics::logEvent("ad_network_click_glintcast", services::Analytics::StringParameters{
                                                                    {"URL", configured}, {"Link_URL", link.absoluteString()}});
}

// The two banner placements: the LED screen's source choice and both consent steps.
#include "AdPlacement.h"
#include "AppHarness.h"
#include "LEDViewController.h"
#include "LoopbackServer.h"
#include "ScreenModeSelectionViewController.h"
#include "ScreenViewController.h"
#include "TempFolder.h"

#include "services/BannerView.h"
#include "services/ConsentInformation.h"
#include "ui/LayoutConstraint.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Lines = std::vector<std::string>;

// The app on a phone whose remote configuration a loopback server serves; `configure` makes the
// configuration of the next launch the active one (a first launch fetches and activates it).
class AdPlacementsTest : public ::testing::Test {
protected:
    AdPlacementsTest() {
        h.play("device os=17.4 camera=torch camera-access=authorized remote-config=" + server.url("/config.json"));
    }

    void configure(const std::string& json) {
        std::ofstream(served.path / "config.json") << json;
        h.play("launch");
        h.play("wait 0.5");
        h.play("quit");
        h.play("device consent-before=no");  // as if the consent of that launch had not been given
        h.clearTrace();
    }
    void launch() {
        h.play("launch");
        h.play("wait 0.5");
    }
    LEDViewController& led() { return dynamic_cast<LEDViewController&>(*h.root()); }
    services::BannerView& ledBanner() { return *led().bannerView.lock(); }
    // Trace lines of a kind with the server's address written as SERVER.
    Lines trace(std::string_view kind) {
        Lines lines = h.trace(kind);
        for (auto& l : lines)
            for (auto at = l.find(server.address()); at != std::string::npos; at = l.find(server.address()))
                l.replace(at, server.address().size(), "SERVER");
        return lines;
    }
    Lines adEvents() {
        Lines events;
        for (const auto& e : trace("event"))
            if (e.starts_with("ad_network")) events.push_back(e);
        return events;
    }

    TempFolder served;
    LoopbackServer server{served.path};
    AppHarness h;
};

const std::string kLEDLoad = std::string("LED load ") + adplacement::kLEDAdUnitID + " 390x61";

struct SourceCase {
    const char* name;
    const char* adNetwork;
    const char* device;  // more device keys for the second launch
    Lines banner;
    Lines events;
    Lines overlay;
};

class AdSourceTest : public AdPlacementsTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(AdSourceTest, TheLEDScreenShowsTheConfiguredSource) {
    const auto& c = GetParam();
    configure(std::string(R"({"ad_network": ")") + c.adNetwork +
              R"(", "ad_network_url": "${TORCHLET_SERVER}/banner.html", "ad_app_id": "1288415935"})");
    std::ofstream(served.path / "banner.html") << "<p>ad</p>";
    if (*c.device) h.play(std::string("device ") + c.device);
    launch();
    EXPECT_EQ(trace("banner"), c.banner);
    EXPECT_EQ(adEvents(), c.events);
    EXPECT_EQ(trace("overlay"), c.overlay);
}

const Lines kAdMob = {kLEDLoad};
const Lines kAdMobEvent = {"ad_network_load_admob"};
INSTANTIATE_TEST_SUITE_P(
    , AdSourceTest,
    ::testing::Values(SourceCase{"admob", "AdMob", "", kAdMob, kAdMobEvent, {}},
                      SourceCase{"unknown_network_counts_as_admob", "Lanternads", "", kAdMob, kAdMobEvent, {}},
                      SourceCase{"admob_with_tracking_refused", "AdMob", "tracking-answer=denied", kAdMob, kAdMobEvent, {}},
                      SourceCase{"glintcast",
                                 "Glintcast",
                                 "",
                                 {"LED web SERVER/banner.html"},
                                 {"ad_network_load_glintcast URL=SERVER/banner.html"},
                                 {}},
                      SourceCase{"skbanner",
                                 "SKBanner",
                                 "",
                                 {"LED overlay 1288415935", "LED hide"},
                                 {"ad_network_load_SKBanner AppID=1288415935"},
                                 {"shown 1288415935"}},
                      SourceCase{"skbanner_below_14", "SKBanner", "os=13.7", kAdMob, kAdMobEvent, {}},
                      SourceCase{"skbanner_failing",
                                 "SKBanner",
                                 "overlay=fails",
                                 {"LED overlay 1288415935", kLEDLoad},
                                 {"ad_network_load_SKBanner AppID=1288415935", "ad_network_load_admob"},
                                 {"failed 1288415935"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An overlay that starts presenting takes the mobile-ads banner, its area and the lock button's constraint away.
TEST_F(AdPlacementsTest, AnOverlayHidesTheBannerAndItsArea) {
    configure(R"({"ad_network": "SKBanner", "ad_app_id": "1288415935"})");
    launch();
    EXPECT_TRUE(led().bannerView.lock()->isHidden());
    EXPECT_TRUE(led().adView.lock()->isHidden());
    EXPECT_FALSE(led().lockButtonBottomLayoutConstraint.lock()->isActive());
}

// Consent given earlier: the banner is set up right after the update request and again after the form.
TEST_F(AdPlacementsTest, AdsAllowedAtOnceLoadTwiceIntoTheSameBanner) {
    h.play("device consent-before=yes");
    launch();
    EXPECT_EQ(ledBanner().loadCount(), 2);
    EXPECT_EQ(trace("banner"), (Lines{kLEDLoad, kLEDLoad}));
    EXPECT_EQ(adEvents(), (Lines{"ad_network_load_admob", "ad_network_load_admob"}));
}

// A consent error ends the step; the banner set up before the update stays.
TEST_F(AdPlacementsTest, AConsentErrorKeepsTheBannerOfTheFirstCheck) {
    h.play("device consent-before=yes consent-update=fails");
    launch();
    EXPECT_EQ(ledBanner().loadCount(), 1);
    EXPECT_FALSE(ledBanner().isHidden());
    const auto logs = h.trace("log");
    EXPECT_NE(std::ranges::find(logs, "GDPR Consent Error: The consent information could not be updated."), logs.end());
    EXPECT_EQ(std::ranges::count_if(logs, [](const std::string& l) { return l.find("Status:") != std::string::npos; }), 0);
}

// A tablet gets the 728 x 90 banner on both sides, whatever the area's width.
TEST_F(AdPlacementsTest, ATabletShowsTheLeaderboardOnBothSides) {
    h.play("device idiom=pad");
    launch();
    h.play("tap screenModeButton");
    h.play("wait 0.5");
    const Lines banners = trace("banner");
    EXPECT_EQ(banners.front(), std::string("LED load ") + adplacement::kLEDAdUnitID + " 728x90");
    EXPECT_EQ(banners.back(), std::string("Screen load ") + adplacement::kScreenAdUnitID + " 728x90");
    EXPECT_EQ(adEvents(), kAdMobEvent) << "the mode menu's banner logs no event";
}

struct LinkCase {
    const char* name;
    std::string link;  // SERVER is the loopback server's address
    bool staysInside;
};
class WebBannerLinkTest : public AdPlacementsTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(WebBannerLinkTest, OnlyLinksOnTheBannersHostStayInside) {
    configure(R"({"ad_network": "Glintcast", "ad_network_url": "${TORCHLET_SERVER}/banner.html"})");
    std::ofstream(served.path / "banner.html") << "<p>ad</p>";
    launch();
    h.clearTrace();
    std::string link = GetParam().link;
    if (link.starts_with("SERVER")) link.replace(0, 6, server.address());
    std::optional<web::NavigationActionPolicy> decision;
    led().decidePolicyForNavigationAction(
        *led().glintcastBannerWebView,
        {foundation::URLRequest{*foundation::URL::fromString(link)}, web::NavigationType::linkActivated},
        [&](web::NavigationActionPolicy p) { decision = p; });
    if (GetParam().staysInside) {
        EXPECT_EQ(decision, web::NavigationActionPolicy::allow);
        EXPECT_TRUE(h.trace("open").empty());
        EXPECT_TRUE(adEvents().empty());
    } else {
        EXPECT_EQ(decision, web::NavigationActionPolicy::cancel);
        EXPECT_EQ(h.trace("open"), Lines{link});
        EXPECT_EQ(adEvents(), Lines{"ad_network_click_glintcast Link_URL=" + GetParam().link + " URL=SERVER/banner.html"});
    }
}

INSTANTIATE_TEST_SUITE_P(, WebBannerLinkTest,
                         ::testing::Values(LinkCase{"same_host", "SERVER/offer.html", true},
                                           LinkCase{"same_host_other_port", "http://127.0.0.1:9/offer.html", true},
                                           LinkCase{"other_host", "https://shop.lanternworks.example/torch", false},
                                           LinkCase{"same_host_as_another_name", "http://localhost/offer.html", false},
                                           LinkCase{"no_host", "mailto:offers@glintcast.example", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class WebBannerAddressTest : public AdPlacementsTest, public ::testing::WithParamInterface<const char*> {};

// The host rule is for links a person opens inside the banner: the banner's own address loads as
// configured, and one without a host fails in the web view; nothing is opened, no click is logged.
TEST_P(WebBannerAddressTest, TheBannersOwnAddressIsLoadedNotOpened) {
    const std::string address = GetParam();
    configure(R"({"ad_network": "Glintcast", "ad_network_url": ")" + address + R"("})");
    launch();
    EXPECT_TRUE(h.trace("open").empty());
    EXPECT_EQ(adEvents(), Lines{"ad_network_load_glintcast URL=" + address});
    EXPECT_EQ(trace("web"), Lines{address + " failed: the web view loads http and https addresses only"});
}

INSTANTIATE_TEST_SUITE_P(, WebBannerAddressTest,
                         ::testing::Values("mailto:offers@glintcast.example", "javascript:void(0)", "file:///etc/hostname"));

// From the web banner back to the mobile-ads banner between two appearances: the mobile-ads banner,
// hidden by the web banner's set-up, stays hidden (and the web banner's area is hidden now too).
TEST_F(AdPlacementsTest, ASourceChangeBetweenAppearancesLeavesTheOtherBannerHidden) {
    configure(R"({"ad_network": "Glintcast", "ad_network_url": "${TORCHLET_SERVER}/banner.html"})");
    std::ofstream(served.path / "banner.html") << "<p>ad</p>";
    launch();
    ASSERT_TRUE(led().bannerView.lock()->isHidden());
    std::ofstream(served.path / "config.json") << R"({"ad_network": "AdMob"})";
    h.play("wait 3600");
    h.play("tap screenModeButton");  // a new screen light; the same LED screen comes back below
    h.play("wait 0.5");
    h.play("tap backButton");
    h.play("wait 0.5");
    // The fetch of this LED screen's view load was answered from the last one: still Glintcast.
    // A new LED screen (a relaunch) fetches afresh; its next appearance reads AdMob.
    h.play("quit");
    launch();
    h.play("tap screenModeButton");
    h.play("wait 0.5");
    h.clearTrace();
    h.play("tap backButton");
    h.play("wait 0.5");
    EXPECT_EQ(trace("banner").front(), kLEDLoad);
    EXPECT_TRUE(led().bannerView.lock()->isHidden());
    EXPECT_TRUE(led().glintcastBannerView.lock()->isHidden());
}

// A screen that has gone before the consent callbacks come: no form, no banner, no status line.
TEST_F(AdPlacementsTest, ALateConsentCallbackOfAGoneMenuDoesNothing) {
    launch();
    h.clearTrace();
    auto menu = ui::ViewController::fromNib<ScreenModeSelectionViewController>("ScreenModeSelectionViewController");
    menu->loadViewIfNeeded();
    std::weak_ptr<services::BannerView> banner = menu->bannerView;
    menu->requestAdMobGDPRConsent();
    menu.reset();
    h.play("wait 0.1");
    EXPECT_TRUE(banner.expired()) << "the pending step does not keep the menu or its views";
    EXPECT_EQ(h.trace("log"), (Lines{"📣 (Screen) Setup AdMob Banner", "📣 (Screen) GDPR Consent - Request Update"}));
    EXPECT_TRUE(h.trace("consent").empty());
}

}  // namespace

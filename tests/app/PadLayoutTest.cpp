// The phone's layout on an iPad's larger screen: what spans the phone's width spans the iPad's, what sits
// at the bottom stays at the bottom, the banners lie on the screen, and the settings views take the width
// of the form that shows them.
#include "AppHarness.h"
#include "LEDViewController.h"
#include "ScreenModeSelectionViewController.h"
#include "ScreenSettingsViewController.h"
#include "ScreenViewController.h"

#include "services/BannerView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutConstraint.h"
#include "ui/Slider.h"
#include "ui/Switch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kWidth = 820, kHeight = 1180;  // the iPad's screen
constexpr double kPhoneWidth = 390, kPhoneHeight = 844;

ui::Rect onScreen(const std::weak_ptr<ui::View>& view) { return view.lock()->frameInRoot(); }
ui::Rect onScreen(const ui::View& view) { return view.frameInRoot(); }

void expectSpansTheWidth(const ui::Rect& r, const char* what) {
    EXPECT_EQ(r.origin.x, 0) << what;
    EXPECT_EQ(r.size.width, kWidth) << what;
}
// As far above the bottom as on the phone (0: at the bottom).
void expectAboveTheBottom(const ui::Rect& r, double phoneMaxY, const char* what) {
    EXPECT_EQ(kHeight - r.maxY(), kPhoneHeight - phoneMaxY) << what;
}
void expectOnTheScreen(const ui::Rect& r, const char* what) {
    EXPECT_GE(r.origin.x, 0) << what;
    EXPECT_GE(r.origin.y, 0) << what;
    EXPECT_LE(r.maxX(), kWidth) << what;
    EXPECT_LE(r.maxY(), kHeight) << what;
}
void expectCentred(double minX, double maxX, const char* what) { EXPECT_NEAR(minX + maxX, kWidth, 1e-9) << what; }

class PadLayoutTest : public ::testing::Test {
protected:
    void launch(const std::string& mode, const std::string& width = "compact") {
        h.play("device os=17.4 idiom=pad width=" + width + " camera=torch camera-access=authorized tracking-answer=authorized");
        h.play("settings showSeizureWarning-Screen=false startup_mode=" + mode);
        h.play("launch");
        h.play("wait 1");
    }
    AppHarness h;
};

TEST_F(PadLayoutTest, TheScreenLightsBarsSpanTheScreenAndKeepTheirPlaceAtTheEdges) {
    launch("simple");
    auto& screen = dynamic_cast<ScreenViewController&>(*h.root());
    ASSERT_EQ(screen.view()->frame(), (ui::Rect{0, 0, kWidth, kHeight}));

    expectSpansTheWidth(onScreen(screen.baseMenuView), "baseMenuView");
    const auto& content = *screen.onOffSwitch.lock()->superview();
    expectSpansTheWidth(onScreen(content), "menuBarContent");
    EXPECT_EQ(kWidth - onScreen(screen.settingsButton).maxX(), kPhoneWidth - 374) << "settingsButton";
    EXPECT_EQ(kWidth - onScreen(screen.onOffSwitch).maxX(), screen.onOffSwitchEdgeDistanceConstraint.lock()->constant())
        << "onOffSwitch";
    const auto bar = onScreen(screen.lightGraffitiBar);
    expectSpansTheWidth(bar, "lightGraffitiBar");
    expectAboveTheBottom(bar, kPhoneHeight, "lightGraffitiBar");
    for (const auto& button : screen.lightGraffitiBar.lock()->subviews()) expectOnTheScreen(onScreen(*button), "a colour button");

    auto& menu = *screen.screenModeSelectionViewController;
    double left = kWidth, right = 0;
    for (const auto& outlet : {menu.simpleModeButton, menu.colorModeButton, menu.colorChangingModeButton,
                               menu.graffitiModeButton, menu.strobeModeButton, menu.sosModeButton}) {
        const auto r = onScreen(outlet);
        left = std::min(left, r.origin.x);
        right = std::max(right, r.maxX());
    }
    expectCentred(left, right, "the six mode buttons");
    const auto area = onScreen(menu.adView);
    expectSpansTheWidth(area, "mode menu adView");
    expectAboveTheBottom(area, kPhoneHeight, "mode menu adView");
    const auto banner = onScreen(menu.bannerView);
    EXPECT_EQ(banner.size, (ui::Size{728, 90}));
    expectOnTheScreen(banner, "mode menu bannerView");
    expectCentred(banner.origin.x, banner.maxX(), "mode menu bannerView");
}

TEST_F(PadLayoutTest, TheLEDScreensBarsSpanTheScreenAndKeepTheirPlaceAboveTheBottom) {
    launch("simple-led");
    auto& led = dynamic_cast<LEDViewController&>(*h.root());
    ASSERT_EQ(led.view()->frame(), (ui::Rect{0, 0, kWidth, kHeight}));

    for (const auto& [outlet, name] : {std::pair{led.menuBarView, "menuBarView"}, {led.brightnessBarView, "brightnessBarView"}}) {
        const auto r = onScreen(outlet);
        expectSpansTheWidth(r, name);
        expectAboveTheBottom(r, 720, name);
        for (const auto& control : outlet.lock()->subviews()) expectOnTheScreen(onScreen(*control), name);
    }
    EXPECT_EQ(kWidth - onScreen(led.brightnessCloseButton).maxX(), kPhoneWidth - 370) << "brightnessCloseButton";
    EXPECT_EQ(onScreen(led.brightnessSlider).size.width, kWidth - kPhoneWidth + 290) << "brightnessSlider";
    for (const auto& [outlet, name] : {std::pair{led.adView, "adView"}, {led.glintcastBannerView, "glintcastBannerView"}}) {
        const auto r = onScreen(outlet);
        expectSpansTheWidth(r, name);
        expectAboveTheBottom(r, kPhoneHeight, name);
    }
    const auto banner = onScreen(led.bannerView);
    EXPECT_EQ(banner.size, (ui::Size{728, 90}));
    expectOnTheScreen(banner, "bannerView");
    expectCentred(banner.origin.x, banner.maxX(), "bannerView");
}

// The settings views take the width of the form: 360 points in the popover, the screen's width in the
// dropdown, with the phone's margins, so no value label is cut.
TEST_F(PadLayoutTest, TheSettingsViewsTakeTheWidthOfThePopoverAndOfTheDropdown) {
    struct Case {
        const char* width;
        double panelWidth;
    } cases[] = {{"regular", 360}, {"compact", kWidth}};
    for (const auto& c : cases) {
        for (const char* mode : {"color", "colorchanging", "stroboscope"}) {
            SCOPED_TRACE(std::string(c.width) + " " + mode);
            AppHarness fresh;
            fresh.play(std::string("device os=17.4 idiom=pad camera=torch camera-access=authorized width=") + c.width);
            fresh.play(std::string("settings startup_mode=") + mode + " showSeizureWarning-Screen=false");
            fresh.play("launch");
            fresh.play("tap settingsButton");
            fresh.play("wait 0.5");
            auto& screen = dynamic_cast<ScreenViewController&>(*fresh.root());
            auto& panel = *screen.screenSettingsViewController;
            ASSERT_EQ(panel.view()->frame().size.width, c.panelWidth);
            ASSERT_EQ(panel.view()->subviews().size(), 1u);
            const auto& settings = *panel.view()->subviews().front();
            EXPECT_EQ(settings.frame().size.width, c.panelWidth);
            for (const auto& v : settings.subviews()) {
                const auto& f = v->frame();
                if (dynamic_cast<ui::Label*>(v.get())) EXPECT_EQ(c.panelWidth - f.maxX(), kPhoneWidth - 370) << "a value label";
                else EXPECT_EQ(f.size.width, c.panelWidth - kPhoneWidth + 270) << "a slider or its track";
            }
        }
    }
}

}  // namespace

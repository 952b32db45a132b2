// The phone's layout on an iPad's larger screen: what spans the phone's width spans the iPad's, what sits
// at the bottom stays at the bottom, what hangs from the right edge hangs from it, what is centred stays
// centred, the banners lie on the screen, and the settings views take the width of the form that shows
// them. On the phone everything lies where the interface file puts it.
#include "AppHarness.h"
#include "LEDViewController.h"
#include "ScreenModeSelectionViewController.h"
#include "ScreenSettingsViewController.h"
#include "ScreenViewController.h"

#include "services/BannerView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutConstraint.h"
#include "ui/Slider.h"
#include "ui/Switch.h"
#include "ui/VisualEffectView.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kWidth = 820, kHeight = 1180;  // the iPad's screen
constexpr double kPhoneWidth = 390, kPhoneHeight = 844;

template <class V>
ui::Rect onScreen(const std::weak_ptr<V>& view) {
    return view.lock()->frameInRoot();
}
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
// A banner area spans the screen at its bottom, and the leaderboard in it lies on the screen, centred.
void expectBannerAtTheBottom(const ui::Rect& area, const ui::Rect& banner, const std::string& what) {
    expectSpansTheWidth(area, what.c_str());
    expectAboveTheBottom(area, kPhoneHeight, what.c_str());
    EXPECT_EQ(banner.size, (ui::Size{728, 90})) << what;
    expectOnTheScreen(banner, (what + " bannerView").c_str());
    expectCentred(banner.origin.x, banner.maxX(), (what + " bannerView").c_str());
}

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
    for (const auto& outlet : {menu.simpleModeButton, menu.colorModeButton, menu.colorChangingModeButton, menu.graffitiModeButton,
                               menu.strobeModeButton, menu.sosModeButton}) {
        const auto r = onScreen(outlet);
        left = std::min(left, r.origin.x);
        right = std::max(right, r.maxX());
    }
    expectCentred(left, right, "the six mode buttons");
    expectBannerAtTheBottom(onScreen(menu.adView), onScreen(menu.bannerView), "mode menu adView");
}

// The bars keep their distance from the banner, which is 90 high on an iPad against the phone's 61.
TEST_F(PadLayoutTest, TheLEDScreensBarsSpanTheScreenAndKeepTheirPlaceAboveTheBanner) {
    launch("simple-led");
    auto& led = dynamic_cast<LEDViewController&>(*h.root());
    ASSERT_EQ(led.view()->frame(), (ui::Rect{0, 0, kWidth, kHeight}));

    for (const auto& [outlet, name] : {std::pair{led.menuBarView, "menuBarView"}, {led.brightnessBarView, "brightnessBarView"}}) {
        const auto r = onScreen(outlet);
        expectSpansTheWidth(r, name);
        EXPECT_EQ(onScreen(led.bannerView).minY() - r.maxY(), 783 - 720) << name;
        for (const auto& control : outlet.lock()->subviews()) expectOnTheScreen(onScreen(*control), name);
    }
    EXPECT_EQ(kWidth - onScreen(led.brightnessCloseButton).maxX(), kPhoneWidth - 370) << "brightnessCloseButton";
    EXPECT_EQ(onScreen(led.brightnessSlider).size.width, kWidth - kPhoneWidth + 290) << "brightnessSlider";
    expectBannerAtTheBottom(onScreen(led.adView), onScreen(led.bannerView), "adView");
    const auto web = onScreen(led.glintcastBannerView);
    expectSpansTheWidth(web, "glintcastBannerView");
    expectAboveTheBottom(web, kPhoneHeight, "glintcastBannerView");
}

TEST_F(PadLayoutTest, TheLEDScreensControlsKeepToTheMiddleAndTheEdgesTheyHangFrom) {
    launch("simple-led");
    auto& led = dynamic_cast<LEDViewController&>(*h.root());
    auto id = [&](const char* name) { return std::dynamic_pointer_cast<ui::View>(led.interfaceObject(name)); };

    const auto power = onScreen(led.powerButton), outline = onScreen(led.powerButtonOutline);
    expectCentred(power.minX(), power.maxX(), "powerButton");
    EXPECT_EQ(power.midY(), kHeight / 2 - 50) << "powerButton, as far above the middle as on the phone";
    EXPECT_EQ(outline.midX(), power.midX()) << "powerButtonOutline";
    EXPECT_EQ(outline.midY(), power.midY()) << "powerButtonOutline";
    const auto strobe = onScreen(led.strobeSpeedControl);
    expectCentred(strobe.minX(), strobe.maxX(), "strobeSpeedControl");
    EXPECT_EQ(strobe.minY() - power.maxY(), 490 - 447) << "strobeSpeedControl, below the power button";
    for (const auto& button : {led.strobeSpeedMinusButton, led.strobeSpeedPlusButton})
        EXPECT_EQ(onScreen(button).size, (ui::Size{44, 44}));

    const auto settings = onScreen(*id("settingsLinkButton")), title = onScreen(led.titleLabel);
    EXPECT_EQ(kWidth - settings.maxX(), kPhoneWidth - 370) << "settingsLinkButton";
    EXPECT_EQ(settings.minY(), 60) << "settingsLinkButton";
    EXPECT_EQ(title.minX(), 20) << "titleLabel";
    EXPECT_EQ(settings.minX() - title.maxX(), 326 - 310) << "titleLabel, up to the settings link";

    // Above the banner, as on the phone: the lock button, the bars over it, the two buttons over the bars.
    const auto lock = onScreen(led.lockButton), banner = onScreen(led.bannerView), bar = onScreen(led.menuBarView);
    expectCentred(lock.minX(), lock.maxX(), "lockButton");
    EXPECT_EQ(banner.minY() - lock.maxY(), 783 - 774) << "lockButton";
    EXPECT_EQ(lock.minY() - bar.maxY(), 730 - 720) << "lockButton";
    const auto brightness = onScreen(led.brightnessSettingsButton), screenMode = onScreen(*id("screenModeButton"));
    EXPECT_EQ(brightness.minX(), 20) << "brightnessSettingsButton";
    EXPECT_EQ(bar.minY() - brightness.maxY(), 650 - 634) << "brightnessSettingsButton";
    EXPECT_EQ(kWidth - screenMode.maxX(), kPhoneWidth - 370) << "screenModeButton";
    EXPECT_EQ(bar.minY() - screenMode.maxY(), 650 - 634) << "screenModeButton";
    EXPECT_LT(strobe.maxY(), brightness.minY()) << "strobeSpeedControl";

    const auto alert = onScreen(led.alertBannerView);
    expectCentred(alert.minX(), alert.maxX(), "alertBannerView");
    EXPECT_EQ(alert.size.width, 370) << "alertBannerView";
    EXPECT_EQ(alert.minY(), 40) << "alertBannerView";
}

// The phone's own size changes nothing: every view of both screens, and of the mode menu, lies where
// the interface file puts it, whatever the resize rules and constraints would do on another screen. Only
// the on/off switch moves, as the screen light's simple mode has no settings button beside it.
TEST_F(PadLayoutTest, OnThePhoneEveryViewLiesWhereTheFilePutsIt) {
    for (const char* mode : {"simple-led", "simple"}) {
        SCOPED_TRACE(mode);
        AppHarness phone;
        phone.play("device os=17.4 camera=torch camera-access=authorized tracking-answer=authorized");
        phone.play(std::string("settings showSeizureWarning-Screen=false startup_mode=") + mode);
        phone.play("launch");
        phone.play("wait 1");
        auto& root = *phone.root();
        ASSERT_EQ(root.view()->frame(), (ui::Rect{0, 0, kPhoneWidth, kPhoneHeight}));
        struct File {
            const char* name;
            const char* container;  // the scene, or the nib's root element
            const ui::ViewController* owner;
        };
        std::vector<File> files = {{"Main.storyboard", dynamic_cast<LEDViewController*>(&root) ? "led" : "screen", &root}};
        if (auto* screen = dynamic_cast<ScreenViewController*>(&root))
            files.push_back({"ScreenModeSelectionViewController.nib", "", screen->screenModeSelectionViewController.get()});
        int views = 0;
        for (const auto& file : files) {
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_file((phone.appBundle() / file.name).c_str()));
            auto container = *file.container ? doc.document_element().find_child_by_attribute("scene", "id", file.container)
                                             : doc.document_element();
            for (auto node : container.select_nodes(".//*[@frame]")) {
                const auto element = node.node();
                const std::string name = element.attribute("id").value();
                if (name == "onOffSwitch") continue;
                double xywh[4];
                std::sscanf(element.attribute("frame").value(), "%lf %lf %lf %lf", &xywh[0], &xywh[1], &xywh[2], &xywh[3]);
                auto view = std::dynamic_pointer_cast<ui::View>(file.owner->interfaceObject(name));
                ASSERT_TRUE(view) << name;
                EXPECT_EQ(view->frame(), (ui::Rect{xywh[0], xywh[1], xywh[2], xywh[3]})) << file.name << " " << name;
                ++views;
            }
        }
        EXPECT_GT(views, 20);
    }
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

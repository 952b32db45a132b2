// The screen light's menu bar, mode menu, settings forms, help, size-class changes and ways out.
#include "ScreenViewControllerFixture.h"

#include "LEDViewController.h"
#include "ScreenSettingsViewController.h"

#include "ui/AlertController.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/LayoutConstraint.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/Switch.h"

namespace {

using MenuBarTest = ScreenViewControllerTest;

// A fresh phone launched into the screen light, for tests that loop over cases.
ScreenViewController& launchScreenLight(AppHarness& phone, const std::string& device, const std::string& mode = "color") {
    phone.play("device " + device);
    phone.play("settings startup_mode=" + mode);
    phone.play("launch");
    return dynamic_cast<ScreenViewController&>(*phone.root());
}

// Notes the bar's top edge at every report of the drag, after the controller has moved it.
struct BarWatcher : ui::Object {
    std::shared_ptr<ui::View> bar;
    std::vector<double> tops;
    void attach(ui::PanGestureRecognizer& pan) {
        pan.addTarget(weakSelf<ui::Object>(), "", [](ui::Object& self, ui::Object* sender) {
            auto& w = static_cast<BarWatcher&>(self);
            if (auto* p = dynamic_cast<ui::PanGestureRecognizer*>(sender); p && p->state() == ui::GestureState::changed)
                w.tops.push_back(w.bar->frame().origin.y);
        });
    }
};

TEST_F(MenuBarTest, ADragEndsShownOrHiddenByVelocityAndPosition) {
    struct Case {
        bool startShown;
        double dy, velocity;
        bool shown;
    } cases[] = {
        {false, 10, 1, true},    // any downward velocity shows, wherever the bar is
        {false, 10, 0, false},   // more than half above the top, no velocity
        {true, -70, -5, false},  // dragged up past half, moving up
        {true, -50, -5, true},   // still half on screen
        {true, -50, 0, true},
    };
    launch("startup_mode=color");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startShown << " " << c.dy << " " << c.velocity);
        c.startShown ? screen().showMenuBar() : screen().hideMenuBar();
        ASSERT_TRUE(state().menuBarPanRecognizer->drag({{0, c.dy}}, {0, c.velocity}));
        EXPECT_EQ(barShown(), c.shown);
        EXPECT_EQ(screen().baseMenuView.lock()->frame().origin.y, c.shown ? 0 : -121);
    }
}

TEST_F(MenuBarTest, DraggingPastTheTopKeepsTheBarThereUntilTheExtraDistanceIsUndone) {
    launch("startup_mode=color");
    auto watcher = std::make_shared<BarWatcher>();
    watcher->bar = screen().baseMenuView.lock();
    watcher->attach(*state().menuBarPanRecognizer);
    // Down 30 past the top, up 20 (10 still to undo), up 30 (the bar moves 20).
    state().menuBarPanRecognizer->drag({{0, 30}, {0, -20}, {0, -30}}, {0, -1});
    EXPECT_EQ(watcher->tops, (std::vector<double>{0, 0, -20}));
}

TEST_F(MenuBarTest, InGraffitiWithTheLightOffTheBarCannotBeDragged) {
    launch("startup_mode=graffiti");
    h.play("touch");
    EXPECT_FALSE(state().menuBarPanRecognizer->drag({{0, -100}}, {0, -1}));
    h.play("touch");
    EXPECT_TRUE(state().menuBarPanRecognizer->drag({{0, -100}}, {0, -1}));
}

TEST_F(MenuBarTest, TheModeMenuFadesInAndOutAndClosesAfterAChoice) {
    launch("startup_mode=color", "os=15.0 idiom=phone");
    h.play("tap modeSelectionButton");
    EXPECT_TRUE(menuOpen());
    h.clearTrace();
    h.play("tap menu.sosModeButton");
    EXPECT_EQ(screen().activeLightMode, LightMode::sos);
    EXPECT_EQ(h.trace("event"), std::vector<std::string>{"view_item item_name=screen-sos"});
    EXPECT_EQ(h.trace("activity").size(), 1u);
    EXPECT_FALSE(screen().screenModeSelectionViewController->view()->isHidden());  // fading out
    wait(0.3);
    EXPECT_TRUE(screen().screenModeSelectionViewController->view()->isHidden());
}

// A mode change moves the on/off switch by its constraint; the layout at the end of that turn puts it
// clear of the settings button that the mode shows, so it can be touched at once.
TEST_F(MenuBarTest, AfterAModeChangeTheOnOffSwitchIsClearOfTheSettingsButton) {
    launch("startup_mode=simple");
    auto sw = screen().onOffSwitch.lock();
    EXPECT_EQ(sw->frame().origin.x, 390 - 51 - 12);
    h.play("tap modeSelectionButton");
    h.play("tap menu.colorModeButton");
    wait(0.5);
    EXPECT_EQ(sw->frame().origin.x, 390 - 51 - 74);
    h.play("tap onOffSwitch");
    EXPECT_TRUE(h.trace("miss").empty());
    EXPECT_FALSE(state().screenLightOn);
}

// The mode menu's view and its background stretch with the screen light (resize rules): on an iPad they
// cover the whole screen, so a touch anywhere outside the buttons closes the menu.
TEST_F(MenuBarTest, OnAnIPadTheModeMenuCoversTheWholeScreenLight) {
    launch("startup_mode=simple", "os=17.4 idiom=pad");
    auto& menu = *screen().screenModeSelectionViewController;
    EXPECT_EQ(screen().view()->frame(), (ui::Rect{0, 0, 820, 1180}));
    EXPECT_EQ(menu.view()->frame(), screen().view()->bounds());
    EXPECT_EQ(menu.view()->subviews().front()->frame(), screen().view()->bounds());  // the background control
    for (const auto& outlet : {screen().secondColorChangingView, screen().thirdColorChangingView})
        EXPECT_EQ(outlet.lock()->frame(), screen().view()->bounds());
    h.play("tap modeSelectionButton");
    EXPECT_EQ(color(), "#4C4C4C") << "the open menu dims the light";
    h.play("touch");
    EXPECT_FALSE(menuOpen());
}

// A fade's ending hides the menu only while no later toggle has begun, and a menu that is fading out
// already counts as closed: reopening it during the fade opens it.
TEST_F(MenuBarTest, TheMenuReopenedDuringItsFadeOutStaysOpen) {
    launch("startup_mode=color");
    for (const char* gap : {"0", "0.1", "0.29"}) {
        SCOPED_TRACE(gap);
        h.play("tap modeSelectionButton");
        h.play("wait 0.5");
        h.play("tap menu.backgroundControl");
        h.play(std::string("wait ") + gap);
        h.play("tap modeSelectionButton");
        h.play("wait 0.5");
        EXPECT_TRUE(menuOpen());
        h.play("tap menu.backgroundControl");
        h.play("wait 0.5");
        EXPECT_FALSE(menuOpen());
        EXPECT_TRUE(screen().screenModeSelectionViewController->view()->isHidden());
    }
    EXPECT_TRUE(h.trace("miss").empty());
}

// The marks are set when the screen light comes on screen and after a press in the menu, never by a link.
TEST_F(MenuBarTest, TheMenuMarksTheStartupModeAndIgnoresLinks) {
    launch("startup_mode=graffiti");
    auto& menu = *screen().screenModeSelectionViewController;
    auto marked = [&] {
        std::vector<std::string> words;
        menu.describeState(words);
        std::erase_if(words, [](const std::string& w) { return !w.starts_with("selected="); });
        return words;
    };
    EXPECT_EQ(marked(), std::vector<std::string>{"selected=graffitiModeButton"});
    post("initSOSMode");
    h.play("tap modeSelectionButton");
    EXPECT_EQ(screen().activeLightMode, LightMode::sos);
    EXPECT_EQ(marked(), std::vector<std::string>{"selected=graffitiModeButton"});
    h.play("tap menu.colorModeButton");
    EXPECT_EQ(marked(), std::vector<std::string>{"selected=colorModeButton"});
}

struct FormCase {
    const char* device;
    const char* form;
};

class SettingsFormTest : public ScreenViewControllerTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(SettingsFormTest, TheSettingsOpenAsDropdownOrPopoverByIdiomAndWidth) {
    launch("startup_mode=color", GetParam().device);
    h.play("tap settingsButton");
    wait(0.5);
    auto& s = screen();
    auto panel = s.screenSettingsViewController;
    const double panelHeight = panel->view()->frame().height();
    EXPECT_GT(panelHeight, 0);
    if (std::string(GetParam().form) == "popover") {
        EXPECT_EQ(h.presented(), panel);
        EXPECT_FALSE(s.isSettingsDropdownOpen());
        EXPECT_EQ(panel->preferredContentSize(), (ui::Size{360, panelHeight}));
        auto* popover = panel->popoverPresentationController();
        ASSERT_NE(popover, nullptr);
        EXPECT_EQ(popover->sourceView.lock(), s.view());
        EXPECT_EQ(popover->sourceRect, s.settingsButton.lock()->frame());
        EXPECT_EQ(popover->permittedArrowDirections, ui::arrowUp);
        EXPECT_EQ(popover->backgroundColor, ui::Color::whiteLevel(0, 0.8));
    } else {
        EXPECT_EQ(h.presented(), nullptr);
        EXPECT_TRUE(s.isSettingsDropdownOpen());
        EXPECT_EQ(s.menubarHeightConstraint.lock()->constant(), 74 + panelHeight);
        EXPECT_EQ(panel->view()->superview(), s.baseMenuView.lock().get());
        EXPECT_EQ(panel->view()->frame().origin.y, 47 + 74);
        // Closing shrinks the bar and empties the panel once the animation has run.
        h.play("tap settingsButton");
        EXPECT_EQ(s.menubarHeightConstraint.lock()->constant(), 74);
        wait(0.3);
        EXPECT_EQ(panel->view()->superview(), nullptr);
        EXPECT_TRUE(panel->view()->subviews().empty());
        EXPECT_FALSE(s.isSettingsDropdownOpen());
    }
    EXPECT_EQ(h.trace("event").back(), "Push_Screen_Settings_Button");
}

INSTANTIATE_TEST_SUITE_P(Devices, SettingsFormTest,
                         ::testing::Values(FormCase{"os=17.4 idiom=phone", "dropdown"},
                                           FormCase{"os=17.4 idiom=phone width=regular", "dropdown"},
                                           FormCase{"os=17.4 idiom=pad width=compact", "dropdown"},
                                           FormCase{"os=17.4 idiom=pad width=regular", "popover"}));

TEST_F(MenuBarTest, BelowThirteenFourTheDropdownIgnoresTheSafeArea) {
    launch("startup_mode=color", "os=13.3 idiom=phone");
    h.play("tap settingsButton");
    EXPECT_EQ(screen().screenSettingsViewController->view()->frame().origin.y, 74);
}

TEST_F(MenuBarTest, SizeClassChangesCloseTheOpenForm) {
    launch("startup_mode=sos", "os=17.4 idiom=pad width=compact");
    auto& s = screen();
    s.toggleSettingsDropdownFor(LightMode::color);
    wait(0.5);
    ASSERT_TRUE(s.isSettingsDropdownOpen());
    h.play("device width=regular");
    EXPECT_FALSE(s.isSettingsDropdownOpen());  // at once, no animation
    EXPECT_EQ(s.menubarHeightConstraint.lock()->constant(), 74);
    EXPECT_EQ(s.screenSettingsViewController->view()->superview(), nullptr);
    EXPECT_TRUE(s.screenSettingsViewController->view()->subviews().empty());

    s.toggleSettingsPopoverFor(LightMode::colorChanging);
    wait(0.5);
    ASSERT_EQ(h.presented(), s.screenSettingsViewController);
    h.play("device width=compact");
    wait(0.5);
    EXPECT_EQ(h.presented(), nullptr);
}

// The dropdown's closing ending empties the panel only while no later opening has begun: neither a
// dropdown reopened nor a popover opened (after a width change) during the close ends up empty.
TEST_F(MenuBarTest, ThePanelOpenedAgainDuringTheDropdownsCloseKeepsItsSettings) {
    struct Case {
        const char* gap;
        const char* widthBetween;
    } cases[] = {{"0", ""}, {"0.1", ""}, {"0.29", ""}, {"0", "regular"}, {"0.2", "regular"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gap) + " " + c.widthBetween);
        AppHarness fresh;
        auto& s = launchScreenLight(fresh, "os=17.4 idiom=pad width=compact");
        auto panel = s.screenSettingsViewController;
        fresh.play("tap settingsButton");
        fresh.play("wait 0.5");
        fresh.play("tap settingsButton");
        fresh.play(std::string("wait ") + c.gap);
        if (*c.widthBetween) fresh.play(std::string("device width=") + c.widthBetween);
        fresh.play("tap settingsButton");
        fresh.play("wait 0.5");
        EXPECT_TRUE(*c.widthBetween ? fresh.presented() == panel : s.isSettingsDropdownOpen());
        EXPECT_EQ(panel->view()->subviews(), std::vector<std::shared_ptr<ui::View>>{panel->colorSettingsView});
        EXPECT_NE(panel->view()->superview(), nullptr);
    }
}

// However the popover closes, it closes empty, as the dropdown does, so a later opening holds the then
// current mode's sliders only; a dropdown opened while the popover is still closing keeps its sliders.
TEST_F(MenuBarTest, ThePopoverClosesEmptyHoweverItCloses) {
    for (const char* close : {"touch", "device width=compact", "open torchlet://simple-led"}) {
        SCOPED_TRACE(close);
        AppHarness fresh;
        auto& s = launchScreenLight(fresh, "os=17.4 idiom=pad width=regular");
        auto panel = s.screenSettingsViewController;
        fresh.play("tap settingsButton");
        fresh.play("wait 0.5");
        ASSERT_EQ(fresh.presented(), panel);

        fresh.play(close);
        fresh.play("wait 1");
        EXPECT_NE(fresh.presented(), panel);
        EXPECT_EQ(panel->view()->superview(), nullptr);
        EXPECT_TRUE(panel->view()->subviews().empty());

        if (fresh.presented()) fresh.play("open torchlet://colorchanginglamp");  // back from the LED screen
        else fresh.play("open torchlet://stroboscope");
        fresh.play("device width=compact");
        fresh.play("tap settingsButton");
        fresh.play("wait 0.5");
        ASSERT_TRUE(s.isSettingsDropdownOpen());
        const auto& expected =
            s.activeLightMode == LightMode::colorChanging ? panel->colorChangingSettingsView : panel->strobeSettingsView;
        EXPECT_EQ(panel->view()->subviews(), std::vector<std::shared_ptr<ui::View>>{expected});
    }
}

TEST_F(MenuBarTest, ADropdownOpenedWhileThePopoverClosesKeepsItsSliders) {
    launch("startup_mode=color", "os=17.4 idiom=pad width=regular");
    auto panel = screen().screenSettingsViewController;
    h.play("tap settingsButton");
    wait(0.5);
    h.play("device width=compact");
    screen().pushSettingsButton(nullptr);  // the closing popover still lies over the button here
    wait(0.5);
    EXPECT_EQ(h.presented(), nullptr);
    EXPECT_TRUE(screen().isSettingsDropdownOpen());
    EXPECT_EQ(panel->view()->superview(), screen().baseMenuView.lock().get());
    EXPECT_EQ(panel->view()->subviews(), std::vector<std::shared_ptr<ui::View>>{panel->colorSettingsView});
}

TEST_F(MenuBarTest, TheModeButtonClosesTheDropdownOnlyInCompactWidth) {
    struct Case {
        const char* device;
        bool dropdownAfter;
    } cases[] = {{"os=17.4 idiom=phone", false}, {"os=17.4 idiom=phone width=regular", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        AppHarness fresh;
        auto& s = launchScreenLight(fresh, c.device);
        fresh.play("tap settingsButton");
        fresh.play("wait 0.5");
        s.pushModeSelectionButton(nullptr);
        fresh.play("wait 0.5");
        EXPECT_FALSE(s.screenModeSelectionViewController->view()->isHidden());
        EXPECT_EQ(s.isSettingsDropdownOpen(), c.dropdownAfter);
    }
}

TEST_F(MenuBarTest, TheSettingsButtonShowsHelpInSOSAndGraffiti) {
    struct Case {
        const char* mode;
        const char* titleKey;
        std::size_t buttons;
    } cases[] = {{"sos", "sosHelp.Alert.Title", 1}, {"graffiti", "graffitiHelp.Alert.Title", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        AppHarness fresh;
        launchScreenLight(fresh, "os=17.4 idiom=phone", c.mode);
        fresh.play("tap settingsButton");
        auto alert = std::dynamic_pointer_cast<ui::AlertController>(fresh.presented());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), foundation::Bundle::main().localizedString(c.titleKey, ""));
        EXPECT_EQ(alert->actions().size(), c.buttons);
        EXPECT_EQ(alert->actions().back().style, ui::AlertActionStyle::cancel);
        EXPECT_FALSE(dynamic_cast<ScreenViewController&>(*fresh.root()).isSettingsDropdownOpen());
        EXPECT_EQ(fresh.trace("event").back(), "Push_Screen_Settings_Button");
    }
}

TEST_F(MenuBarTest, MoreOpensTheArticleInTheLanguageOfTheApp) {
    struct Case {
        const char* lang;
        const char* url;
    } cases[] = {{"en", "https://en.wikipedia.org/wiki/Light_painting"},
                 {"de", "https://de.wikipedia.org/wiki/Lichtmalerei"},
                 {"es", "https://es.wikipedia.org/wiki/Light_painting"},
                 {"fr", "https://en.wikipedia.org/wiki/Light_painting"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        AppHarness fresh;
        launchScreenLight(fresh, std::string("os=17.4 idiom=phone lang=") + c.lang, "graffiti");
        fresh.play("tap settingsButton");
        auto alert = std::dynamic_pointer_cast<ui::AlertController>(fresh.presented());
        ASSERT_NE(alert, nullptr);
        alert->answer(alert->actions().front().title);
        fresh.play("wait 0");  // the system opens it once the turn is over, and the app leaves for it
        EXPECT_EQ(fresh.trace("open"), std::vector<std::string>{c.url});
        EXPECT_EQ(ui::Application::shared().applicationState(), ui::ApplicationState::background);
    }
}

TEST_F(MenuBarTest, TheWayBackRestoresBrightnessThenDismissesOrSegues) {
    launch("startup_mode=simple", "os=17.4 idiom=phone brightness=0.4");
    h.clearTrace();
    h.play("tap backButton");  // the screen light is the root: a segue brings the LED screen
    ASSERT_FALSE(h.traceLines().empty());
    EXPECT_NE(h.traceLines().front().find("brightness 0.400"), std::string::npos);
    EXPECT_NE(std::dynamic_pointer_cast<LEDViewController>(h.presented()), nullptr);
}

TEST_F(MenuBarTest, OverTheLEDScreenTheWayBackDismisses) {
    h.play("device os=17.4 idiom=phone camera=torch");
    h.play("settings startup_mode=simple-led");
    h.play("launch");
    auto led = std::dynamic_pointer_cast<LEDViewController>(h.root());
    ASSERT_NE(led, nullptr);
    led->showScreenViewController(nullptr);
    wait(1);
    ASSERT_NE(std::dynamic_pointer_cast<ScreenViewController>(h.presented()), nullptr);
    EXPECT_EQ(h.trace("screen").back(), "ScreenViewController");
    h.play("tap backButton");
    wait(1);
    EXPECT_EQ(h.presented(), nullptr);
}

TEST_F(MenuBarTest, TheSettingsLinkLogsAndOpensTheSettingsPage) {
    launch("startup_mode=simple");
    h.clearTrace();
    h.play("tap settingsLinkButton");
    EXPECT_EQ(h.trace("event"), std::vector<std::string>{"Open_System_Preferences from_mode=Screen"});
    EXPECT_EQ(h.trace("open"), std::vector<std::string>{ui::Application::openSettingsURLString});
}

TEST_F(MenuBarTest, ShowDescribesModeLightBarMenuSettingsAndColour) {
    launch("startup_mode=color");
    std::vector<std::string> words;
    screen().describeState(words);
    const std::vector<std::string> expected = {"mode=color",  "light=on",      "bar=shown",
                                               "menu=closed", "settings=none", "color=#00ABFF"};
    EXPECT_EQ(words, expected);
}

}  // namespace

/*
 * Tests the mode menu in a bare process, with the fixture playing the host. The fixture registers
 * the classes, loads the menu from its nib and links it to a host whose view is never loaded. It
 * also observes the six mode notifications and the toggle notification, recording each post as a
 * (name, sender) pair. A mode notification also sets the host's active mode. The kButtons table
 * drives every test: pressing a button goes through its outlet, and marked() reads selection back
 * through the same rows.
 */
#include "BareAppProcess.h"
#include "ScreenModeSelectionViewController.h"
#include "ScreenViewController.h"

#include "services/BannerView.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Registry.h"

#include "foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Menu = ScreenModeSelectionViewController;
using ButtonOutlet = std::weak_ptr<ui::Button> Menu::*;

// One row per mode button: a member pointer to the menu's weak button outlet, the notification
// that press should post, and the mode the host adopts when it hears it.
struct ModeButton {
    ButtonOutlet outlet;
    const char* notification;
    LightMode mode;
};
// The notification strings double as the names marked() reports, so expectations are written in
// those strings, in this order.
const ModeButton kButtons[] = {
    {&Menu::simpleModeButton, "initSimpleMode", LightMode::simple},
    {&Menu::colorModeButton, "initColorMode", LightMode::color},
    {&Menu::colorChangingModeButton, "initColorChangingMode", LightMode::colorChanging},
    {&Menu::graffitiModeButton, "initLightGraffitiMode", LightMode::lightGraffiti},
    {&Menu::strobeModeButton, "initStrobeMode", LightMode::strobe},
    {&Menu::sosModeButton, "initSOSMode", LightMode::sos},
};

// The menu in a bare process, hosted by a screen light whose own view never loads: the test plays the
// host's part by answering the mode notifications as the host would, setting its active mode.
class ScreenModeSelectionViewControllerTest : public ::testing::Test {
protected:
    // The classes are registered with the shared registry before the nib is read, since the nib
    // creates the menu and its banner view by class.
    ScreenModeSelectionViewControllerTest() {
        Menu::registerClass(ui::Registry::shared());
        services::BannerView::registerClass(ui::Registry::shared());
        menu = ui::ViewController::fromNib<Menu>("ScreenModeSelectionViewController");
        menu->screenViewController = host;
        menu->loadViewIfNeeded();
        auto& centre = foundation::NotificationCenter::defaultCenter();
        // Each closure captures its row's mode by value, so each notification sets the host's mode
        // as the real host would; every observer is keyed to the one `observer` token.
        for (const auto& b : kButtons)
            centre.addObserver(observer, b.notification, nullptr, [this, mode = b.mode](const foundation::Notification& n) {
                // The sender is kept so tests can check that the menu itself, not some other
                // object, posted.
                posts.emplace_back(n.name, n.sender);
                host->activeLightMode = mode;
            });
        // The toggle is only recorded and changes no mode, which lets the background test check
        // that the active mode stays put.
        centre.addObserver(observer, "toggleModeSelection", nullptr,
                           [this](const foundation::Notification& n) { posts.emplace_back(n.name, n.sender); });
    }

    // The names of the buttons shown as selected.
    std::vector<const char*> marked() const {
        std::vector<const char*> names;
        for (const auto& b : kButtons)
            if ((menu.get()->*b.outlet).lock()->isSelected()) names.push_back(b.notification);
        return names;
    }
    // Marking every button first means a later setupButtonSelection must clear five of them;
    // without this a test could not tell unmarking from never marking.
    void selectAll() {
        for (const auto& b : kButtons) (menu.get()->*b.outlet).lock()->setSelected(true);
    }
    std::pair<std::string, const void*> fromMenu(const char* name) const { return {name, menu.get()}; }

    // Declared first, so the process is constructed before the host and destroyed after every
    // other member.
    BareAppProcess app;
    std::shared_ptr<ScreenViewController> host = std::make_shared<ScreenViewController>();
    std::shared_ptr<Menu> menu;
    std::shared_ptr<int> observer = std::make_shared<int>();
    std::vector<std::pair<std::string, const void*>> posts;
};

TEST_F(ScreenModeSelectionViewControllerTest, EachButtonPostsItsModeFromTheMenuAndMarksIt) {
    for (const auto& b : kButtons) {
        SCOPED_TRACE(b.notification);
        // The second press comes while that button's mode is already active.
        for (int press = 0; press < 2; ++press) {  // the active mode's button still posts
            posts.clear();
            (menu.get()->*b.outlet).lock()->sendActions(ui::touchUpInside);
            EXPECT_EQ(posts, (decltype(posts){fromMenu(b.notification)}));
            EXPECT_EQ(marked(), std::vector<const char*>{b.notification});
        }
    }
}

// setupButtonSelection reads the host's active mode: the matching button alone is marked, and the
// casts of 0, 7 and -1, which match no row, mark none.
TEST_F(ScreenModeSelectionViewControllerTest, MarksFollowTheHostsActiveMode) {
    for (const auto& b : kButtons) {
        host->activeLightMode = b.mode;
        selectAll();
        menu->setupButtonSelection();
        EXPECT_EQ(marked(), std::vector<const char*>{b.notification});
    }
    for (int outside : {0, 7, -1}) {
        host->activeLightMode = static_cast<LightMode>(outside);
        selectAll();
        menu->setupButtonSelection();
        EXPECT_TRUE(marked().empty()) << outside;
    }
    // The link does not keep the host: once the host has gone the menu marks nothing.
    host->activeLightMode = LightMode::color;
    host.reset();
    selectAll();
    menu->setupButtonSelection();
    EXPECT_TRUE(marked().empty()) << "without a host";
}

// Coming on screen runs the marking from the host's mode and posts nothing.
TEST_F(ScreenModeSelectionViewControllerTest, ComingOnScreenMarksTheActiveMode) {
    host->activeLightMode = LightMode::lightGraffiti;
    menu->beginAppearance(true, false);
    menu->endAppearance();
    EXPECT_EQ(marked(), std::vector<const char*>{"initLightGraffitiMode"});
    EXPECT_TRUE(posts.empty());
}

// The background is found as the subview whose only touch-up-inside action is backgroundPressed:.
TEST_F(ScreenModeSelectionViewControllerTest, TheBackgroundOnlyAsksTheHostToToggleTheMenu) {
    host->activeLightMode = LightMode::colorChanging;
    menu->setupButtonSelection();
    std::shared_ptr<ui::Control> background;
    for (const auto& v : menu->view()->subviews())
        if (auto c = std::dynamic_pointer_cast<ui::Control>(v);
            c && c->selectors(ui::touchUpInside) == std::vector<std::string>{"backgroundPressed:"})
            background = c;
    ASSERT_TRUE(background) << "the nib wires a control behind the buttons";

    background->sendActions(ui::touchUpInside);
    // One toggle post from the menu, while the mode and its mark stay as they were.
    EXPECT_EQ(posts, (decltype(posts){fromMenu("toggleModeSelection")}));
    EXPECT_EQ(host->activeLightMode, LightMode::colorChanging);
    EXPECT_EQ(marked(), std::vector<const char*>{"initColorChangingMode"});
}

TEST_F(ScreenModeSelectionViewControllerTest, TheSimulatorSeesTheMarkedButton) {
    host->activeLightMode = LightMode::sos;
    menu->setupButtonSelection();
    std::vector<std::string> words;
    // The words name the marked button's outlet, and the banner reports no ad.
    menu->describeState(words);
    EXPECT_EQ(words, (std::vector<std::string>{"selected=sosModeButton", "ad=none"}));
}

}  // namespace

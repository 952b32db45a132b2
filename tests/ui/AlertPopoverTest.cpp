// Alerts: traced when presented, answered by button title. Popovers: cover nothing, close on a tap outside.
#include "UiTestSupport.h"

#include "ui/AlertController.h"
#include "ui/SystemEvents.h"

#include "foundation/Time.h"

namespace {

using namespace uitest;

TEST_F(UiTest, AnsweringAnAlertDismissesItThenRunsThatButtonsHandler) {
    launch();
    auto first = root();
    std::vector<std::string> ran;
    inApp([&] {
        auto alert = std::make_shared<ui::AlertController>("Warning", "Flashing light", ui::AlertControllerStyle::alert);
        alert->addAction({"Don't Show Again", ui::AlertActionStyle::defaultStyle, [&](const ui::AlertAction&) {
                              ran.push_back(first->presentedViewController() ? "still shown" : "Don't Show Again");
                          }});
        alert->addAction({"OK", ui::AlertActionStyle::cancel, [&](const ui::AlertAction&) { ran.push_back("OK"); }});
        calls().clear();
        first->present(alert, true);
        EXPECT_EQ(ui::system::frontViewController(), alert);
        EXPECT_FALSE(alert->answer("Cancel"));
        EXPECT_TRUE(alert->answer("Don't Show Again"));
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"Don't Show Again"}));
    EXPECT_EQ(device->trace().linesOfKind("alert"),
              (std::vector<std::string>{"Warning | Flashing light | Don't Show Again, OK"}));
    EXPECT_TRUE(calls().empty()) << "an alert covers nothing: " << calls().front();
}

TEST_F(UiTest, APopoverShowsOverItsSourceAndATapOutsideDismissesIt) {
    launch();
    auto first = root();
    auto panel = std::make_shared<SecondScreen>();
    calls().clear();
    inApp([&] {
        panel->setModalPresentationStyle(ui::ModalPresentationStyle::popover);
        panel->setPreferredContentSize({360, 180});
        auto* popover = panel->popoverPresentationController();
        ASSERT_TRUE(popover);
        popover->sourceView = first->view();
        popover->sourceRect = {330, 60, 44, 44};
        popover->permittedArrowDirections = ui::arrowUp;
        popover->backgroundColor = ui::Color::whiteLevel(0, 0.8);
        first->present(panel, true);
        EXPECT_EQ(panel->view()->frame().size, (ui::Size{360, 180}));
    });
    device->runFor(foundation::seconds(0.3));
    device->runUntilIdle();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Second viewDidLoad", "Second viewWillAppear", "Second viewDidAppear"}));
    EXPECT_TRUE(first->isAppeared());

    calls().clear();
    inApp([&] { EXPECT_TRUE(ui::system::tapOutsidePopover()); });
    device->runFor(foundation::seconds(0.3));
    device->runUntilIdle();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Second viewWillDisappear", "Second viewDidDisappear"}));
    EXPECT_FALSE(first->presentedViewController());
    EXPECT_EQ(panel->view()->superview(), nullptr);
    inApp([&] { EXPECT_FALSE(ui::system::tapOutsidePopover()); });
}

// The dismissal takes away the popover's own container, not a view the app has put elsewhere while the
// popover was closing.
TEST_F(UiTest, AViewMovedElsewhereDuringTheDismissalStaysThere) {
    launch();
    auto first = root();
    auto panel = std::make_shared<SecondScreen>();
    inApp([&] {
        panel->setModalPresentationStyle(ui::ModalPresentationStyle::popover);
        first->present(panel, false);
        panel->dismiss(true);
        first->view()->addSubview(panel->view());
    });
    device->runFor(foundation::seconds(0.5));
    EXPECT_FALSE(first->presentedViewController());
    EXPECT_EQ(panel->view()->superview(), first->view().get());
}

}  // namespace

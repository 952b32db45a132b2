// The launch order, present / dismiss / segue and the appearance calls they cause, in order.
#include "UiTestSupport.h"

#include "ui/AlertController.h"
#include "ui/Application.h"
#include "ui/Storyboard.h"
#include "ui/Window.h"

#include "foundation/Time.h"

namespace {

using namespace uitest;
using Calls = std::vector<std::string>;

// The initial scene loads and appears inside launching, before the URL is routed; becoming active
// comes last.
TEST_F(UiTest, LaunchLoadsTheInitialSceneAfterTheLaunchHandlerThenRoutesThenBecomesActive) {
    launch({.url = "torchlet://simple"});
    EXPECT_EQ(calls(),
              (Calls{"delegate didFinishLaunchingWithOptions", "First viewDidLoad", "First viewWillAppear", "First viewDidAppear",
                     "delegate openURL torchlet://simple", "delegate applicationDidBecomeActive"}));
}

TEST_F(UiTest, LaunchRoutesQuickActionsAndUserActivities) {
    launch({.shortcut = "com.example.quick"});
    // Index 4 follows didFinishLaunching and the three appearance calls of First, which fill
    // indexes 0 to 3.
    EXPECT_EQ(calls()[4], "delegate performActionForShortcutItem com.example.quick");
    // Quitting makes the next launch start afresh, and clearing the log makes index 4 hold again.
    device->quit("Torchlet");
    calls().clear();
    launch({.activity = "com.example.activity"});
    EXPECT_EQ(calls()[4], "delegate continueUserActivity com.example.activity");
}

TEST_F(UiTest, AViewLoadsOnFirstUseOnlyAndFromItsScene) {
    launch();
    inApp([&] {
        auto second = root()->storyboard()->instantiateViewController("Second");
        EXPECT_FALSE(second->isViewLoaded());
        calls().clear();
        auto& view = second->view();
        // The frame comes from the scene's root view, "0 0 390 844" in the test storyboard.
        EXPECT_EQ(view->frame(), (ui::Rect{0, 0, 390, 844}));
        // A second call returns the same view, and viewDidLoad is logged only once.
        EXPECT_EQ(second->view(), view);
        EXPECT_EQ(calls(), (Calls{"Second viewDidLoad"}));
    });
}

TEST_F(UiTest, AnimatedSegueAndDismissCallAppearanceInOrder) {
    launch();
    calls().clear();
    auto first = root();
    // An animated segue makes its will-calls at once and leaves its did-calls for the end of the
    // animation.
    inApp([&] { first->performSegue("next", nullptr); });
    EXPECT_EQ(calls(), (Calls{"Second viewDidLoad", "First viewWillDisappear", "Second viewWillAppear"}));
    ASSERT_TRUE(first->presentedViewController());
    EXPECT_EQ(typeid(*first->presentedViewController()), typeid(SecondScreen));

    calls().clear();
    // The transition lasts 0.3 s, so at 0.299 s nothing has finished yet.
    device->runFor(foundation::seconds(0.299));
    EXPECT_TRUE(calls().empty());
    device->runFor(foundation::seconds(0.001));
    device->runUntilIdle();  // due at 0.3 s exactly
    EXPECT_EQ(calls(), (Calls{"First viewDidDisappear", "Second viewDidAppear"}));

    calls().clear();
    bool completed = false;
    // An unanimated dismissal makes all four appearance calls and runs the completion before inApp
    // returns.
    inApp([&] { first->presentedViewController()->dismiss(false, [&] { completed = true; }); });
    EXPECT_EQ(calls(),
              (Calls{"Second viewWillDisappear", "First viewWillAppear", "Second viewDidDisappear", "First viewDidAppear"}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(first->presentedViewController());
}

// Whoever must not act in the middle of a transition hears of its end: after the appearance calls and the
// presenter's completion, with a dismissed controller already gone.
TEST_F(UiTest, AnAnimatedTransitionHandsOutItsCoordinatorUntilItHasEnded) {
    launch();
    auto first = root();
    std::weak_ptr<ui::ViewController> second;
    inApp([&] {
        first->performSegue("next", nullptr);
        second = first->presentedViewController();
        // The presenter and the presented controller hand out the same coordinator while the
        // transition is under way.
        auto coordinator = first->transitionCoordinator();
        ASSERT_TRUE(coordinator);
        EXPECT_EQ(second.lock()->transitionCoordinator(), coordinator);
        EXPECT_EQ(coordinator->presentationStyle(), ui::ModalPresentationStyle::fullScreen);
        // Inside the handler, first's coordinator is already cleared, so the transition counts as
        // over.
        coordinator->notifyWhenEnded([&] {
            calls().push_back("ended");
            EXPECT_FALSE(first->transitionCoordinator());
        });
    });
    calls().clear();
    device->runFor(foundation::seconds(0.3));
    device->runUntilIdle();
    EXPECT_EQ(calls(), (Calls{"First viewDidDisappear", "Second viewDidAppear", "ended"}));

    calls().clear();
    inApp([&] {
        // The coordinator is taken from the presenter after dismiss has started the animated
        // transition.
        first->dismiss(true, [&] { calls().push_back("completion"); });
        first->transitionCoordinator()->notifyWhenEnded([&] {
            calls().push_back("ended");
            EXPECT_TRUE(second.expired()) << "the dismissed controller is gone by then";
        });
    });
    device->runFor(foundation::seconds(0.3));
    device->runUntilIdle();
    EXPECT_EQ(calls(), (Calls{"Second viewWillDisappear", "First viewWillAppear", "Second viewDidDisappear",
                              "First viewDidAppear", "completion", "ended"}));

    inApp([&] {
        // An unanimated presentation, to show that no coordinator exists without animation.
        first->present(std::make_shared<ui::ViewController>(), false);
        EXPECT_FALSE(first->presentedViewController()->transitionCoordinator()) << "nothing is under way without animation";
    });
}

TEST_F(UiTest, EachSegueMakesANewControllerAndAnUnknownOneThrows) {
    launch();
    auto first = root();
    inApp([&] {
        first->performSegue("next", nullptr);
        auto second = first->presentedViewController();
        // Dismissing without animation lets the next segue present at once.
        first->dismiss(false);
        first->performSegue("next", nullptr);
        EXPECT_NE(first->presentedViewController(), second);
        // An unknown segue id throws std::invalid_argument.
        EXPECT_THROW(first->performSegue("nowhere", nullptr), std::invalid_argument);
        // A controller made by identifier keeps the storyboard it came from.
        EXPECT_EQ(first->storyboard()->instantiateViewController("Second")->storyboard(), first->storyboard());
    });
}

TEST_F(UiTest, ChildControllersHearTheirParentsAppearance) {
    launch();
    auto first = root();
    auto child = std::make_shared<SecondScreen>();
    inApp([&] {
        // The child's view is loaded and added to the parent's view before the child is attached
        // with addChild.
        child->loadViewIfNeeded();
        first->view()->addSubview(child->view());
        first->addChild(child);
    });
    calls().clear();
    inApp([&] { first->present(std::make_shared<ui::ViewController>(), false); });
    // At each stage the parent is called before its child: both will-calls come first, then both
    // did-calls.
    EXPECT_EQ(calls(), (Calls{"First viewWillDisappear", "Second viewWillDisappear", "First viewDidDisappear",
                              "Second viewDidDisappear"}));
}

TEST_F(UiTest, APresentationAskedForBeforeTheScreenIsShownWaitsUntilItHasAppeared) {
    launch();
    inApp([&] {
        auto& window = *ui::Application::shared().keyWindow();
        auto next = std::make_shared<FirstScreen>();
        next->loadViewIfNeeded();
        auto alert = std::make_shared<ui::AlertController>("Careful", "Bright light", ui::AlertControllerStyle::alert);
        alert->addAction({"OK", ui::AlertActionStyle::cancel, nullptr});
        // next is not yet in the window, so the presentation waits; it takes place when next
        // becomes root.
        next->present(alert, true);
        EXPECT_FALSE(next->presentedViewController());
        window.setRootViewController(next);
        EXPECT_EQ(next->presentedViewController(), alert);
    });
    // The alert's trace line lists the title, the message and the action titles, separated by " |
    // ".
    EXPECT_EQ(device->trace().linesOfKind("alert"), (std::vector<std::string>{"Careful | Bright light | OK"}));
}

TEST_F(UiTest, WidthClassChangeReachesTheScreensOnShow) {
    launch();
    calls().clear();
    // The trait change is delivered only when the device runs, so runUntilIdle is needed before
    // checking the log.
    device->setWidthClass(ui::SizeClass::regular);
    device->runUntilIdle();
    EXPECT_EQ(calls(), (Calls{"First traitCollectionDidChange"}));
    inApp([&] { EXPECT_EQ(root()->traitCollection().horizontalSizeClass, ui::SizeClass::regular); });
}

}  // namespace

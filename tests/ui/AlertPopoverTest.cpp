// Alerts: traced when presented, answered by button title. Popovers: cover nothing, close on a tap outside.
#include "UiTestSupport.h"

#include "ui/AlertController.h"
#include "ui/PopoverPresentationController.h"
#include "ui/SystemEvents.h"
#include "ui/TapGestureRecognizer.h"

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
                              // The handler runs after the dismissal, so first presents nothing by
                              // then and the handler records the button title rather than "still
                              // shown".
                              ran.push_back(first->presentedViewController() ? "still shown" : "Don't Show Again");
                          }});
        alert->addAction({"OK", ui::AlertActionStyle::cancel, [&](const ui::AlertAction&) { ran.push_back("OK"); }});
        // Cleared just before presenting, so the last check sees only calls caused by presenting
        // and answering the alert.
        calls().clear();
        first->present(alert, true);
        EXPECT_EQ(ui::system::frontViewController(), alert);
        // No action has the title "Cancel", so this answer fails and the alert stays up.
        EXPECT_FALSE(alert->answer("Cancel"));
        EXPECT_TRUE(alert->answer("Don't Show Again"));
    });
    EXPECT_EQ(ran, (std::vector<std::string>{"Don't Show Again"}));
    // The traced line joins the title, the message and the action titles in the order they were
    // added.
    EXPECT_EQ(device->trace().linesOfKind("alert"),
              (std::vector<std::string>{"Warning | Flashing light | Don't Show Again, OK"}));
    // An empty list means first got no disappear or appear calls from the alert.
    EXPECT_TRUE(calls().empty()) << "an alert covers nothing: " << calls().front();
}

// A popover sits beside its source, its arrow at the source's middle, in the first permitted direction
// that leaves it whole on the screen, slid clear of the screen's edges (10 points, below the status bar).
TEST(PopoverPlacement, BesideItsSourceInTheFirstDirectionThatFits) {
    struct Case {
        const char* name;
        ui::Rect source;
        unsigned arrows;
        ui::Rect expected;
    };
    // The screen is 820 by 1180 points. Each case asks for a 360 by 180 popover, with 47 passed as
    // the status bar height.
    const ui::Rect screen{0, 0, 820, 1180};
    const Case cases[] = {
        {"below the source", {330, 62, 44, 44}, ui::arrowUp, {172, 119, 360, 180}},
        {"slid off the right edge", {760, 62, 44, 44}, ui::arrowUp, {450, 119, 360, 180}},
        {"slid off the left edge", {0, 62, 44, 44}, ui::arrowAny, {10, 119, 360, 180}},
        {"above when below does not fit", {330, 1100, 44, 44}, ui::arrowAny, {172, 907, 360, 180}},
        {"beside when only sideways is allowed", {330, 600, 44, 44}, ui::arrowLeft | ui::arrowRight, {387, 532, 360, 180}},
        {"below all the same when nothing fits", {330, 1100, 44, 44}, ui::arrowUp, {172, 1157, 360, 180}},
        {"an empty rectangle stands for the whole source", {}, ui::arrowAny, {172, 693, 360, 180}},
    };
    // Take the first case. The source's middle x is 330+22=352, so x is 352−180=172, and the frame
    // starts at 119, 13 below the source's bottom at 106. At x 760 the middle is 782, so x would
    // be 602 and the frame would end at 962, past 810, so it slides to 810−360=450. At x 0 it
    // would start at −158, so it slides to 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The source view sits at (0, 0) in the window, or for the last case is a small view of its own.
        auto source = std::make_shared<ui::View>(c.source.size == ui::Size{} ? ui::Rect{330, 500, 44, 180} : screen);
        ui::View window(screen);
        window.addSubview(source);
        ui::PopoverPresentationController popover;
        popover.sourceView = source;
        // An empty rectangle stands for the whole source view, here {330,500,44,180}. Its bottom
        // at 680 plus 13 gives the expected 693.
        popover.sourceRect = c.source.size == ui::Size{} ? ui::Rect{} : c.source;
        // Above: 1100−13−180=907. Sideways: the right edge 374 plus 13 gives 387, and centring on
        // y 622 gives 532. With only arrowUp and no room below, the frame still goes below, at
        // 1144+13=1157, off the screen.
        popover.permittedArrowDirections = c.arrows;
        EXPECT_EQ(popover.frameFor({360, 180}, screen, 47), c.expected);
    }
    ui::PopoverPresentationController sourceless;
    // Without a source view the frame is placed at the origin.
    EXPECT_EQ(sourceless.frameFor({360, 180}, screen, 47), (ui::Rect{0, 0, 360, 180}));
}

TEST_F(UiTest, APopoverAppearsBesideItsSourceOverABackdropThatDismissesIt) {
    launch();
    auto first = root();
    auto panel = std::make_shared<SecondScreen>();
    calls().clear();
    inApp([&] {
        panel->setModalPresentationStyle(ui::ModalPresentationStyle::popover);
        panel->setPreferredContentSize({360, 180});
        auto* popover = panel->popoverPresentationController();
        // The test expects that setting the popover style gives the panel a popover controller to
        // configure.
        ASSERT_TRUE(popover);
        popover->sourceView = first->view();
        popover->sourceRect = {20, 100, 200, 40};
        popover->permittedArrowDirections = ui::arrowUp;
        popover->backgroundColor = ui::Color::whiteLevel(0, 0.8);
        first->present(panel, true);
        // The source's middle x is 120, which would put the frame at −60, so it slides to 10. The
        // source's bottom at 140 plus 13 gives 153.
        EXPECT_EQ(panel->view()->frame(), (ui::Rect{10, 153, 360, 180}));
    });
    // Running past the presentation animation and then to idle lets the appear callbacks arrive.
    device->runFor(foundation::seconds(0.3));
    device->runUntilIdle();
    // Only the panel's callbacks appear. First gets no disappear calls and stays appeared, because
    // a popover covers nothing.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Second viewDidLoad", "Second viewWillAppear", "Second viewDidAppear"}));
    EXPECT_TRUE(first->isAppeared());

    // Outside the popover a finger lands on the backdrop, whatever lies under it.
    ui::View* window = first->view()->superview();
    // A point below the popover. The view hit there is not inside first's view, so it is the
    // backdrop laid over it.
    ui::View* outside = window->hitTest({350, 800});
    ASSERT_TRUE(outside);
    EXPECT_FALSE(outside->isDescendantOf(*first->view()));
    EXPECT_EQ(window->hitTest({100, 200}), panel->view().get());
    calls().clear();
    ASSERT_EQ(outside->gestureRecognizers().size(), 1u);
    // The backdrop's single recognizer is tapped once, inside the app like the other UI calls.
    inApp([&] { std::static_pointer_cast<ui::TapGestureRecognizer>(outside->gestureRecognizers().front())->tap(1); });
    device->runFor(foundation::seconds(0.3));
    device->runUntilIdle();
    EXPECT_EQ(calls(), (std::vector<std::string>{"Second viewWillDisappear", "Second viewDidDisappear"}));
    EXPECT_FALSE(first->presentedViewController());
    EXPECT_EQ(panel->view()->superview(), nullptr);
    // Once dismissed, the backdrop is gone and the same point reaches first's view again.
    EXPECT_TRUE(window->hitTest({350, 800})->isDescendantOf(*first->view()));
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
        // The dismissal is animated right after an unanimated present. The panel's view is then
        // moved into first's view while that dismissal is still running.
        panel->dismiss(true);
        first->view()->addSubview(panel->view());
    });
    // Half a second is enough for the dismissal to finish.
    device->runFor(foundation::seconds(0.5));
    EXPECT_FALSE(first->presentedViewController());
    // The dismissal removed only its own container, so the moved view keeps first's view as its
    // superview.
    EXPECT_EQ(panel->view()->superview(), first->view().get());
}

}  // namespace

// The simulator's UI commands on a small registered test screen.
#include "UiTestSupport.h"

#include "Simulator.h"
#include "ui/AlertController.h"

#include "foundation/Process.h"
#include "foundation/Timer.h"

#include <sstream>

namespace {

using namespace uitest;
using Lines = std::vector<std::string>;

class SimulatorUiTest : public UiTest {
protected:
    SimulatorUiTest() : sim(*device, errors) { torchlet::addAllCommands(sim); }

    std::ostringstream errors;
    torchlet::Simulator sim;
};

TEST_F(SimulatorUiTest, ControlsByOutletNameAndShow) {
    sim.play("launch");
    calls().clear();
    for (const char* line : {"tap button", "press button", "release button", "slide slider 7", "slide slider 1e300",
                             "switch toggle on", "switch toggle on", "tap covered", "doubletap", "drag 120 300"})
        sim.play(line);
    EXPECT_EQ(calls(), (Lines{"First pressButton", "First pushButton Go", "First pressButton", "First pushButton Go",
                              "First slide 7", "First slide 10", "First toggled on", "First doubleTap", "First dragged 0",
                              "First dragged 120", "First dragged 120"}));
    EXPECT_EQ(device->trace().linesOfKind("miss"), (Lines{"covered"}));
    sim.play("show");
    EXPECT_EQ(device->trace().linesOfKind("show"),
              (Lines{"FirstScreen button=normal covered=normal slider=10.000 toggle=on label=\"hello\" pan=enabled"}));
}

TEST_F(SimulatorUiTest, OpenShortcutActivityAndLifecycleReachTheDelegate) {
    sim.play("launch");
    calls().clear();
    for (const char* line : {"open torchlet://sos", "shortcut quick", "activity act", "background", "foreground"}) sim.play(line);
    EXPECT_EQ(calls(), (Lines{"delegate openURL torchlet://sos", "delegate performActionForShortcutItem quick",
                              "delegate continueUserActivity act", "delegate applicationWillResignActive",
                              "delegate applicationDidEnterBackground", "delegate applicationWillEnterForeground",
                              "delegate applicationDidBecomeActive"}));
}

TEST_F(SimulatorUiTest, BadLinesAreScenarioErrors) {
    EXPECT_THROW(sim.play("tap button"), torchlet::ScenarioError);  // not launched
    sim.play("launch");
    for (const char* line : {"tap nothing", "tap label", "tap", "slide slider lots", "switch toggle maybe", "answer OK",
                             "menu.tap button", "tap menu.button", "open not-a-link"})
        EXPECT_THROW(sim.play(line), torchlet::ScenarioError) << line;

    std::istringstream scenario("launch\n# comment\ntap nosuch\ntap button\n");
    EXPECT_EQ(sim.run(scenario, "x.scenario"), 2);
    // The names there are: its outlets and what its interface file names.
    EXPECT_EQ(errors.str(),
              "torchlet: x.scenario:3: FirstScreen has no outlet or element 'nosuch'; it has: button, cover, covered, "
              "doubleTapRecognizer, label, pan, root, slider, toggle\n");
}

// A popover lets no touch through: a finger outside it closes it and reaches nothing under it, whether it
// aims at a control of the screen under it (traced as missed), taps or double-taps the screen; a control
// the popover covers is missed and the popover stays.
TEST_F(SimulatorUiTest, ATapOutsideAPopoverClosesItAndReachesNothingUnderIt) {
    sim.play("launch");
    for (const char* line : {"tap button", "doubletap", "touch", "tap toggle"}) {
        SCOPED_TRACE(line);
        auto panel = std::make_shared<SecondScreen>();
        inApp([&] {
            panel->setModalPresentationStyle(ui::ModalPresentationStyle::popover);
            panel->setPreferredContentSize({360, 180});
            panel->popoverPresentationController()->sourceView = root()->view();
            panel->popoverPresentationController()->sourceRect = {20, 100, 200, 40};  // the slider; the toggle lies below it
            root()->present(panel, false);
        });
        calls().clear();
        sim.play(line);
        sim.play("wait 0.3");
        const bool covered = std::string(line) == "tap toggle";
        EXPECT_EQ(calls(), covered ? Lines{} : (Lines{"Second viewWillDisappear", "Second viewDidDisappear"}));
        EXPECT_EQ(root()->presentedViewController() != nullptr, covered);
        if (covered) inApp([&] { panel->dismiss(false); });
    }
    EXPECT_EQ(device->trace().linesOfKind("miss"), (Lines{"button", "toggle"}));
    calls().clear();
    sim.play("touch");  // no popover: a single tap, which the double-tap recogniser ignores
    EXPECT_TRUE(calls().empty());
}

// After `wait` the simulator runs what falls due at the new instant before the next command. A timer whose
// interval is a single-precision 0.1 s (0.100000001490116 s, as the app stores its speeds) is due a few
// nanoseconds after 0.5 s, so it comes after a command at 0.5 s, though the trace prints both at 0.500.
TEST_F(SimulatorUiTest, WhatFallsDueAtTheEndOfAWaitRunsBeforeTheNextCommand) {
    sim.play("launch");
    std::vector<std::shared_ptr<foundation::Timer>> timers;
    inApp([&] {
        auto& process = foundation::Process::current();
        auto tick = [&process](const char* which) {
            return [&process, which](foundation::Timer&) {
                if (process.runLoop().now() > foundation::seconds(0.45)) process.trace().emit("tick", which);
            };
        };
        timers.push_back(foundation::Timer::scheduled(foundation::seconds(0.5), false, tick("exact")));
        timers.push_back(foundation::Timer::scheduled(foundation::seconds(double{0.1f}), true, tick("float")));
    });
    device->trace().clear();
    sim.play("wait 0.5");
    sim.play("show");
    sim.play("wait 0.001");
    EXPECT_EQ(device->trace().lines(),
              (Lines{"0.500 tick exact",
                     "0.500 show FirstScreen button=normal covered=normal slider=5.000 toggle=off label=\"hello\" pan=enabled",
                     "0.500 tick float"}));
    for (auto& t : timers) t->invalidate();
}

TEST_F(SimulatorUiTest, AnswerPressesTheAlertButtonOfThatTitle) {
    sim.play("launch");
    std::vector<std::string> ran;
    inApp([&] {
        auto alert = std::make_shared<ui::AlertController>("Warning", "Flashing", ui::AlertControllerStyle::alert);
        alert->addAction({"Don't Show Again", ui::AlertActionStyle::defaultStyle, [&](const auto&) { ran.push_back("dont"); }});
        alert->addAction({"OK", ui::AlertActionStyle::cancel, [&](const auto&) { ran.push_back("ok"); }});
        root()->present(alert, true);
    });
    EXPECT_THROW(sim.play("answer Maybe"), torchlet::ScenarioError);
    EXPECT_THROW(sim.play("tap button"), torchlet::ScenarioError);  // the alert is in front
    sim.play("answer Don't Show Again");
    EXPECT_EQ(ran, (Lines{"dont"}));
}

}  // namespace

#pragma once
// Both light screens arranged as a test needs them, and a log of the routing notifications posted.
#include "AppHarness.h"
#include "LEDScreenState.h"
#include "LEDViewController.h"
#include "LightScreens.h"
#include "ModeRoutes.h"
#include "ScreenViewController.h"

#include "foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arranged {

using Strings = std::vector<std::string>;

// The light screens as they stand: the root and the light screen presented over it (if any).
enum class Arrangement { ledRoot, screenOverLED, screenRoot, ledOverScreen };

inline const char* name(Arrangement a) {
    switch (a) {
        case Arrangement::ledRoot: return "LED root";
        case Arrangement::screenOverLED: return "screen light over LED";
        case Arrangement::screenRoot: return "screen light root";
        case Arrangement::ledOverScreen: return "LED over screen light";
    }
    return "";
}

using lightscreens::isExactly;

inline bool isLightScreen(const std::shared_ptr<ui::ViewController>& vc) {
    return isExactly<LEDViewController>(vc) || isExactly<ScreenViewController>(vc);
}

// Every routing notification posted, with whether it came with a sender.
struct PostLog {
    std::shared_ptr<Strings> posts = std::make_shared<Strings>();
    PostLog() {
        for (const auto& route : routes::modes()) {
            foundation::NotificationCenter::defaultCenter().addObserver(
                posts, std::string(route.notification), nullptr, [p = posts.get()](const foundation::Notification& n) {
                    p->push_back(n.name + (n.sender ? " with sender" : ""));
                });
        }
    }
};

// A phone whose app runs with the light screens arranged, seizure warnings already seen.
struct ArrangedApp {
    AppHarness h;
    std::shared_ptr<ui::ViewController> rootBefore, presentedBefore;

    void arrange(Arrangement a, const char* device = "os=17.4") {
        const bool screenRoot = a == Arrangement::screenRoot || a == Arrangement::ledOverScreen;
        h.play(std::string("device camera=torch camera-access=authorized ") + device);
        h.play("settings showSeizureWarning-LED=false showSeizureWarning-Screen=false start_with_lights_on=true");
        h.play(screenRoot ? "settings startup_mode=simple" : "settings startup_mode=simple-led");
        h.play("launch");
        if (a == Arrangement::screenOverLED) h.play("open torchlet://simple");
        if (a == Arrangement::ledOverScreen) h.play("open torchlet://simple-led");
        h.play("wait 1");
        rootBefore = h.root();
        presentedBefore = h.presented();
        h.clearTrace();
    }
    std::shared_ptr<ui::ViewController> front() { return isLightScreen(h.presented()) ? h.presented() : h.root(); }
    // The mode of the light screen in front.
    LightMode frontMode() {
        if (auto screen = std::dynamic_pointer_cast<ScreenViewController>(front())) return screen->activeLightMode;
        return LEDScreenState::current().ledMode;
    }
    // The light screen of the route is in front, in the route's mode.
    bool runsInFront(const ModeRoute& route) {
        const bool screenInFront = isExactly<ScreenViewController>(front());
        if (!screenInFront && !isExactly<LEDViewController>(front())) return false;
        return screenInFront == (route.screen == LightScreen::screenLight) && frontMode() == route.mode;
    }
};

// Runs `test` on a freshly arranged app for every arrangement of the light screens and every mode route.
template <class Test>
void forEveryArrangementAndRoute(Test test) {
    for (Arrangement a :
         {Arrangement::ledRoot, Arrangement::screenOverLED, Arrangement::screenRoot, Arrangement::ledOverScreen}) {
        for (const auto& route : routes::modes()) {
            SCOPED_TRACE(std::string(name(a)) + ", " + std::string(route.link));
            ArrangedApp t;
            t.arrange(a);
            test(t, route);
        }
    }
}

}  // namespace arranged

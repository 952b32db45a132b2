// tap, press, release, slide, switch, doubletap, touch, drag, answer, show, open, shortcut, activity
#include "Simulator.h"

#include "ui/AlertController.h"
#include "ui/Control.h"
#include "ui/GestureRecognizer.h"
#include "ui/LayoutConstraint.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/Registry.h"
#include "ui/Slider.h"
#include "ui/Switch.h"
#include "ui/SystemEvents.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <algorithm>
#include <cstdio>

namespace torchlet {

namespace {

std::shared_ptr<ui::ViewController> front() {
    auto vc = ui::system::frontViewController();
    if (!vc) throw ScenarioError("no screen is shown");
    return vc;
}

std::string className(ui::ViewController& vc) {
    if (const auto* cls = ui::Registry::shared().classOf(vc)) return cls->name;
    return dynamic_cast<ui::AlertController*>(&vc) ? "Alert" : "ViewController";
}

// NAME is an outlet of the front controller or, for controls no code refers to, the id its interface file
// gives it; PREFIX.NAME reaches a child the controller names ("menu", "settings").
std::shared_ptr<ui::Object> resolve(const std::string& name) {
    auto owner = front();
    if (dynamic_cast<ui::AlertController*>(owner.get()))
        throw ScenarioError("an alert is in front (\"" + static_cast<ui::AlertController&>(*owner).title() + "\"): answer it first");
    std::string outlet = name;
    if (auto dot = name.find('.'); dot != std::string::npos) {
        auto child = owner->namedChild(name.substr(0, dot));
        if (!child) throw ScenarioError(className(*owner) + " has nothing called '" + name.substr(0, dot) + "'");
        owner = child;
        outlet = name.substr(dot + 1);
    }
    const ui::ClassInfo* cls = ui::Registry::shared().classOf(*owner);
    const ui::OutletInfo* info = cls ? cls->outlet(outlet) : nullptr;
    if (!info) {
        if (auto object = owner->interfaceObject(outlet)) return object;
        throw ScenarioError(className(*owner) + " has no outlet or element '" + outlet + "'");
    }
    auto object = info->get(*owner);
    if (!object) throw ScenarioError("outlet '" + name + "' of " + className(*owner) + " is not connected");
    return object;
}

template <class T>
std::shared_ptr<T> resolveAs(const std::string& name, const char* what) {
    auto t = std::dynamic_pointer_cast<T>(resolve(name));
    if (!t) throw ScenarioError("'" + name + "' is no " + what);
    return t;
}

// The control a person can touch now; null (traced "miss NAME") when hidden or covered.
template <class T>
std::shared_ptr<T> touchable(Simulator& sim, const std::string& name, const char* what) {
    auto control = resolveAs<T>(name, what);
    if (!isReachable(*control)) {
        sim.device().trace().emit("miss", name);
        return nullptr;
    }
    return control->isEnabled() ? control : nullptr;
}

void tap(ui::Control& c) {
    if (auto* sw = dynamic_cast<ui::Switch*>(&c)) {
        sw->setOn(!sw->isOn(), true);
        c.sendActions(ui::valueChanged);
        return;
    }
    c.setHighlighted(true);
    c.sendActions(ui::touchDown);
    c.setHighlighted(false);
    c.sendActions(ui::touchUpInside);
}

// What a finger in the middle of the screen lands on, and the recognisers of that view and above it.
ui::View* screenCentreHit() {
    auto vc = front();
    ui::Window* window = vc->view()->window();
    if (!window) return nullptr;
    return window->hitTest({window->bounds().midX(), window->bounds().midY()});
}

template <class G>
std::vector<std::shared_ptr<G>> recognisersAbove(ui::View* hit) {
    std::vector<std::shared_ptr<G>> out;
    for (ui::View* v = hit; v; v = v->superview())
        for (const auto& g : v->gestureRecognizers())
            if (auto typed = std::dynamic_pointer_cast<G>(g)) out.push_back(typed);
    return out;
}

ui::Control* enclosingControl(ui::View* v) {
    for (; v; v = v->superview())
        if (auto* c = dynamic_cast<ui::Control*>(v)) return c;
    return nullptr;
}

void tapScreen(int taps) {
    ui::View* hit = screenCentreHit();
    if (auto* control = enclosingControl(hit)) {
        if (control->isEnabled())
            for (int i = 0; i < taps; ++i) tap(*control);
        return;
    }
    for (auto& g : recognisersAbove<ui::TapGestureRecognizer>(hit)) g->tap(taps);
}

std::string stateOf(const std::shared_ptr<ui::Object>& object) {
    if (auto* v = dynamic_cast<ui::View*>(object.get())) return v->describeState();
    if (auto* c = dynamic_cast<ui::LayoutConstraint*>(object.get())) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", c->constant());
        return buf;
    }
    if (auto* g = dynamic_cast<ui::GestureRecognizer*>(object.get())) return g->isEnabled() ? "enabled" : "disabled";
    return "";
}

// A screen that describes itself says what matters there; any other shows its outlets' states.
void show(Simulator& sim) {
    auto vc = front();
    std::string text = className(*vc);
    std::vector<std::string> words;
    vc->describeState(words);
    if (words.empty()) {
        if (const auto* cls = ui::Registry::shared().classOf(*vc)) {
            for (const auto& outlet : cls->outlets) {
                auto object = outlet.get(*vc);
                std::string state = object ? stateOf(object) : "";
                if (!state.empty()) words.push_back(outlet.name + "=" + state);
            }
        }
    }
    for (const auto& w : words) text += " " + w;
    sim.device().trace().emit("show", text);
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Runs `fn` with the app's process current.
template <class F>
void inApp(Simulator& sim, F&& fn) {
    sim.device().in(sim.app(), fn);
}

}  // namespace

bool isReachable(ui::View& view) {
    ui::Window* window = view.window();
    if (!window) return false;
    const ui::Rect f = view.frameInRoot();
    ui::Point finger{f.midX(), f.midY()};
    if (!window->bounds().contains(finger)) {
        double left = f.minX(), right = f.maxX(), top = f.minY(), bottom = f.maxY();
        for (const ui::View* v = view.superview(); v; v = v->superview()) {
            const ui::Rect clip = v->superview() ? v->frameInRoot() : v->bounds();
            left = std::max(left, clip.minX());
            right = std::min(right, clip.maxX());
            top = std::max(top, clip.minY());
            bottom = std::min(bottom, clip.maxY());
        }
        if (left >= right || top >= bottom) return false;
        finger = {(left + right) / 2, (top + bottom) / 2};
    }
    ui::View* hit = window->hitTest(finger);
    return hit && hit->isDescendantOf(view);
}

void addUiCommands(Simulator& sim) {
    sim.add("tap", "tap NAME | press NAME | release NAME | slide NAME VALUE | switch NAME on|off", [](Simulator& s, const Command& c) {
        c.expectWords(1, "tap NAME");
        inApp(s, [&] {
            if (auto control = touchable<ui::Control>(s, c.words[0], "control")) tap(*control);
        });
    });
    sim.add("press", "", [](Simulator& s, const Command& c) {
        c.expectWords(1, "press NAME");
        inApp(s, [&] {
            if (auto control = touchable<ui::Control>(s, c.words[0], "control")) {
                control->setHighlighted(true);
                control->sendActions(ui::touchDown);
            }
        });
    });
    sim.add("release", "", [](Simulator& s, const Command& c) {
        c.expectWords(1, "release NAME");
        inApp(s, [&] {
            auto control = resolveAs<ui::Control>(c.words[0], "control");
            control->setHighlighted(false);
            if (control->isEnabled()) control->sendActions(ui::touchUpInside);
        });
    });
    sim.add("slide", "", [](Simulator& s, const Command& c) {
        c.expectWords(2, "slide NAME VALUE");
        const double value = parseNumber(c.words[1], "slide");
        inApp(s, [&] {
            if (auto slider = touchable<ui::Slider>(s, c.words[0], "slider")) {
                slider->sendActions(ui::touchDown);
                // Clamped while still a double: a far-out number has no float to become.
                slider->setValue(static_cast<float>(std::clamp<double>(value, slider->minimumValue(), slider->maximumValue())));
                slider->sendActions(ui::valueChanged);
                slider->sendActions(ui::touchUpInside);
            }
        });
    });
    sim.add("switch", "", [](Simulator& s, const Command& c) {
        c.expectWords(2, "switch NAME on|off");
        const bool on = parseBool(c.words[1], "switch");
        inApp(s, [&] {
            auto sw = touchable<ui::Switch>(s, c.words[0], "switch");
            if (!sw || sw->isOn() == on) return;
            sw->setOn(on, true);
            sw->sendActions(ui::valueChanged);
        });
    });
    sim.add("doubletap", "doubletap | touch | drag DY VELOCITY   gestures on the screen", [](Simulator& s, const Command& c) {
        c.expectWords(0, "doubletap");
        inApp(s, [] { tapScreen(2); });
    });
    sim.add("touch", "", [](Simulator& s, const Command& c) {
        c.expectWords(0, "touch");
        inApp(s, [] {
            if (!ui::system::tapOutsidePopover()) tapScreen(1);
        });
    });
    sim.add("drag", "", [](Simulator& s, const Command& c) {
        c.expectWords(2, "drag DY VELOCITY");
        const double dy = parseNumber(c.words[0], "drag");
        const double velocity = parseNumber(c.words[1], "drag velocity");
        inApp(s, [&] {
            for (auto& pan : recognisersAbove<ui::PanGestureRecognizer>(screenCentreHit()))
                if (pan->drag({{0, dy}}, {0, velocity})) return;
        });
    });
    sim.add("answer", "answer TITLE             press that button of the alert in front", [](Simulator& s, const Command& c) {
        if (c.words.empty()) throw ScenarioError("usage: answer TITLE");
        const std::string title = joined(c.words);
        inApp(s, [&] {
            auto alert = std::dynamic_pointer_cast<ui::AlertController>(front());
            if (!alert) throw ScenarioError("no alert is shown");
            if (!alert->answer(title)) {
                std::string buttons;
                for (const auto& a : alert->actions()) buttons += (buttons.empty() ? "" : ", ") + a.title;
                throw ScenarioError("the alert has no button '" + title + "' (it has " + buttons + ")");
            }
        });
    });
    sim.add("show", "show                     print the front screen's state", [](Simulator& s, const Command& c) {
        c.expectWords(0, "show");
        inApp(s, [&] { show(s); });
    });
    sim.add("open", "open URL | shortcut TYPE | activity TYPE   the system hands these to the running app", [](Simulator& s, const Command& c) {
        c.expectWords(1, "open URL");
        s.app();
        if (!s.device().open(Simulator::kApp, c.words[0])) throw ScenarioError("'" + c.words[0] + "' is no URL");
    });
    sim.add("shortcut", "", [](Simulator& s, const Command& c) {
        c.expectWords(1, "shortcut TYPE");
        s.app();
        s.device().shortcut(Simulator::kApp, c.words[0]);
    });
    sim.add("activity", "", [](Simulator& s, const Command& c) {
        c.expectWords(1, "activity TYPE");
        s.app();
        s.device().activity(Simulator::kApp, c.words[0]);
    });
}

}  // namespace torchlet

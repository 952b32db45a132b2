// tap, press, release, cancel, slide, switch, doubletap, touch, drag, answer, show, open, shortcut, activity;
// the UI stand-in's profile keys
#include "Simulator.h"

#include "ui/Answerable.h"
#include "ui/Application.h"
#include "ui/Control.h"
#include "ui/GestureRecognizer.h"
#include "ui/LayoutConstraint.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/PopoverBackdrop.h"
#include "ui/Registry.h"
#include "ui/Slider.h"
#include "ui/Switch.h"
#include "ui/SystemEvents.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/UIProfile.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace torchlet {

namespace {

// The front view controller, whether or not the app is in front: show reads it directly, while
// touches go through touchedScreen.
std::shared_ptr<ui::ViewController> front() {
    auto vc = ui::system::frontViewController();
    if (!vc) throw ScenarioError("no screen is shown");
    return vc;
}

// The screen a finger can reach: the app's front one, unless another app or the home screen is in front.
std::shared_ptr<ui::ViewController> touchedScreen() {
    requireAppInFront();
    return front();
}

std::string className(ui::ViewController& vc) {
    // The registered class name first, then an alert or form's inspector name, else the generic
    // "ViewController".
    if (const auto* cls = ui::Registry::shared().classOf(vc)) return cls->name;
    if (const auto* answerable = dynamic_cast<const ui::Answerable*>(&vc)) return answerable->inspectorName();
    return "ViewController";
}

// What a scenario can name on `owner`, for an error that lists them: its outlets and the ids its interface
// file gives its objects, sorted, then PREFIX.NAME for each child it names.
std::string namesOn(ui::ViewController& owner) {
    // A set sorts and drops duplicates, so an id that is also an outlet name is listed once;
    // children keep the registry's order and follow the names.
    std::set<std::string> names;
    std::vector<std::string> children;
    if (const ui::ClassInfo* cls = ui::Registry::shared().classOf(owner)) {
        for (const auto& outlet : cls->outlets) names.insert(outlet.name);
        for (const auto& [child, get] : cls->children) children.push_back(child + ".NAME");
    }
    for (auto& id : owner.interfaceObjectIds()) names.insert(std::move(id));
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    for (const auto& child : children) out += (out.empty() ? "" : ", ") + child;
    // Example: outlets "button" and "light" and one child "menu" give "button, light, menu.NAME";
    // with nothing at all the list reads "none".
    return out.empty() ? "none" : out;
}

// What `owner` calls `name`: an outlet or, for controls no code refers to, the id its interface file gives
// it; PREFIX.NAME reaches a child the controller names ("menu", "settings"). Null, with the reason in
// `why`, when it has none.
std::shared_ptr<ui::Object> lookUp(std::shared_ptr<ui::ViewController> owner, const std::string& name, std::string& why) {
    std::string outlet = name;
    // Only the first dot splits: "menu.a.b" looks for "a.b" on the menu child, one level down.
    if (auto dot = name.find('.'); dot != std::string::npos) {
        const ui::ClassInfo* ownerClass = ui::Registry::shared().classOf(*owner);
        auto child =
            std::dynamic_pointer_cast<ui::ViewController>(ownerClass ? ownerClass->child(*owner, name.substr(0, dot)) : nullptr);
        if (!child) {
            why = className(*owner) + " has nothing called '" + name.substr(0, dot) + "'; it has: " + namesOn(*owner);
            return nullptr;
        }
        owner = child;
        outlet = name.substr(dot + 1);
    }
    const ui::ClassInfo* cls = ui::Registry::shared().classOf(*owner);
    const ui::OutletInfo* info = cls ? cls->outlet(outlet) : nullptr;
    if (!info) {
        // An outlet name wins over an interface id of the same name; the id is tried only when no
        // outlet matches.
        if (auto object = owner->interfaceObject(outlet)) return object;
        why = className(*owner) + " has no outlet or element '" + outlet + "'; it has: " + namesOn(*owner);
        return nullptr;
    }
    auto object = info->get(*owner);
    // An outlet that exists but holds nothing is reported as not connected, with the name as the
    // scenario gave it.
    if (!object) why = "outlet '" + name + "' of " + className(*owner) + " is not connected";
    return object;
}

// NAME as the front controller calls it. A popover leaves the screen under it in sight, so that screen's
// names count too (a finger on them lands outside the popover).
std::shared_ptr<ui::Object> resolve(const std::string& name) {
    auto owner = touchedScreen();
    // An alert or form in front blocks every name, even one on the screen under it.
    if (const auto* answerable = dynamic_cast<const ui::Answerable*>(owner.get()))
        throw ScenarioError("\"" + answerable->title() + "\" is in front: answer it first");
    std::string why;
    if (auto object = lookUp(owner, name, why)) return object;
    // The presenting screen is searched only for a popover, and only after the popover's own names
    // fail. When both fail, the popover's reason is the one reported.
    auto under =
        owner->modalPresentationStyle() == ui::ModalPresentationStyle::popover ? owner->presentingViewController() : nullptr;
    if (under) {
        std::string whyUnder;
        if (auto object = lookUp(under, name, whyUnder)) return object;
    }
    throw ScenarioError(why);
}

template <class T>
std::shared_ptr<T> resolveAs(const std::string& name, const char* what) {
    // A name that resolves to an object of another kind is an error naming the kind expected.
    auto t = std::dynamic_pointer_cast<T>(resolve(name));
    if (!t) throw ScenarioError("'" + name + "' is no " + what);
    return t;
}

// Declared ahead because touchable taps a popover backdrop through it.
void tapAt(ui::View* hit, int taps);

// The control a person can touch now; null (traced "miss NAME") when hidden or covered. A finger that
// misses it outside a popover lands on the popover's backdrop, which closes the popover.
template <class T>
std::shared_ptr<T> touchable(Simulator& sim, const std::string& name, const char* what) {
    // A disabled control is reachable but gives null with no trace line, so the command does
    // nothing.
    auto control = resolveAs<T>(name, what);
    if (!isReachable(*control)) {
        sim.device().trace().emit("miss", name);
        // With a popover showing, the missed touch lands on its backdrop and is tapped there,
        // closing the popover as a real finger would.
        if (ui::View* hit = landingOn(*control); dynamic_cast<ui::PopoverBackdrop*>(hit)) tapAt(hit, 1);
        return nullptr;
    }
    return control->isEnabled() ? control : nullptr;
}

void tap(ui::Control& c) {
    // A switch flips and reports valueChanged only. Any other control goes through a whole press
    // in order: highlighted, touchDown, unhighlighted, touchUpInside.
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
    // Null when the front screen's view is in no window. tapAt and recognisersAbove then find
    // nothing, so the gesture does nothing.
    auto vc = touchedScreen();
    ui::Window* window = vc->view()->window();
    if (!window) return nullptr;
    return window->hitTest({window->bounds().midX(), window->bounds().midY()});
}

template <class G>
std::vector<std::shared_ptr<G>> recognisersAbove(ui::View* hit) {
    std::vector<std::shared_ptr<G>> out;
    // From the hit view up through its superviews, so the innermost view's recognisers come first.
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

// Taps landing on `hit`: the control it belongs to, else the tap recognisers of it and above it.
void tapAt(ui::View* hit, int taps) {
    // A control anywhere up the chain takes the taps itself, and no recogniser sees them. A
    // disabled control takes them too and does nothing with them.
    if (auto* control = enclosingControl(hit)) {
        if (control->isEnabled())
            for (int i = 0; i < taps; ++i) tap(*control);
        return;
    }
    // Each tap recogniser found is given the whole count at once, 2 for doubletap.
    for (auto& g : recognisersAbove<ui::TapGestureRecognizer>(hit)) g->tap(taps);
}

void tapScreen(int taps) { tapAt(screenCentreHit(), taps); }

std::string stateOf(const std::shared_ptr<ui::Object>& object) {
    // Views describe themselves. A constraint shows its constant with %g, so 8 reads "8" rather
    // than "8.000000", and a recogniser shows enabled or disabled. Anything else gives an empty
    // state, which show leaves out.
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
    // front rather than touchedScreen: reading the screen needs no finger, so a backgrounded app
    // can still be shown.
    auto vc = front();
    std::string text = className(*vc);
    std::vector<std::string> words;
    const auto* cls = ui::Registry::shared().classOf(*vc);
    // A registered describe function takes precedence over an alert's or form's own description.
    if (cls && cls->describe) cls->describe(*vc, words);
    else if (const auto* answerable = dynamic_cast<const ui::Answerable*>(vc.get())) answerable->describeState(words);
    // Outlet states are the fallback only when neither description gave any words.
    if (words.empty()) {
        if (cls) {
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

std::string joined(const std::vector<std::string>& words, const std::string& between = " ") {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : between) + w;
    return out;
}

// Runs `fn` with the app's process current.
template <class F>
void inApp(Simulator& sim, F&& fn) {
    // sim.app() throws first when the app is not running, so fn never runs then.
    sim.device().in(sim.app(), fn);
}

// The finger leaves a control it held: lifted (`release`) or taken away by the system (`cancel`).
void endTouch(Simulator& sim, const Command& c, const char* usage, unsigned event) {
    c.expectWords(1, usage);
    inApp(sim, [&] {
        // No reach check here, unlike tap and press. A disabled control is still unhighlighted but
        // sends nothing.
        auto control = resolveAs<ui::Control>(c.words[0], "control");
        // A touch ends only where it began.
        if (!control->isHighlighted()) throw ScenarioError("'" + c.words[0] + "' is not pressed (press it first)");
        control->setHighlighted(false);
        if (control->isEnabled()) control->sendActions(event);
    });
}

void addProfileKeys(Simulator& sim) {
    using Idiom = ui::UserInterfaceIdiom;
    sim.addProfileKey("idiom", "idiom=phone|pad           (before the app runs: its screen is the device's)",
                      [](Simulator& s, const std::string& v) {
                          // Choosing the idiom the profile already has is allowed while the app
                          // runs; only a change is refused.
                          const Idiom idiom = parseChoice<Idiom>("idiom", v, {{"phone", Idiom::phone}, {"pad", Idiom::pad}});
                          auto& profile = s.device().profile().part<ui::UIProfile>();
                          if (idiom != profile.idiom && s.device().running(Simulator::kApp))
                              throw ScenarioError("idiom cannot change while the app runs (quit it first)");
                          profile.idiom = idiom;
                      });
    sim.addProfileKey("width", "width=compact|regular    the width class", [](Simulator& s, const std::string& v) {
        s.device().setWidthClass(
            parseChoice<ui::SizeClass>("width", v, {{"compact", ui::SizeClass::compact}, {"regular", ui::SizeClass::regular}}));
    });
    sim.addProfileKey("brightness", "brightness=0..1           the screen brightness", [](Simulator& s, const std::string& v) {
        // parseNumber has already refused NaN and infinities, so the bounds test sees a finite
        // number; 0 and 1 themselves are accepted.
        double b = parseNumber(v, "brightness");
        if (b < 0 || b > 1) throw ScenarioError("brightness takes 0 to 1");
        s.device().profile().part<ui::UIProfile>().screenBrightness = b;
    });
    sim.addProfileKey("alternate-icons", "alternate-icons=on|off", [](Simulator& s, const std::string& v) {
        s.device().profile().part<ui::UIProfile>().supportsAlternateIcons = parseBool(v, "alternate-icons");
    });
    sim.addProfileKey("icon-change", "icon-change=accept|refuse", [](Simulator& s, const std::string& v) {
        // "accept" maps to true and is negated, so refusesIconChange becomes false for accept and
        // true for refuse.
        s.device().profile().part<ui::UIProfile>().refusesIconChange =
            !parseChoice<bool>("icon-change", v, {{"accept", true}, {"refuse", false}});
    });
}

}  // namespace

void requireAppInFront() {
    // Only the background state is refused; any other application state lets the touch go on.
    if (ui::Application::shared().applicationState() == ui::ApplicationState::background)
        throw ScenarioError("the app is in the background: nothing of it can be touched (use foreground first)");
}

ui::View* landingOn(ui::View& view) {
    ui::Window* window = view.window();
    if (!window) return nullptr;
    // Example: a view spanning x 300 to 400 on a window 320 wide has its centre at 350, off
    // screen. Clipping it to each superview's frame, and to the window's bounds at the top, leaves
    // 300 to 320, so the finger lands at 310.
    const ui::Rect f = view.frameInRoot();
    ui::Point finger{f.midX(), f.midY()};
    // Clipping happens only when the centre is off the window; a centre on the window is used as
    // it is.
    if (!window->bounds().contains(finger)) {
        double left = f.minX(), right = f.maxX(), top = f.minY(), bottom = f.maxY();
        for (const ui::View* v = view.superview(); v; v = v->superview()) {
            const ui::Rect clip = v->superview() ? v->frameInRoot() : v->bounds();
            left = std::max(left, clip.minX());
            right = std::min(right, clip.maxX());
            top = std::max(top, clip.minY());
            bottom = std::min(bottom, clip.maxY());
        }
        // Nothing left after clipping means the view is wholly off screen: null.
        if (left >= right || top >= bottom) return nullptr;
        finger = {(left + right) / 2, (top + bottom) / 2};
    }
    return window->hitTest(finger);
}

bool isReachable(ui::View& view) {
    ui::View* hit = landingOn(view);
    // A hit on a subview counts as reaching the view; a hit on anything in front of it does not.
    return hit && hit->isDescendantOf(view);
}

void addUiCommands(Simulator& sim) {
    addProfileKeys(sim);
    // This usage line covers tap through switch, so the verbs registered after it give an empty
    // usage and the line is listed once.
    sim.add("tap", "tap NAME | press NAME | release NAME | cancel NAME | slide NAME VALUE | switch NAME on|off",
            [](Simulator& s, const Command& c) {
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
    sim.add("release", "", [](Simulator& s, const Command& c) { endTouch(s, c, "release NAME", ui::touchUpInside); });
    sim.add("cancel", "", [](Simulator& s, const Command& c) { endTouch(s, c, "cancel NAME", ui::touchCancel); });
    sim.add("slide", "", [](Simulator& s, const Command& c) {
        c.expectWords(2, "slide NAME VALUE");
        const double value = parseNumber(c.words[1], "slide");
        inApp(s, [&] {
            if (auto slider = touchable<ui::Slider>(s, c.words[0], "slider")) {
                // A slide is one touch: touchDown, the new value, valueChanged, then
                // touchUpInside.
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
            // Switching to the state the switch already has sends nothing, and a missed or
            // disabled switch does nothing.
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
        inApp(s, [] { tapScreen(1); });
    });
    sim.add("drag", "", [](Simulator& s, const Command& c) {
        c.expectWords(2, "drag DY VELOCITY");
        const double dy = parseNumber(c.words[0], "drag");
        const double velocity = parseNumber(c.words[1], "drag velocity");
        inApp(s, [&] {
            // Pan recognisers are offered the drag innermost first. The first whose drag returns
            // true ends the search, so the outer ones never see it.
            for (auto& pan : recognisersAbove<ui::PanGestureRecognizer>(screenCentreHit()))
                if (pan->drag({{0, dy}}, {0, velocity})) return;
        });
    });
    sim.add("answer", "answer TITLE             press that button of the alert or form in front",
            [](Simulator& s, const Command& c) {
                if (c.words.empty()) throw ScenarioError("usage: answer TITLE");
                // Titles may hold blanks: "answer Not now" joins its words back into "Not now".
                const std::string title = joined(c.words);
                inApp(s, [&] {
                    // touchedScreen inside inApp: pressing an alert's button needs the app running
                    // and in front.
                    auto front = touchedScreen();
                    auto* answerable = dynamic_cast<ui::Answerable*>(front.get());
                    if (!answerable) throw ScenarioError("no alert or form is shown");
                    if (!answerable->answer(title))
                        throw ScenarioError("\"" + answerable->title() + "\" has no button '" + title + "' (it has " +
                                            joined(answerable->buttonTitles(), ", ") + ")");
                });
            });
    sim.add("show", "show                     print the front screen's state", [](Simulator& s, const Command& c) {
        c.expectWords(0, "show");
        inApp(s, [&] { show(s); });
    });
    sim.add(
        "open",
        "open URL                 the system opens a link: in the app whose scheme it is (launched if need be), else elsewhere",
        [](Simulator& s, const Command& c) {
            c.expectWords(1, "open URL");
            // Needs no running app: the device opens the link wherever its scheme leads, and only
            // a word that is no URL is an error.
            if (!s.device().openLink(c.words[0])) throw ScenarioError("'" + c.words[0] + "' is no URL");
        });
    sim.add("shortcut",
            "shortcut TYPE | activity TYPE   the system hands the running app a quick action or a user activity it declares",
            [](Simulator& s, const Command& c) {
                c.expectWords(1, "shortcut TYPE");
                // Called for its check alone: the app must be running before the system hands it a
                // quick action.
                s.app();
                s.requireDeclared(device::Declaration::quickAction, c.words[0]);
                s.device().shortcut(Simulator::kApp, c.words[0]);
            });
    sim.add("activity", "", [](Simulator& s, const Command& c) {
        c.expectWords(1, "activity TYPE");
        // As for shortcut: the app must be running, then the activity type must be one its
        // property list declares.
        s.app();
        s.requireDeclared(device::Declaration::activityType, c.words[0]);
        s.device().activity(Simulator::kApp, c.words[0]);
    });
}

}  // namespace torchlet

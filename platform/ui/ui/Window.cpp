/*
 * Holds the root controller's view as a subview and, once visible, lays out and composes at the
 * end of each main run-loop turn when a change has marked it dirty. makeKeyAndVisible registers
 * the turn observer and the destructor removes it. treeChanged and screenChanged only set the two
 * flags, and endTurn reads and clears them. compose finds the front full-screen controller and the
 * colour at the window's centre, and traces each one only when its text differs from the last
 * trace.
 */
#include "ui/Window.h"

#include "ui/Application.h"
#include "ui/Compositor.h"
#include "ui/Registry.h"
#include "ui/Screen.h"
#include "ui/UIProfile.h"
#include "ui/ViewController.h"

#include "foundation/Process.h"

namespace ui {

Window::Window() : View(Screen::main().bounds()) {}

Window::~Window() {
    // The observer's closure captures `this`; it is removed only if one was registered and a
    // process still exists to own the run loop.
    if (turnObserver_)
        if (auto* process = foundation::Process::currentOrNull()) process->runLoop().removeTurnObserver(turnObserver_);
}

void Window::setRootViewController(std::shared_ptr<ViewController> vc) {
    // The same controller, or null replacing null, changes nothing, so a root set again is not
    // torn down and shown again.
    if (vc == root_) return;
    auto old = std::move(root_);
    root_ = std::move(vc);
    // A hidden window only swaps the pointer; makeKeyAndVisible later shows whichever root is set
    // then.
    if (!visible_) return;
    // A root whose view never loaded has nothing on screen to take down.
    if (old && old->isViewLoaded()) {
        old->beginAppearance(false, false);
        old->view()->removeFromSuperview();
        old->endAppearance();
    }
    showRoot();
}

void Window::makeKeyAndVisible() {
    Application::shared().setKeyWindow(this);
    setHidden(false);
    // A second call only reasserts key status and unhides, so the turn observer is added once and
    // each turn composes once.
    if (visible_) return;
    visible_ = true;
    // Both flags start set, so the first turn lays out and composes even if nothing has changed
    // yet.
    needsDisplay_ = needsLayout_ = true;
    turnObserver_ = foundation::RunLoop::main().addTurnObserver([this] { endTurn(); });
    showRoot();
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow() == this; }

EdgeInsets Window::safeAreaInsets() const { return {UIProfile::current().topSafeAreaInset, 0, 0, 0}; }

void Window::showRoot() {
    if (!root_) return;
    auto& v = root_->view();
    v->setFrame(bounds());
    addSubview(v);
    root_->beginAppearance(true, false);
    root_->endAppearance();
}

// Example: root R presents A full screen and A presents alert B; the walk moves to A, stops at B,
// and returns A.
std::shared_ptr<ViewController> Window::frontScreen() const {
    auto front = root_;
    while (front) {
        auto presented = front->presentedViewController();
        if (!presented || presented->modalPresentationStyle() != ModalPresentationStyle::fullScreen) break;
        front = presented;
    }
    return front;
}

void Window::screenChanged() { needsDisplay_ = true; }

void Window::treeChanged(Change change) {
    // A layout change needs both layout and composition; any other change needs composition only.
    if (change == Change::layout) needsLayout_ = true;
    needsDisplay_ = true;
}

// Layout runs before composition so the centre colour is sampled from laid-out frames.
void Window::endTurn() {
    if (!visible_) return;
    if (needsLayout_) {
        needsLayout_ = false;
        layoutIfNeeded();
    }
    if (needsDisplay_) compose();
}

void Window::compose() {
    // The flag is cleared before the background check, so a turn in the background drops the
    // request until a later change or screenChanged sets it again.
    needsDisplay_ = false;
    // Off screen in the background; coming back shows what changed meanwhile.
    if (Application::shared().applicationState() == ApplicationState::background) return;
    const auto front = frontScreen();
    if (!front || !front->isViewLoaded()) return;
    auto& trace = foundation::Process::current().trace();
    // The same controller still in front needs no name; the weak reference keeps its identity unique.
    if (frontShown_.owner_before(front) || front.owner_before(frontShown_)) {
        frontShown_ = front;
        const ClassInfo* cls = Registry::shared().classOf(*front);
        // A controller of an unregistered class is traced under the generic name.
        std::string screen = cls ? cls->name : "ViewController";
        // A new controller of the same class as the last one emits nothing.
        if (shownScreen_ != screen) {
            trace.emit("screen", screen);
            shownScreen_ = std::move(screen);
        }
    }
    // The front screen, and what is presented over it without covering it (an alert, a popover, a form).
    // The stack keeps its room from one composition to the next: a strobe composes at every step.
    composed_.assign(1, front->view().get());
    for (auto over = front->presentedViewController(); over; over = over->presentedViewController())
        if (over->isViewLoaded()) composed_.push_back(over->view().get());
    // The centre is taken from the window's bounds; only a different hex string is traced.
    std::string light = colorSeenAt(composed_, {bounds().midX(), bounds().midY()}).hex();
    if (shownLight_ != light) {
        trace.emit("light", light);
        shownLight_ = std::move(light);
    }
}

}  // namespace ui

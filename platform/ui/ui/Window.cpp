#include "ui/Window.h"

#include "ui/Application.h"
#include "ui/Screen.h"
#include "ui/ViewController.h"

#include "foundation/Process.h"

namespace ui {

Window::Window() : View(Screen::main().bounds()) {}

void Window::setRootViewController(std::shared_ptr<ViewController> vc) {
    if (vc == root_) return;
    auto old = std::move(root_);
    root_ = std::move(vc);
    if (!visible_) return;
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
    if (visible_) return;
    visible_ = true;
    showRoot();
}

bool Window::isKeyWindow() const { return Application::shared().keyWindow() == this; }

EdgeInsets Window::safeAreaInsets() const {
    return {foundation::Process::current().profile().topSafeAreaInset, 0, 0, 0};
}

void Window::showRoot() {
    if (!root_) return;
    auto& v = root_->view();
    v->setFrame(bounds());
    addSubview(v);
    root_->beginAppearance(true, false);
    root_->endAppearance();
}

}  // namespace ui

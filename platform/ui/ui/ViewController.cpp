/*
 * Drives a screen's life: it loads the view lazily from an interface file or as an empty View,
 * runs appearance calls through a four-state machine that reaches children, and handles modal
 * presentation. present and dismissPresented make the will-calls at once and wrap the did-calls
 * and the caller's completion in a finish task. afterTransition runs that task at once, or after
 * kTransitionSeconds on the run loop while a shared TransitionCoordinator is handed out. The
 * presenter owns presented_ strongly, the presented one points back weakly through presenting_,
 * and parent_ is a raw back pointer. Presentation always goes through presentationHost, the top of
 * the parent chain.
 */
#include "ui/ViewController.h"

#include "ui/Answerable.h"
#include "ui/InterfaceFile.h"
#include "ui/PopoverBackdrop.h"
#include "ui/Storyboard.h"
#include "ui/Window.h"

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/Process.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

ViewController::~ViewController() {
    // Children are shared_ptr and may outlive this controller, so their back pointers are cleared.
    for (auto& c : children_) c->parent_ = nullptr;
}

void ViewController::setNibName(const std::string& nibName, const foundation::Bundle* bundle) {
    // A null bundle means the main bundle.
    const foundation::Bundle& b = bundle ? *bundle : foundation::Bundle::main();
    auto path = b.pathForResource(nibName, "nib");
    if (!path) throw InterfaceFileError(nibName + ".nib: no such interface file in " + b.bundlePath().string());
    // interface_ is set before the kind check, so a file of the wrong kind is already held when
    // the throw happens.
    interface_ = InterfaceFile::load(*path);
    if (interface_->kind() != InterfaceFile::Kind::nib) throw InterfaceFileError(nibName + ".nib: is not a nib");
    nibName_ = nibName;
    // The empty scene makes loadView and the object lookups use the nib. A view that has already
    // loaded is not replaced.
    scene_.clear();
}

const std::shared_ptr<View>& ViewController::view() {
    // viewDidLoad runs after view_ is set, so view() called inside it returns that view and does
    // not load again.
    if (!view_) {
        loadView();
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() {
    if (interface_) {
        // The built objects are kept in order, since interfaceObject indexes them by the file's
        // object index.
        auto built = interface_->instantiate(scene_, *this);
        view_ = built.view;
        interfaceObjects_ = std::move(built.objects);
    } else {
        view_ = std::make_shared<View>();
    }
}

std::shared_ptr<Object> ViewController::interfaceObject(const std::string& id) const {
    if (!interface_ || interfaceObjects_.empty()) return nullptr;
    auto index = interface_->objectIndex(scene_, id);
    // The index is checked against the objects actually built, and null is returned past their
    // end.
    return index && *index < interfaceObjects_.size() ? interfaceObjects_[*index] : nullptr;
}

std::vector<std::string> ViewController::interfaceObjectIds() const {
    if (!interface_ || interfaceObjects_.empty()) return {};
    return interface_->objectIds(scene_);
}

PopoverPresentationController* ViewController::popoverPresentationController() {
    // Null for any other style; once made, the controller is kept even if the style changes later.
    if (style_ != ModalPresentationStyle::popover) return nullptr;
    if (!popover_) popover_ = std::make_unique<PopoverPresentationController>();
    return popover_.get();
}

// This needs a visible window, not only a view inside a window.
bool ViewController::isInWindow() const { return view_ && view_->window() && view_->window()->isVisible(); }

const ViewController& ViewController::presentationHost() const {
    // A child presents and dismisses through the top of its parent chain.
    const ViewController* host = this;
    while (host->parent_) host = host->parent_;
    return *host;
}

bool ViewController::canPresentNow() const {
    // present itself checks this controller's own window and state, then the host's presented_.
    return isInWindow() && appearance_ == Appearance::appeared && !presentationHost().presented_;
}

void ViewController::beginAppearance(bool appearing, bool animated) {
    // A repeated call in the same direction is ignored: two appearing calls give one
    // viewWillAppear.
    if (appearing && (appearance_ == Appearance::appearing || appearance_ == Appearance::appeared)) return;
    if (!appearing && (appearance_ == Appearance::disappearing || appearance_ == Appearance::disappeared)) return;
    appearance_ = appearing ? Appearance::appearing : Appearance::disappearing;
    appearanceAnimated_ = animated;
    if (appearing) {
        // The view is loaded and laid out before viewWillAppear runs.
        view()->layoutIfNeeded();
        viewDidLayoutSubviews();
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
    // Callbacks may add or remove children, so a copy is walked. A child whose view has not loaded
    // gets no calls.
    auto children = children_;
    for (auto& c : children)
        if (c->isViewLoaded()) c->beginAppearance(appearing, animated);
}

void ViewController::endAppearance() {
    if (appearance_ == Appearance::appearing) {
        appearance_ = Appearance::appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::disappearing) {
        appearance_ = Appearance::disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // Only the two transitional states end; otherwise the children are not reached either.
        return;
    }
    auto children = children_;
    for (auto& c : children) c->endAppearance();
    // Presentations queued while off screen go out once this controller has appeared.
    if (appearance_ == Appearance::appeared) presentPending();
}

void ViewController::presentPending() {
    // The queue is taken first, so a present that queues again adds to a fresh pending_, not the
    // list being walked.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) present(std::move(p.vc), p.animated, std::move(p.completion));
}

void ViewController::afterTransition(bool animated, const std::shared_ptr<ViewController>& presenter,
                                     const std::shared_ptr<ViewController>& presented, foundation::Task finish) {
    if (!animated) {
        finish();
        return;
    }
    // An unanimated change makes no coordinator at all.
    auto coordinator = std::make_shared<TransitionCoordinator>(presented->style_);
    presenter->transition_ = presented->transition_ = coordinator;
    // Weak pointers keep the scheduled task from extending the controllers' lives.
    std::weak_ptr<ViewController> weakPresenter = presenter, weakPresented = presented;
    auto end = [finish = std::move(finish), weakPresenter, weakPresented, coordinator]() mutable {
        finish();
        // What the finish held goes first: a dismissed controller is gone before anyone waiting acts.
        finish = nullptr;
        for (const auto& weak : {weakPresenter, weakPresented})
            if (auto vc = weak.lock(); vc && vc->transition_ == coordinator) vc->transition_.reset();
        coordinator->end();
    };
    auto& loop = foundation::Process::current().runLoop();
    loop.scheduleCompletion(foundation::later(loop.now(), foundation::seconds(kTransitionSeconds)), std::move(end));
}

std::shared_ptr<TransitionCoordinator> ViewController::transitionCoordinator() const {
    for (const ViewController* vc = this; vc; vc = vc->parent_)
        if (vc->transition_) return vc->transition_;
    return nullptr;
}

void ViewController::present(std::shared_ptr<ViewController> vc, bool animated, foundation::Task completion) {
    if (!vc) return;
    // A request made while off screen, or before this controller has appeared, is queued together
    // with its completion.
    if (!isInWindow() || appearance_ != Appearance::appeared) {
        // Not on screen yet (asked during its own view load): it presents once it has appeared.
        pending_.push_back({std::move(vc), animated, std::move(completion)});
        return;
    }
    ViewController& host = presentationHost();
    // A refused presentation is dropped and its completion never runs.
    if (host.presented_ || vc->presenting_.lock()) {
        foundation::log("Attempt to present a view controller on one that is already presenting");
        return;
    }
    // The host, not this controller, becomes the presenter.
    auto self = host.self<ViewController>();
    host.presented_ = vc;
    vc->presenting_ = self;
    if (auto* answerable = dynamic_cast<Answerable*>(vc.get()))
        foundation::Process::current().trace().emit(answerable->traceKind(), answerable->traceText());

    // isInWindow above ensures a window exists.
    Window* window = view()->window();
    const bool covers = vc->style_ == ModalPresentationStyle::fullScreen;
    auto& presentedView = vc->view();
    if (vc->style_ == ModalPresentationStyle::popover) {
        // A zero preferred size falls back to the view's current size.
        const Size content = vc->preferredContentSize_ == Size{} ? presentedView->frame().size : vc->preferredContentSize_;
        presentedView->setFrame(
            vc->popoverPresentationController()->frameFor(content, window->bounds(), window->safeAreaInsets().top));
        vc->backdrop_ = std::make_shared<PopoverBackdrop>(window->bounds(), vc);
        // The backdrop is added before the popover's view, so the popover lies above it for
        // hitTest.
        window->addSubview(vc->backdrop_);
    } else {
        presentedView->setFrame(window->bounds());
    }
    window->addSubview(presentedView);
    // Only a full-screen presentation makes the covered host disappear, and it gets will-disappear
    // before the new one gets will-appear.
    if (covers) host.beginAppearance(false, animated);
    vc->beginAppearance(true, animated);
    // Capturing both controllers keeps them alive until the transition ends.
    auto finish = [self, vc, covers, completion = std::move(completion)]() mutable {
        if (covers) self->endAppearance();
        vc->endAppearance();
        if (completion) completion();
    };
    afterTransition(animated, self, vc, std::move(finish));
}

void ViewController::dismiss(bool animated, foundation::Task completion) {
    ViewController& host = presentationHost();
    // When the host presents nothing, the controller that presented the host dismisses it. With
    // neither, nothing happens and the completion does not run.
    if (host.presented_) {
        host.dismissPresented(animated, std::move(completion));
    } else if (auto presenter = host.presenting_.lock()) {
        presenter->dismissPresented(animated, std::move(completion));
    }
}

void ViewController::dismissPresented(bool animated, foundation::Task completion) {
    // The moved-from pointer is reset so that presented_ is surely empty.
    auto vc = std::move(presented_);
    presented_.reset();
    if (!vc) return;
    // The screen in front changes now, though the dismissed view stays until the transition ends.
    if (Window* window = view_ ? view_->window() : nullptr) window->screenChanged();
    // A deeper presentation goes first, at once and with no completion.
    if (vc->presented_) vc->dismissPresented(false, {});
    // Cleared now, so the check in finish sees the controller as presented only if it has been
    // presented again in the meantime.
    vc->presenting_.reset();
    // A popover going away takes no more touches outside itself.
    if (vc->backdrop_) vc->backdrop_->removeFromSuperview();
    vc->backdrop_.reset();
    auto self = this->self<ViewController>();
    const bool covers = vc->style_ == ModalPresentationStyle::fullScreen;
    vc->beginAppearance(false, animated);
    if (covers) beginAppearance(true, animated);
    auto finish = [self, vc, covers, completion = std::move(completion)]() mutable {
        // The presentation's own container goes; a view the app has put elsewhere meanwhile stays there.
        if (!vc->presenting_.lock() && vc->isViewLoaded() && dynamic_cast<Window*>(vc->view()->superview()))
            vc->view()->removeFromSuperview();
        vc->endAppearance();
        if (covers) self->endAppearance();
        if (completion) completion();
    };
    afterTransition(animated, self, vc, std::move(finish));
}

void ViewController::performSegue(const std::string& identifier, Object* sender) {
    (void)sender;
    std::optional<SegueInfo> segue;
    // This needs a storyboard and a scene, so a nib controller always throws. sender is not used.
    if (storyboard_ && !scene_.empty()) segue = storyboard_->file().segue(scene_, identifier);
    if (!segue) throw std::invalid_argument("no segue with identifier '" + identifier + "'");
    // Every call makes a new destination controller.
    present(storyboard_->instantiateScene(segue->destination), segue->animated);
}

void ViewController::addChild(std::shared_ptr<ViewController> child) {
    // A null child and this controller itself are ignored.
    if (!child || child.get() == this) return;
    // The child leaves its former parent first, so adding it to the same parent again moves it to
    // the end rather than holding it twice.
    child->removeFromParent();
    child->parent_ = this;
    children_.push_back(child);
    // A child joining a screen already shown appears with it at once.
    if (appearance_ == Appearance::appeared && child->isInWindow()) {
        // The child appears at once and unanimated.
        child->beginAppearance(true, false);
        child->endAppearance();
    }
}

void ViewController::removeFromParent() {
    if (!parent_) return;
    // The parent's vector may hold the last reference; keep holds this controller across the
    // erase.
    auto keep = self<ViewController>();
    auto& siblings = parent_->children_;
    std::erase_if(siblings, [this](const auto& c) { return c.get() == this; });
    parent_ = nullptr;
}

}  // namespace ui

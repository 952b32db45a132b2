#pragma once
#include "ui/Geometry.h"
#include "ui/ModalPresentationStyle.h"
#include "ui/Object.h"
#include "ui/PopoverPresentationController.h"
#include "ui/TraitCollection.h"
#include "ui/TransitionCoordinator.h"
#include "ui/View.h"

#include "foundation/RunLoop.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace foundation {
class Bundle;
}

namespace ui {

class InterfaceFile;
class Storyboard;

enum class StatusBarStyle { defaultStyle = 0, lightContent = 1, darkContent = 3 };

// A screen: a view that loads on first use (from its storyboard scene or nib, else empty), the
// appearance calls, presentation and child controllers.
//
// Presentation: `present` puts a controller over this one's screen. A full-screen one covers it: the
// covered screen gets will-disappear, the new one will-appear, and after the transition (0.3 s when
// animated, at once when not) did-disappear, did-appear, then the completion. Popovers and alerts cover
// nothing. A popover sits beside its source (PopoverPresentationController::frameFor) over a backdrop
// that takes every touch outside it and dismisses it. A controller whose view is not on screen yet presents once it has appeared;
// one that already presents something refuses (logged). While an animated presentation or dismissal is under way, the presenting
// and the presented controller (and their children) hand out its coordinator.
class ViewController : public Object {
public:
    static constexpr double kTransitionSeconds = 0.3;

    ViewController() = default;
    ~ViewController() override;

    // A controller of class T whose view loads from the nib `nibName` (main bundle unless given).
    // Throws InterfaceFileError when the nib cannot be loaded.
    template <class T>
    static std::shared_ptr<T> fromNib(const std::string& nibName, const foundation::Bundle* bundle = nullptr) {
        auto vc = std::make_shared<T>();
        vc->setNibName(nibName, bundle);
        return vc;
    }
    void setNibName(const std::string& nibName, const foundation::Bundle* bundle = nullptr);
    const std::string& nibName() const { return nibName_; }
    // The storyboard this controller came from, if any.
    std::shared_ptr<Storyboard> storyboard() const { return storyboard_; }

    // The view, loaded (then `viewDidLoad`) on first use.
    const std::shared_ptr<View>& view();
    // The view if it has loaded, else null; loads nothing.
    const std::shared_ptr<View>& viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }

    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}
    virtual void traitCollectionDidChange(const std::optional<TraitCollection>& previous) { (void)previous; }
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::defaultStyle; }
    virtual void didMoveToParent(ViewController* parent) { (void)parent; }

    TraitCollection traitCollection() const { return TraitCollection::current(); }
    bool isAppeared() const { return appearance_ == Appearance::appeared; }

    // Presentation.
    void present(std::shared_ptr<ViewController> vc, bool animated, foundation::Task completion = {});
    // Dismisses what this controller presents, or, when it presents nothing, this controller itself.
    void dismiss(bool animated, foundation::Task completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }
    ModalPresentationStyle modalPresentationStyle() const { return style_; }
    void setModalPresentationStyle(ModalPresentationStyle s) { style_ = s; }
    // The popover's settings, once the style is popover.
    PopoverPresentationController* popoverPresentationController();
    Size preferredContentSize() const { return preferredContentSize_; }
    void setPreferredContentSize(Size s) { preferredContentSize_ = s; }

    // The animated presentation or dismissal this controller takes part in, while it is under way; else null.
    std::shared_ptr<TransitionCoordinator> transitionCoordinator() const;

    // Runs the storyboard segue `identifier` of this controller's scene: a new destination controller,
    // presented over this one. Throws std::invalid_argument for an identifier the scene lacks.
    void performSegue(const std::string& identifier, Object* sender);

    // Child controllers: appearance calls reach loaded children with their parent's.
    void addChild(std::shared_ptr<ViewController> child);
    void removeFromParent();
    const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
    ViewController* parent() const { return parent_; }

    // An object the interface file made for this controller, by its id there; null when none.
    std::shared_ptr<Object> interfaceObject(const std::string& id) const;
    // The ids of the objects the interface file made for it.
    std::vector<std::string> interfaceObjectIds() const;

    // Runs the appearance calls (used by the window and by presentation).
    void beginAppearance(bool appearing, bool animated);
    void endAppearance();
    // Whether the view is on screen in a window.
    bool isInWindow() const;
    // Whether present() would show a controller at once: on screen, appeared, and nothing presented yet
    // from the controller that presents for it.
    bool canPresentNow() const;

private:
    friend class Storyboard;
    enum class Appearance { disappeared, appearing, appeared, disappearing };
    struct Pending {
        std::shared_ptr<ViewController> vc;
        bool animated;
        foundation::Task completion;
    };

    void loadView();
    void dismissPresented(bool animated, foundation::Task completion);
    // The controller that presents for this one: the top of its parents.
    const ViewController& presentationHost() const;
    ViewController& presentationHost() { return const_cast<ViewController&>(std::as_const(*this).presentationHost()); }
    void presentPending();
    // The end of a presentation or dismissal between `presenter` and `presented`: after the transition when
    // animated, else at once. `finish` runs the appearance calls and the caller's completion; then the
    // two controllers hand out no coordinator any more and what waits for the end runs.
    static void afterTransition(bool animated, const std::shared_ptr<ViewController>& presenter,
                                const std::shared_ptr<ViewController>& presented, foundation::Task finish);

    std::shared_ptr<View> view_;
    std::vector<std::shared_ptr<Object>> interfaceObjects_;  // what the interface file made
    std::shared_ptr<const InterfaceFile> interface_;
    std::string scene_;  // the storyboard scene, empty for a nib
    std::string nibName_;
    std::shared_ptr<Storyboard> storyboard_;

    Appearance appearance_ = Appearance::disappeared;
    bool appearanceAnimated_ = false;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    std::vector<Pending> pending_;
    ModalPresentationStyle style_ = ModalPresentationStyle::fullScreen;
    std::unique_ptr<PopoverPresentationController> popover_;
    std::shared_ptr<View> backdrop_;                     // under a presented popover, catching the taps outside it
    std::shared_ptr<TransitionCoordinator> transition_;  // the animated transition under way, if any
    Size preferredContentSize_;
    std::vector<std::shared_ptr<ViewController>> children_;
    ViewController* parent_ = nullptr;
};

}  // namespace ui

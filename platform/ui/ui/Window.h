#pragma once
#include "ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class ViewController;
class WindowScene;

// The app's window: holds the root controller's view and, above it, the views of presented controllers.
// Once visible it lays out and composes at the end of every turn of the run loop, when anything below it
// changed: what a person sees at the screen's centre is traced when it changes ("light #RRGGBB"), and so
// is the frontmost full-screen controller ("screen LEDViewController"). Nothing is drawn while the app
// is in the background; on its return what differs from the last trace is traced.
class Window : public View {
public:
    // A window the size of the main screen.
    Window();
    explicit Window(Rect frame) : View(frame) {}
    ~Window() override;

    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    // On a visible window the old root disappears and the new one loads and appears at once.
    void setRootViewController(std::shared_ptr<ViewController> vc);
    // Becomes the application's key window and shows its root controller's view.
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return visible_; }
    EdgeInsets safeAreaInsets() const;
    // The scene the application shows this window in; none before the application took the window.
    std::shared_ptr<WindowScene> windowScene() const { return scene_.lock(); }
    void setWindowScene(const std::shared_ptr<WindowScene>& scene) { scene_ = scene; }

    // The controller whose screen is in front: the root, or the last one presented over it full screen
    // (alerts and popovers cover nothing).
    std::shared_ptr<ViewController> frontScreen() const;
    // Something shown changed that the view tree does not see (a presentation ended, the app left).
    void screenChanged();

protected:
    void treeChanged(Change change) override;

private:
    void showRoot();
    void endTurn();
    void compose();

    std::shared_ptr<ViewController> root_;
    bool visible_ = false;
    std::weak_ptr<WindowScene> scene_;
    bool needsLayout_ = false;
    bool needsDisplay_ = false;
    std::uint64_t turnObserver_ = 0;
    // What the trace last said a person sees, and the controller it named.
    std::weak_ptr<ViewController> frontShown_;
    std::optional<std::string> shownScreen_;
    std::optional<std::string> shownLight_;
    std::vector<const View*> composed_;  // the views compose() last stacked
};

}  // namespace ui

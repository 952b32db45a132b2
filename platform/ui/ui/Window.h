#pragma once
#include "ui/View.h"

#include <memory>

namespace ui {

class ViewController;
class WindowScene;

// The app's window: holds the root controller's view and, above it, the views of presented controllers.
class Window : public View {
public:
    // A window the size of the main screen.
    Window();
    explicit Window(Rect frame) : View(frame) {}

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

private:
    void showRoot();

    std::shared_ptr<ViewController> root_;
    bool visible_ = false;
    std::weak_ptr<WindowScene> scene_;
};

}  // namespace ui

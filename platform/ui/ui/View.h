#pragma once
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/Object.h"

#include "foundation/RunLoop.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class GestureRecognizer;
class LayoutConstraint;
class UserActivity;
class Window;

enum class SemanticContentAttribute { unspecified, forceLeftToRight, forceRightToLeft };

// How a view follows its superview's size (the phone's autoresizing): which of its margins and sizes
// are flexible. Along each axis the superview's change is shared among the flexible parts in proportion
// to their sizes (evenly while they are all zero), so a view with only a flexible top margin keeps its
// distance from the bottom, and one with both side margins flexible stays centred.
enum ResizeRule : unsigned {
    resizeNone = 0,
    resizeWidth = 1u << 0,
    resizeHeight = 1u << 1,
    resizeLeftMargin = 1u << 2,
    resizeRightMargin = 1u << 3,
    resizeTopMargin = 1u << 4,
    resizeBottomMargin = 1u << 5,
};
enum class LayoutDirection { leftToRight, rightToLeft };

// Animation options: one timing curve plus flags.
enum AnimationOptions : unsigned {
    animationNone = 0,
    animationAllowUserInteraction = 1u << 1,
    animationCurveEaseInOut = 0,
    animationCurveEaseIn = 1u << 16,
    animationCurveEaseOut = 2u << 16,
    animationCurveLinear = 3u << 16,
};

struct Layer {
    double cornerRadius = 0;
};

// A value that changed inside an animation: what it was, what it is, and when it gets there.
// The model value is already the end value; this is for anyone drawing the frames in between.
struct Transition {
    std::string property;  // "frame", "alpha", "transform", "backgroundColor"
    std::vector<double> from, to;
    foundation::Nanos begin = 0, end = 0;
    unsigned options = 0;
};

// A rectangle on screen holding model values only: frame, alpha, hidden, colour, transform, subviews.
// Whatever changes what the view tree shows, or its layout, tells the top of the tree (the window),
// which lays out and draws once the run loop's turn is over.
class View : public Object {
public:
    using Completion = std::move_only_function<void(bool finished)>;

    View() = default;
    explicit View(Rect frame) : frame_(frame) {}
    ~View() override;

    // Model values set inside `animations` take effect at once; `completion` runs through the run loop
    // when delay + duration have passed (finished is true).
    static void animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                        Completion completion = {});
    static void animate(double duration, const std::function<void()>& animations, Completion completion = {}) {
        animate(duration, 0, animationNone, animations, std::move(completion));
    }

    const Rect& frame() const { return frame_; }
    void setFrame(Rect frame);
    Rect bounds() const { return {Point{}, frame_.size}; }
    Point center() const { return {frame_.midX(), frame_.midY()}; }
    void setCenter(Point c);
    double alpha() const { return alpha_; }
    void setAlpha(double a);
    bool isHidden() const { return hidden_; }
    void setHidden(bool h);
    const std::optional<Color>& backgroundColor() const { return background_; }
    void setBackgroundColor(std::optional<Color> c);
    const Transform& transform() const { return transform_; }
    void setTransform(Transform t);
    Layer& layer() { return layer_; }
    const Layer& layer() const { return layer_; }

    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string l) { accessibilityLabel_ = std::move(l); }
    bool isUserInteractionEnabled() const { return interaction_; }
    void setUserInteractionEnabled(bool e) { interaction_ = e; }

    SemanticContentAttribute semanticContentAttribute() const { return semantic_; }
    void setSemanticContentAttribute(SemanticContentAttribute a) { semantic_ = a; }
    // Right-to-left when forced so, or when unspecified and the device's language reads right to left.
    static LayoutDirection userInterfaceLayoutDirection(SemanticContentAttribute attribute);

    // The view tree. A view is in at most one superview; adding it elsewhere moves it.
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    View* superview() const { return superview_; }
    void addSubview(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    void bringSubviewToFront(const View& view);
    bool isDescendantOf(const View& ancestor) const;
    Window* window();
    // The frame in the coordinates of the top-most superview (transforms are not applied).
    Rect frameInRoot() const;
    // The deepest visible, touchable view under `p` (in this view's coordinates), or null.
    View* hitTest(Point p);

    // Constraints the code drives; a layout pass applies their constants to their views' frames.
    void addConstraint(std::shared_ptr<LayoutConstraint> c);
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
    // Applies every active constraint of this view's tree that places this view or one below it.
    void layoutIfNeeded();
    // Asks for a layout pass at the end of the run loop's turn (a constraint, a frame or the screen's
    // size changed); the window of the tree runs it.
    void setNeedsLayout();
    // Something this view shows changed in a way its setters do not see.
    void setNeedsDisplay() { changed(Change::display); }
    unsigned resizeRule() const { return resizeRule_; }
    void setResizeRule(unsigned rule) { resizeRule_ = rule; }

    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> g);
    void removeGestureRecognizer(const GestureRecognizer& g);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestures_; }

    const std::shared_ptr<UserActivity>& userActivity() const { return userActivity_; }
    void setUserActivity(std::shared_ptr<UserActivity> a) { userActivity_ = std::move(a); }

    // The last animated change of `property`, if any.
    const Transition* transition(const std::string& property) const;
    // Alpha as drawn now, between the from- and the model value while an animation runs.
    double presentationAlpha() const;

    // A short state text for the simulator's `show` ("hidden", "shown", "on", "0.500"...).
    virtual std::string describeState() const;
    // Visible to a person: not hidden and not fully transparent.
    bool isShown() const { return !hidden_ && alpha_ > 0.0; }

protected:
    // A change of layout is one of display too: what is laid out again is drawn again.
    enum class Change { display, layout };
    // The top of a tree hears of changes below it (the window draws and lays out).
    virtual void treeChanged(Change change) { (void)change; }
    // Tells the top of this view's tree.
    void changed(Change change);

private:
    // The top of this view's tree.
    View& root();
    // Inside an animation block, keeps the change for drawing in between; elsewhere costs nothing.
    void record(const char* property, std::initializer_list<double> from, std::initializer_list<double> to);
    void resizeSubviews(Size oldSize);

    Rect frame_;
    double alpha_ = 1;
    bool hidden_ = false;
    std::optional<Color> background_;
    Transform transform_;
    Layer layer_;
    int tag_ = 0;
    std::string accessibilityLabel_;
    bool interaction_ = true;
    SemanticContentAttribute semantic_ = SemanticContentAttribute::unspecified;
    unsigned resizeRule_ = resizeNone;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
    std::shared_ptr<UserActivity> userActivity_;
    std::vector<Transition> transitions_;
};

}  // namespace ui

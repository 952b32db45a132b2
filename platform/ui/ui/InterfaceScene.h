#pragma once
// Internal to the interface-file loader; not part of ui's API.
#include "ui/Color.h"
#include "ui/Geometry.h"
#include "ui/InterfaceElements.h"
#include "ui/InterfaceFile.h"
#include "ui/LayoutConstraint.h"
#include "ui/Registry.h"
#include "ui/View.h"

#include <pugixml.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// One scene of a storyboard, or a nib, as read from its file once (InterfaceSceneReader): the objects to
// make, in the order they are made, with their values and the connections to make. Making it again, as
// each controller that loads it does, reads no XML. Whatever depends on the registered classes (class
// names, outlets, actions, what a made object is) is checked as it is made. The file's document outlives
// it: the parts point at their elements, for messages, and at the texts of their attributes.
class InterfaceScene {
public:
    enum class ViewKind { view, label, button, slider, switchControl, imageView, visualEffectView, control };

    // A text a person reads or hears: as the file gives it, or the key of the main bundle's default
    // string table that gives it in the device's language.
    struct Text {
        const char* value = nullptr;
        bool isKey = false;
    };

    // A view element, in the order of the file (an element before its subviews).
    struct ViewPart {
        pugi::xml_node element;
        ViewKind kind = ViewKind::view;
        const char* customClass = nullptr;
        std::vector<int> subviews;
        std::optional<Rect> frame;
        unsigned resize = resizeNone;
        double alpha = 1;
        bool hidden = false;
        std::optional<Color> background;
        int tag = 0;
        double cornerRadius = 0;
        bool interaction = true;
        Text accessibilityLabel;
        std::optional<SemanticContentAttribute> semantic;
        bool enabled = true, selected = false;      // any control
        Text text;                                  // a label's text, a button's title
        Text selectedTitle;                         // button
        const char* image = nullptr;                // a button's background, an image view's image
        const char* selectedImage = nullptr;        // button
        float minimum = 0, maximum = 1, value = 0;  // slider
        bool continuous = true;                     // slider
        bool on = false;                            // switch
        std::optional<int> blur;                    // visual-effect view
    };

    // A constraint or a gesture recogniser, made after every view, in the order of the file.
    struct OtherPart {
        enum class Kind { constraint, tapGesture, panGesture };
        pugi::xml_node element;
        Kind kind = Kind::constraint;
        int view = 0;     // the constraint's item, the recogniser's view
        int anchor = -1;  // the view a constraint measures from, if not the superview
        LayoutAttribute attribute = LayoutAttribute::none;
        double constant = 0, base = 0;
        bool safeArea = false;
        bool active = true;
        int taps = 1, minTouches = 1, maxTouches = 1000;
        bool enabled = true;
    };

    // An outlet or an action, in the order of the file.
    struct Connection {
        pugi::xml_node element;
        bool action = false;
        const char* name = nullptr;  // the outlet's property, the action's selector
        int object = 0;              // its destination or source
        unsigned events = 0;         // an action's control events
        bool hasEvent = false;
        std::string badEvent;  // the first word of `event` that names no event
    };

    explicit InterfaceScene(const InterfaceElements& elements) : elements_(elements) {}

    // Makes the objects and, with an owner, connects them to it; with none it only checks.
    InterfaceFile::Built make(Object* owner) const;

    // What InterfaceSceneReader reads.
    pugi::xml_node container;
    bool nib = false;
    const char* ownerClass = nullptr;
    std::vector<ViewPart> views;
    std::vector<int> topViews;
    int root = 0;
    std::vector<OtherPart> others;
    std::vector<Connection> connections;
    std::map<std::string, int, std::less<>> ids;  // objects by id: views first, then the others

private:
    std::shared_ptr<View> makeView(int index, std::vector<std::shared_ptr<Object>>& objects, bool building) const;
    void apply(const ViewPart& part, View& view, bool building) const;
    std::shared_ptr<Object> makeOther(const OtherPart& part, const std::vector<std::shared_ptr<Object>>& objects) const;
    void connect(const Connection& c, const ClassInfo& cls, const std::vector<std::shared_ptr<Object>>& objects,
                 Object* owner) const;
    pugi::xml_node elementOf(int object) const;

    InterfaceElements elements_;
};

}  // namespace ui

/*
 * Turns a scene already read into an InterfaceScene into live objects without reading any XML.
 * make() creates the views depth first, then the constraints and gesture recognisers, then wires
 * outlets and actions to the owner, and finally lays out each top-level view. Objects are pushed
 * in the order the reader numbered them: views first in file order, each before its subviews, then
 * the others. So an index stored in a part, a connection or `ids` picks the same object in the
 * built vector. With no owner the same path runs as a check: texts stay unlocalised, images are
 * not looked up and nothing is connected.
 */
#include "ui/InterfaceScene.h"

#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/Registry.h"
#include "ui/Slider.h"
#include "ui/Switch.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/VisualEffectView.h"

#include "foundation/Bundle.h"
#include "foundation/Process.h"

namespace ui {

namespace {

using ViewKind = InterfaceScene::ViewKind;

// A made object of the element kind `kind`, fitting the element?
bool fitsKind(const Object& o, ViewKind kind) {
    // Each kind maps to its class; a plain view element accepts any View, so a custom class there
    // only has to be some view.
    switch (kind) {
        case ViewKind::label: return dynamic_cast<const Label*>(&o);
        case ViewKind::button: return dynamic_cast<const Button*>(&o);
        case ViewKind::slider: return dynamic_cast<const Slider*>(&o);
        case ViewKind::switchControl: return dynamic_cast<const Switch*>(&o);
        case ViewKind::imageView: return dynamic_cast<const ImageView*>(&o);
        case ViewKind::visualEffectView: return dynamic_cast<const VisualEffectView*>(&o);
        case ViewKind::control: return dynamic_cast<const Control*>(&o);
        case ViewKind::view: break;
    }
    return dynamic_cast<const View*>(&o);
}

// Makes the stock class of an element kind when the file names no customClass.
std::shared_ptr<View> makeKind(ViewKind kind) {
    switch (kind) {
        case ViewKind::label: return std::make_shared<Label>();
        case ViewKind::button: return std::make_shared<Button>();
        case ViewKind::slider: return std::make_shared<Slider>();
        case ViewKind::switchControl: return std::make_shared<Switch>();
        case ViewKind::imageView: return std::make_shared<ImageView>();
        case ViewKind::visualEffectView: return std::make_shared<VisualEffectView>();
        case ViewKind::control: return std::make_shared<Control>();
        case ViewKind::view: break;
    }
    return std::make_shared<View>();
}

// Texts are localised, and pictures looked up, only for a scene that is made for use.
std::string said(const InterfaceScene::Text& text, bool building) {
    // An absent text gives an empty string. A plain text comes back as written, and so does a key
    // on a dry run or outside any current process, so a check deals in keys rather than
    // translations; only a key while building goes through the main bundle.
    if (!text.value) return {};
    if (!text.isKey || !building || !foundation::Process::currentOrNull()) return text.value;
    return foundation::Bundle::main().localizedString(text.value);
}

}  // namespace

InterfaceFile::Built InterfaceScene::make(Object* owner) const {
    // The owner class is looked up by its parsed name on every make, dry runs included, so an
    // unregistered class is reported each time.
    const ClassInfo* cls = Registry::shared().find(ownerClass);
    if (!cls) elements_.fail(container, std::string("unknown class '") + ownerClass + "'");
    if (owner) {
        // A real owner must be of exactly the registered type the file names; an owner whose class
        // the registry cannot tell is let through.
        const ClassInfo* actual = Registry::shared().classOf(*owner);
        if (actual && actual->type != cls->type)
            elements_.fail(container, "the owner is a " + actual->name + ", the file expects a " + cls->name);
    }
    const bool building = owner != nullptr;
    std::vector<std::shared_ptr<Object>> objects;
    // Every view part and every other part yields exactly one object, so the reservation is the
    // final size.
    objects.reserve(views.size() + others.size());
    // Walking the top views in file order and recursing preorder fills objects[i] with the object
    // of views[i]; the others then follow at views.size() + j, as `ids` numbers them.
    for (int top : topViews) makeView(top, objects, building);
    for (const auto& part : others) objects.push_back(makeOther(part, objects));
    // Connections come after every object exists, since an outlet or action can name a constraint
    // or gesture recogniser as well as a view.
    for (const auto& c : connections) connect(c, *cls, objects, owner);
    // Layout runs last, once every constraint has been attached to its view tree.
    for (int top : topViews) static_cast<View&>(*objects[static_cast<std::size_t>(top)]).layoutIfNeeded();
    // `root` indexes the owner's view: the single view of a storyboard scene, or the one a nib's
    // `view` names.
    auto view = std::static_pointer_cast<View>(objects[static_cast<std::size_t>(root)]);
    return {std::move(view), std::move(objects)};
}

// Made before its subviews, which join it once each is made whole, as the file nests them.
std::shared_ptr<View> InterfaceScene::makeView(int index, std::vector<std::shared_ptr<Object>>& objects, bool building) const {
    const ViewPart& part = views[static_cast<std::size_t>(index)];
    std::shared_ptr<View> v;
    // With a customClass the registry makes the object, which must be registered and derive from
    // the element's kind; that check is what lets apply() static_cast to the kind's class.
    if (part.customClass) {
        auto obj = Registry::shared().make(part.customClass);
        if (!obj) elements_.fail(part.element, std::string("unknown class '") + part.customClass + "'");
        if (!fitsKind(*obj, part.kind))
            elements_.fail(part.element, std::string("class '") + part.customClass + "' is no " + part.element.name());
        v = std::dynamic_pointer_cast<View>(obj);
    } else {
        v = makeKind(part.kind);
    }
    apply(part, *v, building);
    // The view is pushed before its subviews are made, keeping its index equal to its part's
    // index; each subview is added only after its own subtree is complete.
    objects.push_back(v);
    for (int sub : part.subviews) v->addSubview(makeView(sub, objects, building));
    return v;
}

void InterfaceScene::apply(const ViewPart& part, View& v, bool building) const {
    if (part.frame) v.setFrame(*part.frame);
    if (part.resize) v.setResizeRule(part.resize);
    // Alpha, hidden, tag, corner radius and interaction are always set, from the part's defaults
    // when the file gave nothing.
    v.setAlpha(part.alpha);
    v.setHidden(part.hidden);
    if (part.background) v.setBackgroundColor(part.background);
    v.setTag(part.tag);
    v.layer().cornerRadius = part.cornerRadius;
    v.setUserInteractionEnabled(part.interaction);
    if (part.accessibilityLabel.value) v.setAccessibilityLabel(said(part.accessibilityLabel, building));
    if (part.semantic) v.setSemanticContentAttribute(*part.semantic);
    // Only the control kinds, or a class of the file's choosing, can be controls.
    const bool maybeControl = part.customClass || part.kind == ViewKind::button || part.kind == ViewKind::slider ||
                              part.kind == ViewKind::switchControl || part.kind == ViewKind::control;
    // Label, image view, visual-effect view and plain view parts without a custom class skip the
    // dynamic_cast, as their stock classes are no controls.
    if (auto* c = maybeControl ? dynamic_cast<Control*>(&v) : nullptr) {
        c->setEnabled(part.enabled);
        c->setSelected(part.selected);
    }
    switch (part.kind) {
        case ViewKind::label: static_cast<Label&>(v).setText(said(part.text, building)); break;
        case ViewKind::button: {
            auto& b = static_cast<Button&>(v);
            if (part.text.value) b.setTitle(said(part.text, building), ControlState::normal);
            if (part.selectedTitle.value) b.setTitle(said(part.selectedTitle, building), ControlState::selected);
            // Images are looked up by name only while building, so a dry run needs none of the
            // bundle's pictures.
            if (part.image && building) b.setBackgroundImage(Image::named(part.image), ControlState::normal);
            if (part.selectedImage && building) b.setBackgroundImage(Image::named(part.selectedImage), ControlState::selected);
            break;
        }
        case ViewKind::slider: {
            auto& s = static_cast<Slider&>(v);
            s.setRange(part.minimum, part.maximum);
            s.setValue(part.value);
            s.setContinuous(part.continuous);
            break;
        }
        case ViewKind::switchControl: static_cast<Switch&>(v).setOn(part.on); break;
        case ViewKind::imageView:
            if (part.image && building) static_cast<ImageView&>(v).setImage(Image::named(part.image));
            break;
        case ViewKind::visualEffectView:
            // Blur is applied only when the file gave one, passing the raw style number through.
            if (part.blur) static_cast<VisualEffectView&>(v).setEffect(BlurEffect{*part.blur});
            break;
        case ViewKind::view:
        case ViewKind::control: break;
    }
}

std::shared_ptr<Object> InterfaceScene::makeOther(const OtherPart& part,
                                                  const std::vector<std::shared_ptr<Object>>& objects) const {
    // part.view always indexes a view, since views occupy the first views.size() slots of objects.
    auto view = std::static_pointer_cast<View>(objects[static_cast<std::size_t>(part.view)]);
    if (part.kind == OtherPart::Kind::constraint) {
        auto c = std::make_shared<LayoutConstraint>(view, part.attribute, part.constant, part.safeArea);
        c->setBase(part.base);
        // A negative anchor leaves the constraint measuring from its item's superview; otherwise
        // it indexes the view it measures from.
        if (part.anchor >= 0) c->setAnchor(std::static_pointer_cast<View>(objects[static_cast<std::size_t>(part.anchor)]));
        c->setActive(part.active);
        // The constraint is held by the outermost ancestor of its item, found by walking
        // superviews; every view is already nested here, so that is the top-level view the item
        // belongs to.
        View* holder = view.get();
        while (holder->superview()) holder = holder->superview();
        holder->addConstraint(c);
        return c;
    }
    // Any part that is not a constraint is a tap or a pan recogniser.
    std::shared_ptr<GestureRecognizer> g;
    if (part.kind == OtherPart::Kind::tapGesture) {
        auto tap = std::make_shared<TapGestureRecognizer>();
        tap->setNumberOfTapsRequired(part.taps);
        g = tap;
    } else {
        auto pan = std::make_shared<PanGestureRecognizer>();
        pan->setMinimumNumberOfTouches(part.minTouches);
        pan->setMaximumNumberOfTouches(part.maxTouches);
        g = pan;
    }
    g->setEnabled(part.enabled);
    view->addGestureRecognizer(g);
    return g;
}

void InterfaceScene::connect(const Connection& c, const ClassInfo& cls, const std::vector<std::shared_ptr<Object>>& objects,
                             Object* owner) const {
    // c.object indexes objects the way elementOf reads them: views first, then the others.
    const auto& object = objects[static_cast<std::size_t>(c.object)];
    if (!c.action) {
        // Outlets are checked against the owner's class even with no owner, so a dry run catches a
        // missing outlet or one given an object of the wrong kind; only a real owner has the
        // outlet set.
        const OutletInfo* outlet = cls.outlet(c.name);
        if (!outlet) elements_.fail(c.element, "class " + cls.name + " has no outlet '" + c.name + "'");
        if (!outlet->accepts(*object)) {
            // The destination id is read back from the element only to name the refused object in
            // the message.
            const char* id = c.element.attribute("destination").value();
            elements_.fail(c.element, "outlet '" + std::string(c.name) + "' of " + cls.name + " does not take the " +
                                          elementOf(c.object).name() + " '" + id + "'");
        }
        if (owner) outlet->set(*owner, object);
        return;
    }
    const ActionFn* fn = cls.action(c.name);
    if (!fn) elements_.fail(c.element, "class " + cls.name + " has no action '" + c.name + "'");
    // Control is tested before GestureRecognizer. A control's action needs at least one known
    // event word; badEvent holds the first unknown one found while reading.
    if (auto* control = dynamic_cast<Control*>(object.get())) {
        if (!c.badEvent.empty()) elements_.fail(c.element, "unknown event '" + c.badEvent + "'");
        if (!c.events) elements_.fail(c.element, "an action of a control needs its event");
        // The owner is handed to the control as a weak pointer from weak_from_this.
        if (owner) control->addTarget(owner->weak_from_this(), c.name, *fn, c.events);
    } else if (auto* gesture = dynamic_cast<GestureRecognizer*>(object.get())) {
        // An action whose element gave an event is refused when its source is a gesture
        // recogniser.
        if (c.hasEvent) elements_.fail(c.element, "a gesture recogniser's action takes no event");
        if (owner) gesture->addTarget(owner->weak_from_this(), c.name, *fn);
    } else {
        // An outlet may take any object, but an action's source has to be a control or a
        // recogniser, so a constraint or a plain view fails here.
        elements_.fail(c.element, "the source of an action must be a control or a gesture recogniser");
    }
}

pugi::xml_node InterfaceScene::elementOf(int object) const {
    const auto i = static_cast<std::size_t>(object);
    // Maps an object index back to its element for messages: with 3 views and 2 others, index 4 is
    // others[1].
    return i < views.size() ? views[i].element : others[i - views.size()].element;
}

}  // namespace ui

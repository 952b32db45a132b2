/*
 * Builds a scene or nib straight from its pugixml elements on every call, checking attributes, ids
 * and registered classes as it goes. build() makes three passes over the container's children:
 * views, together with an attribute check of every other element; then constraints and gesture
 * recognisers; then outlets, actions and segues. A Building collects every made object in order
 * and maps ids to objects and to their element names, so later elements can refer to anything made
 * before them. With no owner the passes only check: keys are not localised, images are not looked
 * up and nothing is connected.
 */
#include "ui/InterfaceSceneBuilder.h"

#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutConstraint.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/Slider.h"
#include "ui/Switch.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/VisualEffectView.h"

#include "foundation/Bundle.h"
#include "foundation/Process.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace ui {

namespace {

// No screen needs more; the walk over the views, their layout and their release all recurse.
constexpr int kMaxViewNesting = 100;

// A made object of the file's element `kind`, fitting the element?
bool fitsKind(const Object& o, std::string_view kind) {
    // Element names map to classes; any other name, such as `view`, accepts every View.
    if (kind == "label") return dynamic_cast<const Label*>(&o);
    if (kind == "button") return dynamic_cast<const Button*>(&o);
    if (kind == "slider") return dynamic_cast<const Slider*>(&o);
    if (kind == "switch") return dynamic_cast<const Switch*>(&o);
    if (kind == "imageView") return dynamic_cast<const ImageView*>(&o);
    if (kind == "visualEffectView") return dynamic_cast<const VisualEffectView*>(&o);
    if (kind == "control") return dynamic_cast<const Control*>(&o);
    return dynamic_cast<const View*>(&o);
}

// The stock class of an element name, for a view with no customClass; `switch` gives a Switch.
std::shared_ptr<View> makeKind(std::string_view kind) {
    if (kind == "label") return std::make_shared<Label>();
    if (kind == "button") return std::make_shared<Button>();
    if (kind == "slider") return std::make_shared<Slider>();
    if (kind == "switch") return std::make_shared<Switch>();
    if (kind == "imageView") return std::make_shared<ImageView>();
    if (kind == "visualEffectView") return std::make_shared<VisualEffectView>();
    if (kind == "control") return std::make_shared<Control>();
    return std::make_shared<View>();
}

std::string localised(const char* key, bool building) {
    // On a dry run, or with no current process, the key itself is used as the text.
    if (!building || !foundation::Process::currentOrNull()) return key;
    return foundation::Bundle::main().localizedString(key);
}

// The blank-separated words of an attribute's text.
template <class F>
void forEachWord(std::string_view text, F f) {
    // Blanks are space, tab, newline and return; runs of them separate words, and leading or
    // trailing ones produce no word.
    constexpr std::string_view kBlanks = " \t\n\r";
    for (auto start = text.find_first_not_of(kBlanks); start != std::string_view::npos; start = text.find_first_not_of(kBlanks, start)) {
        // find_first_of returns npos for the last word and min clamps it to the size: "touchDown
        // valueChanged" yields touchDown, then the search resumes at 9, skips two blanks and
        // yields valueChanged.
        const auto end = std::min(text.find_first_of(kBlanks, start), text.size());
        f(text.substr(start, end - start));
        start = end;
    }
}

}  // namespace

void InterfaceSceneBuilder::remember(Building& b, pugi::xml_node n, const std::shared_ptr<Object>& o) const {
    // Every object is recorded in order, with or without an id; only one with an id can be found
    // by later elements.
    b.objects.push_back(o);
    auto id = n.attribute("id");
    if (!id) return;
    std::string key = id.value();
    // Ids are unique across all of a scene's objects, views, constraints and recognisers alike.
    if (b.byId.contains(key)) elements_.fail(n, "the id '" + key + "' is used twice");
    // The element name is kept beside the object so the outlet message can name what kind of
    // object was refused.
    b.kindOf[key] = n.name();
    b.byId[std::move(key)] = o;
}

std::shared_ptr<Object> InterfaceSceneBuilder::lookup(const Building& b, pugi::xml_node n, const char* attribute) const {
    // The attribute is required, and an id no earlier element gave fails, so an element can only
    // refer to objects made before it in build()'s passes.
    std::string id = elements_.required(n, attribute);
    auto it = b.byId.find(id);
    if (it == b.byId.end()) elements_.fail(n, "no object has the id '" + id + "'");
    return it->second;
}

std::shared_ptr<View> InterfaceSceneBuilder::makeView(pugi::xml_node n, Building& b, bool building, int depth) const {
    // Top-level views start at depth 1, so 100 nested levels pass and the 101st fails.
    if (depth > kMaxViewNesting) elements_.fail(n, "views nest deeper than " + std::to_string(kMaxViewNesting) + " levels");
    const std::string_view kind = n.name();
    // Only names in kViewElements reach here, checked by build() and by the child loop below, so
    // the find succeeds; attributes must come from the common set or the kind's own.
    elements_.checkAttributes(n, kCommonViewAttributes, &kViewElements.find(kind)->second);
    std::shared_ptr<View> v;
    // A custom class must be registered and derive from the element's kind, which is what makes
    // the dynamic_casts in applyKind succeed.
    if (auto cc = n.attribute("customClass")) {
        auto obj = Registry::shared().make(cc.value());
        if (!obj) elements_.fail(n, std::string("unknown class '") + cc.value() + "'");
        if (!fitsKind(*obj, kind)) elements_.fail(n, std::string("class '") + cc.value() + "' is no " + std::string(kind));
        v = std::dynamic_pointer_cast<View>(obj);
    } else {
        v = makeKind(kind);
    }
    // Attributes are applied and the view remembered before its children are made, so a parent
    // precedes its subviews among the objects.
    applyCommon(n, *v);
    applyKind(n, kind, *v, building);
    remember(b, n, v);
    for (auto child : n.children()) {
        // Text and comments between view elements are skipped; any other element inside a view
        // fails.
        if (child.type() != pugi::node_element) continue;
        if (!kViewElements.contains(child.name())) elements_.fail(child, "a view holds only views");
        v->addSubview(makeView(child, b, building, depth + 1));
    }
    return v;
}

void InterfaceSceneBuilder::applyCommon(pugi::xml_node n, View& v) const {
    if (auto f = n.attribute("frame")) {
        double xywh[4];
        // Four numbers are needed: frame="0 20 320 44" sets x 0, y 20, width 320 and height 44.
        if (!InterfaceElements::numbers(f.value(), xywh, 4)) elements_.fail(n, "frame takes four numbers: x y width height");
        v.setFrame({xywh[0], xywh[1], xywh[2], xywh[3]});
    }
    if (auto r = n.attribute("resize")) {
        unsigned rule = resizeNone;
        // Each word ORs its flag into the rule, so "width height" gives resizeWidth |
        // resizeHeight; any other word fails.
        forEachWord(r.value(), [&](std::string_view word) {
            if (word == "width") rule |= resizeWidth;
            else if (word == "height") rule |= resizeHeight;
            else elements_.fail(n, "resize takes width and/or height, not '" + std::string(word) + "'");
        });
        // A resize attribute holding only blanks yields no word and is refused.
        if (rule == resizeNone) elements_.fail(n, "resize takes width and/or height");
        v.setResizeRule(rule);
    }
    v.setAlpha(elements_.number(n, "alpha", 1));
    v.setHidden(elements_.flag(n, "hidden", false));
    if (auto c = n.attribute("backgroundColor")) {
        const std::string_view text = c.value();
        // "clear" is matched before hex parsing; anything else goes to Color::fromHex, and an
        // empty result fails.
        auto color = text == "clear" ? std::optional<Color>(Color::clear()) : Color::fromHex(text);
        if (!color) elements_.fail(n, "backgroundColor takes #RRGGBB, #RRGGBBAA or clear, not '" + std::string(text) + "'");
        v.setBackgroundColor(color);
    }
    v.setTag(elements_.integer(n, "tag", 0));
    v.layer().cornerRadius = elements_.number(n, "cornerRadius", 0);
    v.setUserInteractionEnabled(elements_.flag(n, "userInteraction", true));
    if (auto label = n.attribute("accessibilityLabel")) v.setAccessibilityLabel(label.value());
    if (auto s = n.attribute("semantic")) {
        const std::string_view text = s.value();
        if (text == "forceLeftToRight") v.setSemanticContentAttribute(SemanticContentAttribute::forceLeftToRight);
        else if (text == "forceRightToLeft") v.setSemanticContentAttribute(SemanticContentAttribute::forceRightToLeft);
        else if (text != "unspecified") elements_.fail(n, "semantic takes unspecified, forceLeftToRight or forceRightToLeft");
    }
}

void InterfaceSceneBuilder::applyKind(pugi::xml_node n, std::string_view kind, View& v, bool building) const {
    // Any view that turns out to be a control, a custom class included, takes enabled and
    // selected.
    if (auto* c = dynamic_cast<Control*>(&v)) {
        c->setEnabled(elements_.flag(n, "enabled", true));
        c->setSelected(elements_.flag(n, "selected", false));
    }
    if (kind == "label") {
        auto& l = dynamic_cast<Label&>(v);
        // textKey wins over text; with neither, the label is set to pugixml's empty attribute
        // value.
        l.setText(n.attribute("textKey") ? localised(n.attribute("textKey").value(), building) : n.attribute("text").value());
    } else if (kind == "button") {
        auto& b = dynamic_cast<Button&>(v);
        // titleKey wins over title for the normal state; with neither, the normal title is left
        // unset.
        if (auto k = n.attribute("titleKey")) b.setTitle(localised(k.value(), building), ControlState::normal);
        else if (auto t = n.attribute("title")) b.setTitle(t.value(), ControlState::normal);
        if (auto t = n.attribute("selectedTitle")) b.setTitle(t.value(), ControlState::selected);
        // Background images are fetched by name only while building.
        if (auto i = n.attribute("image"); i && building) b.setBackgroundImage(Image::named(i.value()), ControlState::normal);
        if (auto i = n.attribute("selectedImage"); i && building) b.setBackgroundImage(Image::named(i.value()), ControlState::selected);
    } else if (kind == "slider") {
        auto& s = dynamic_cast<Slider&>(v);
        const float lo = elements_.single(n, "min", 0), hi = elements_.single(n, "max", 1);
        // The range must be strictly increasing: min 5 max 5 fails, min 0 max 10 passes.
        if (!(lo < hi)) elements_.fail(n, "min must lie below max");
        s.setRange(lo, hi);
        // With no value attribute the slider starts at min.
        s.setValue(elements_.single(n, "value", lo));
        s.setContinuous(elements_.flag(n, "continuous", true));
    } else if (kind == "switch") {
        dynamic_cast<Switch&>(v).setOn(elements_.flag(n, "on", false));
    } else if (kind == "imageView") {
        if (auto i = n.attribute("image"); i && building) dynamic_cast<ImageView&>(v).setImage(Image::named(i.value()));
    } else if (kind == "visualEffectView") {
        // The effect is set only when the element has blur, passing its number through as the raw
        // style.
        if (n.attribute("blur")) dynamic_cast<VisualEffectView&>(v).setEffect(BlurEffect{elements_.integer(n, "blur", 0, 0)});
    }
}

void InterfaceSceneBuilder::makeConstraint(pugi::xml_node n, Building& b) const {
    // The item must name a view; an id belonging to an earlier constraint or recogniser fails
    // here.
    auto item = std::dynamic_pointer_cast<View>(lookup(b, n, "item"));
    if (!item) elements_.fail(n, "the item of a constraint must be a view");
    auto attr = kLayoutAttributes.find(elements_.required(n, "attribute"));
    if (attr == kLayoutAttributes.end()) elements_.fail(n, "attribute takes top, bottom, leading, trailing, width, height or none");
    // constant has to be written out even though number() is given a default.
    if (!n.attribute("constant")) elements_.fail(n, "needs the attribute 'constant'");
    bool safeArea = false;
    if (auto s = n.attribute("safeArea")) {
        if (std::string_view(s.value()) != "top") elements_.fail(n, "safeArea takes top");
        safeArea = true;
    }
    auto c = std::make_shared<LayoutConstraint>(item, attr->second, elements_.number(n, "constant", 0), safeArea);
    c->setBase(elements_.number(n, "base", 0));
    c->setActive(elements_.flag(n, "active", true));
    // The constraint joins the outermost ancestor of its item; pass one has nested every view, so
    // this is the item's top-level view.
    View* holder = item.get();
    while (holder->superview()) holder = holder->superview();
    holder->addConstraint(c);
    remember(b, n, c);
}

void InterfaceSceneBuilder::makeGesture(pugi::xml_node n, Building& b) const {
    auto view = std::dynamic_pointer_cast<View>(lookup(b, n, "view"));
    if (!view) elements_.fail(n, "a gesture recogniser belongs to a view");
    std::shared_ptr<GestureRecognizer> g;
    // Only tapGesture and panGesture elements are passed in, so the else branch makes the pan.
    if (std::string_view(n.name()) == "tapGesture") {
        auto tap = std::make_shared<TapGestureRecognizer>();
        // Counts must be whole and at least 1; maxTouches defaults to 1000.
        tap->setNumberOfTapsRequired(elements_.integer(n, "taps", 1, 1));
        g = tap;
    } else {
        auto pan = std::make_shared<PanGestureRecognizer>();
        pan->setMinimumNumberOfTouches(elements_.integer(n, "minTouches", 1, 1));
        pan->setMaximumNumberOfTouches(elements_.integer(n, "maxTouches", 1000, 1));
        g = pan;
    }
    g->setEnabled(elements_.flag(n, "enabled", true));
    view->addGestureRecognizer(g);
    remember(b, n, g);
}

void InterfaceSceneBuilder::connectOutlet(pugi::xml_node n, const Building& b, const ClassInfo& cls, Object* owner) const {
    std::string property = elements_.required(n, "property");
    // The outlet must exist on the owner's class whether or not an owner is given, so dry runs
    // check it too.
    const OutletInfo* outlet = cls.outlet(property);
    if (!outlet) elements_.fail(n, "class " + cls.name + " has no outlet '" + property + "'");
    auto target = lookup(b, n, "destination");
    if (!outlet->accepts(*target))
        elements_.fail(n, "outlet '" + property + "' of " + cls.name + " does not take the " +
                              std::string(b.kindOf.find(n.attribute("destination").value())->second) + " '" +
                              n.attribute("destination").value() + "'");
    if (owner) outlet->set(*owner, target);
}

void InterfaceSceneBuilder::connectAction(pugi::xml_node n, const Building& b, const ClassInfo& cls, Object* owner) const {
    std::string selector = elements_.required(n, "selector");
    const ActionFn* fn = cls.action(selector);
    if (!fn) elements_.fail(n, "class " + cls.name + " has no action '" + selector + "'");
    auto source = lookup(b, n, "source");
    if (auto* control = dynamic_cast<Control*>(source.get())) {
        unsigned events = 0;
        // A missing event attribute reads as pugixml's empty value and gives no words, so events
        // stays 0 and the next check fails; each known word ORs its bit into the mask.
        forEachWord(n.attribute("event").value(), [&](std::string_view word) {
            auto e = kEvents.find(word);
            if (e == kEvents.end()) elements_.fail(n, "unknown event '" + std::string(word) + "'");
            events |= e->second;
        });
        if (!events) elements_.fail(n, "an action of a control needs its event");
        if (owner) control->addTarget(owner->weak_from_this(), selector, *fn, events);
    } else if (auto* gesture = dynamic_cast<GestureRecognizer*>(source.get())) {
        // For a recogniser the mere presence of event fails, even when it is empty.
        if (n.attribute("event")) elements_.fail(n, "a gesture recogniser's action takes no event");
        if (owner) gesture->addTarget(owner->weak_from_this(), selector, *fn);
    } else {
        // Sources that are neither, such as constraints or plain views, fail.
        elements_.fail(n, "the source of an action must be a control or a gesture recogniser");
    }
}

const ClassInfo& InterfaceSceneBuilder::ownerClassInfo(pugi::xml_node container) const {
    // A nib names its controller in `owner`, a storyboard scene in `class`.
    const char* key = kind_ == InterfaceFile::Kind::nib ? "owner" : "class";
    std::string name = elements_.required(container, key);
    const ClassInfo* cls = Registry::shared().find(name);
    if (!cls) elements_.fail(container, "unknown class '" + name + "'");
    return *cls;
}

InterfaceFile::Built InterfaceSceneBuilder::build(pugi::xml_node container, Object* owner) const {
    const ClassInfo& cls = ownerClassInfo(container);
    if (owner) {
        const ClassInfo* actual = Registry::shared().classOf(*owner);
        // An owner of another registered type is refused; one the registry cannot classify passes.
        if (actual && actual->type != cls.type) elements_.fail(container, "the owner is a " + actual->name + ", the file expects a " + cls.name);
    }
    const bool building = owner != nullptr;
    Building b;
    for (auto child : container.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        const auto other = kOtherElements.find(name);
        // Pass one makes views at depth 1 in file order and checks the attributes of every other
        // element, so a bad attribute fails before any constraint is made; segue is an unknown
        // element in a nib.
        if (kViewElements.contains(name)) b.topViews.push_back(makeView(child, b, building, 1));
        else if (other == kOtherElements.end() || (name == "segue" && kind_ == InterfaceFile::Kind::nib)) elements_.fail(child, "unknown element");
        else elements_.checkAttributes(child, other->second);
    }
    std::shared_ptr<View> root;
    if (kind_ == InterfaceFile::Kind::storyboard) {
        // A storyboard scene must hold exactly one top-level view, and it becomes the root.
        if (b.topViews.size() != 1) elements_.fail(container, "a scene holds exactly one view, the controller's");
        root = b.topViews.front();
    } else {
        // A nib's `view` must name one of its top-level views, not a subview or an object of
        // another kind.
        root = std::dynamic_pointer_cast<View>(lookup(b, container, "view"));
        if (!root || std::find(b.topViews.begin(), b.topViews.end(), root) == b.topViews.end())
            elements_.fail(container, "the owner's view must be a top-level view");
    }
    // Pass two runs after every view has its id, so constraints and recognisers can refer to any
    // view wherever it stands in the file.
    for (auto child : container.children()) {
        const std::string_view name = child.name();
        if (name == "constraint") makeConstraint(child, b);
        else if (name == "tapGesture" || name == "panGesture") makeGesture(child, b);
    }
    // Pass three comes last because outlets and actions may name constraints and recognisers as
    // well as views.
    for (auto child : container.children()) {
        const std::string_view name = child.name();
        if (name == "outlet") connectOutlet(child, b, cls, owner);
        else if (name == "action") connectAction(child, b, cls, owner);
        else if (name == "segue") checkSegue(child);
    }
    // Layout runs once every constraint has been attached.
    for (const auto& v : b.topViews) v->layoutIfNeeded();
    return {root, std::move(b.objects), std::move(b.byId)};
}

void InterfaceSceneBuilder::checkSegue(pugi::xml_node n) const {
    // Segues are only checked here: the id must be present and the destination must be a known
    // scene, and animated is read just to validate its value.
    elements_.required(n, "id");
    std::string dest = elements_.required(n, "destination");
    if (!scenes_.contains(dest)) elements_.fail(n, "no scene has the id '" + dest + "'");
    elements_.flag(n, "animated", true);
}

}  // namespace ui

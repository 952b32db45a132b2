#include "ui/InterfaceFile.h"

#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutConstraint.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/Registry.h"
#include "ui/Slider.h"
#include "ui/Switch.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewController.h"
#include "ui/VisualEffectView.h"

#include "foundation/Bundle.h"
#include "foundation/Process.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace ui {

namespace {

using Attributes = std::set<std::string>;

const Attributes kCommonViewAttributes = {"id", "customClass", "frame", "alpha", "hidden", "backgroundColor", "tag",
                                          "cornerRadius", "userInteraction", "accessibilityLabel", "semantic"};
const std::map<std::string, Attributes> kViewElements = {
    {"view", {}},
    {"label", {"text", "textKey"}},
    {"button", {"title", "titleKey", "selectedTitle", "image", "selectedImage", "enabled", "selected"}},
    {"slider", {"min", "max", "value", "continuous", "enabled"}},
    {"switch", {"on", "enabled"}},
    {"imageView", {"image"}},
    {"visualEffectView", {"blur"}},
    {"control", {"enabled"}},
};
const std::map<std::string, Attributes> kOtherElements = {
    {"constraint", {"id", "item", "attribute", "constant", "base", "safeArea", "active"}},
    {"tapGesture", {"id", "view", "taps", "enabled"}},
    {"panGesture", {"id", "view", "minTouches", "maxTouches", "enabled"}},
    {"outlet", {"property", "destination"}},
    {"action", {"selector", "source", "event"}},
    {"segue", {"id", "destination", "animated"}},
};
const std::map<std::string, LayoutAttribute> kLayoutAttributes = {
    {"top", LayoutAttribute::top},         {"bottom", LayoutAttribute::bottom}, {"leading", LayoutAttribute::leading},
    {"trailing", LayoutAttribute::trailing}, {"width", LayoutAttribute::width},   {"height", LayoutAttribute::height},
    {"none", LayoutAttribute::none},
};
const std::map<std::string, unsigned> kEvents = {
    {"touchDown", touchDown},           {"touchUpInside", touchUpInside}, {"touchUpOutside", touchUpOutside},
    {"touchCancel", touchCancel},       {"valueChanged", valueChanged},
};

// A made object of the file's element `kind`, fitting the element?
bool fitsKind(const Object& o, const std::string& kind) {
    if (kind == "label") return dynamic_cast<const Label*>(&o);
    if (kind == "button") return dynamic_cast<const Button*>(&o);
    if (kind == "slider") return dynamic_cast<const Slider*>(&o);
    if (kind == "switch") return dynamic_cast<const Switch*>(&o);
    if (kind == "imageView") return dynamic_cast<const ImageView*>(&o);
    if (kind == "visualEffectView") return dynamic_cast<const VisualEffectView*>(&o);
    if (kind == "control") return dynamic_cast<const Control*>(&o);
    return dynamic_cast<const View*>(&o);
}

std::shared_ptr<View> makeKind(const std::string& kind) {
    if (kind == "label") return std::make_shared<Label>();
    if (kind == "button") return std::make_shared<Button>();
    if (kind == "slider") return std::make_shared<Slider>();
    if (kind == "switch") return std::make_shared<Switch>();
    if (kind == "imageView") return std::make_shared<ImageView>();
    if (kind == "visualEffectView") return std::make_shared<VisualEffectView>();
    if (kind == "control") return std::make_shared<Control>();
    return std::make_shared<View>();
}

struct InterfaceCache {
    std::map<std::string, std::shared_ptr<const InterfaceFile>> files;
};

}  // namespace

struct InterfaceFile::Impl {
    std::string fileName;
    std::string text;
    pugi::xml_document doc;
    Kind kind = Kind::storyboard;
    std::string initial;
    std::string owner;
    std::map<std::string, pugi::xml_node> scenes;

    // What one build made, by id, with the element kind of each for messages.
    struct Building {
        std::map<std::string, std::shared_ptr<Object>> byId;
        std::map<std::string, std::string> kindOf;
        std::vector<std::shared_ptr<Object>> objects;
        std::vector<std::shared_ptr<View>> topViews;
    };

    int lineOf(pugi::xml_node n) const {
        auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, n.offset_debug()));
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
    }

    [[noreturn]] void fail(pugi::xml_node n, const std::string& what) const {
        std::string element = std::string("<") + n.name();
        for (const char* key : {"id", "property", "selector", "class", "owner"}) {
            if (auto a = n.attribute(key)) {
                element += std::string(" ") + key + "=\"" + a.value() + "\"";
                break;
            }
        }
        throw InterfaceFileError(fileName + ":" + std::to_string(lineOf(n)) + ": " + element + ">: " + what);
    }

    std::string required(pugi::xml_node n, const char* name) const {
        auto a = n.attribute(name);
        if (!a || std::string(a.value()).empty()) fail(n, std::string("needs the attribute '") + name + "'");
        return a.value();
    }

    double number(pugi::xml_node n, const char* name, double fallback) const {
        auto a = n.attribute(name);
        if (!a) return fallback;
        char* end = nullptr;
        std::string v = a.value();
        double d = std::strtod(v.c_str(), &end);
        if (v.empty() || *end != '\0' || !std::isfinite(d)) fail(n, std::string(name) + " takes a number, not '" + v + "'");
        return d;
    }

    // Single precision, as slider values are; checked before the conversion, undefined out of range.
    float single(pugi::xml_node n, const char* name, double fallback) const {
        const double d = number(n, name, fallback);
        if (std::abs(d) > std::numeric_limits<float>::max()) fail(n, std::string(name) + " is out of range");
        return static_cast<float>(d);
    }

    // Whole numbers from `least` up; checked before the conversion, which is undefined out of range.
    int integer(pugi::xml_node n, const char* name, int fallback, int least = std::numeric_limits<int>::min()) const {
        const double d = number(n, name, fallback);
        if (!(d >= least && d <= std::numeric_limits<int>::max()) || d != std::trunc(d))
            fail(n, std::string(name) + " takes a whole number from " + std::to_string(least) + ", not '" +
                        n.attribute(name).value() + "'");
        return static_cast<int>(d);
    }

    bool flag(pugi::xml_node n, const char* name, bool fallback) const {
        auto a = n.attribute(name);
        if (!a) return fallback;
        std::string v = a.value();
        if (v == "yes") return true;
        if (v == "no") return false;
        fail(n, std::string(name) + " takes yes or no, not '" + v + "'");
    }

    void checkAttributes(pugi::xml_node n, const Attributes& allowed, const Attributes* more = nullptr) const {
        for (auto a : n.attributes()) {
            std::string name = a.name();
            if (!allowed.contains(name) && !(more && more->contains(name))) fail(n, "unknown attribute '" + name + "'");
        }
    }

    void remember(Building& b, pugi::xml_node n, const std::shared_ptr<Object>& o) const {
        b.objects.push_back(o);
        auto id = n.attribute("id");
        if (!id) return;
        std::string key = id.value();
        if (b.byId.contains(key)) fail(n, "the id '" + key + "' is used twice");
        b.byId[key] = o;
        b.kindOf[key] = n.name();
    }

    std::shared_ptr<Object> lookup(const Building& b, pugi::xml_node n, const char* attribute) const {
        std::string id = required(n, attribute);
        auto it = b.byId.find(id);
        if (it == b.byId.end()) fail(n, "no object has the id '" + id + "'");
        return it->second;
    }

    std::string localised(const std::string& key, bool building) const {
        if (!building || !foundation::Process::currentOrNull()) return key;
        return foundation::Bundle::main().localizedString(key);
    }

    std::shared_ptr<View> makeView(pugi::xml_node n, Building& b, bool building) const {
        const std::string kind = n.name();
        checkAttributes(n, kCommonViewAttributes, &kViewElements.at(kind));
        std::shared_ptr<View> v;
        if (auto cc = n.attribute("customClass")) {
            auto obj = Registry::shared().make(cc.value());
            if (!obj) fail(n, std::string("unknown class '") + cc.value() + "'");
            if (!fitsKind(*obj, kind)) fail(n, std::string("class '") + cc.value() + "' is no " + kind);
            v = std::dynamic_pointer_cast<View>(obj);
        } else {
            v = makeKind(kind);
        }
        applyCommon(n, *v);
        applyKind(n, kind, *v, building);
        remember(b, n, v);
        for (auto child : n.children()) {
            if (child.type() != pugi::node_element) continue;
            if (!kViewElements.contains(child.name())) fail(child, "a view holds only views");
            v->addSubview(makeView(child, b, building));
        }
        return v;
    }

    void applyCommon(pugi::xml_node n, View& v) const {
        if (auto f = n.attribute("frame")) {
            std::istringstream in(f.value());
            double x, y, w, h;
            std::string rest;
            if (!(in >> x >> y >> w >> h) || (in >> rest)) fail(n, "frame takes four numbers: x y width height");
            v.setFrame({x, y, w, h});
        }
        v.setAlpha(number(n, "alpha", 1));
        v.setHidden(flag(n, "hidden", false));
        if (auto c = n.attribute("backgroundColor")) {
            std::string text = c.value();
            auto color = text == "clear" ? std::optional<Color>(Color::clear()) : Color::fromHex(text);
            if (!color) fail(n, "backgroundColor takes #RRGGBB, #RRGGBBAA or clear, not '" + text + "'");
            v.setBackgroundColor(color);
        }
        v.setTag(integer(n, "tag", 0));
        v.layer().cornerRadius = number(n, "cornerRadius", 0);
        v.setUserInteractionEnabled(flag(n, "userInteraction", true));
        v.setAccessibilityLabel(n.attribute("accessibilityLabel").value());
        if (auto s = n.attribute("semantic")) {
            std::string text = s.value();
            if (text == "forceLeftToRight") v.setSemanticContentAttribute(SemanticContentAttribute::forceLeftToRight);
            else if (text == "forceRightToLeft") v.setSemanticContentAttribute(SemanticContentAttribute::forceRightToLeft);
            else if (text != "unspecified") fail(n, "semantic takes unspecified, forceLeftToRight or forceRightToLeft");
        }
    }

    void applyKind(pugi::xml_node n, const std::string& kind, View& v, bool building) const {
        if (auto* c = dynamic_cast<Control*>(&v)) {
            c->setEnabled(flag(n, "enabled", true));
            c->setSelected(flag(n, "selected", false));
        }
        if (kind == "label") {
            auto& l = dynamic_cast<Label&>(v);
            l.setText(n.attribute("textKey") ? localised(n.attribute("textKey").value(), building) : n.attribute("text").value());
        } else if (kind == "button") {
            auto& b = dynamic_cast<Button&>(v);
            if (auto k = n.attribute("titleKey")) b.setTitle(localised(k.value(), building), ControlState::normal);
            else if (auto t = n.attribute("title")) b.setTitle(t.value(), ControlState::normal);
            if (auto t = n.attribute("selectedTitle")) b.setTitle(t.value(), ControlState::selected);
            if (auto i = n.attribute("image")) b.setBackgroundImage(Image::named(i.value()), ControlState::normal);
            if (auto i = n.attribute("selectedImage")) b.setBackgroundImage(Image::named(i.value()), ControlState::selected);
        } else if (kind == "slider") {
            auto& s = dynamic_cast<Slider&>(v);
            const float lo = single(n, "min", 0), hi = single(n, "max", 1);
            if (!(lo < hi)) fail(n, "min must lie below max");
            s.setRange(lo, hi);
            s.setValue(single(n, "value", lo));
            s.setContinuous(flag(n, "continuous", true));
        } else if (kind == "switch") {
            dynamic_cast<Switch&>(v).setOn(flag(n, "on", false));
        } else if (kind == "imageView") {
            if (auto i = n.attribute("image")) dynamic_cast<ImageView&>(v).setImage(Image::named(i.value()));
        } else if (kind == "visualEffectView") {
            if (n.attribute("blur")) dynamic_cast<VisualEffectView&>(v).setEffect(BlurEffect{integer(n, "blur", 0, 0)});
        }
    }

    void makeConstraint(pugi::xml_node n, Building& b) const {
        auto item = std::dynamic_pointer_cast<View>(lookup(b, n, "item"));
        if (!item) fail(n, "the item of a constraint must be a view");
        auto attr = kLayoutAttributes.find(required(n, "attribute"));
        if (attr == kLayoutAttributes.end()) fail(n, "attribute takes top, bottom, leading, trailing, width, height or none");
        if (!n.attribute("constant")) fail(n, "needs the attribute 'constant'");
        bool safeArea = false;
        if (auto s = n.attribute("safeArea")) {
            if (std::string(s.value()) != "top") fail(n, "safeArea takes top");
            safeArea = true;
        }
        auto c = std::make_shared<LayoutConstraint>(item, attr->second, number(n, "constant", 0), safeArea);
        c->setBase(number(n, "base", 0));
        c->setActive(flag(n, "active", true));
        View* holder = item.get();
        while (holder->superview()) holder = holder->superview();
        holder->addConstraint(c);
        remember(b, n, c);
    }

    void makeGesture(pugi::xml_node n, Building& b) const {
        auto view = std::dynamic_pointer_cast<View>(lookup(b, n, "view"));
        if (!view) fail(n, "a gesture recogniser belongs to a view");
        std::shared_ptr<GestureRecognizer> g;
        if (std::string(n.name()) == "tapGesture") {
            auto tap = std::make_shared<TapGestureRecognizer>();
            tap->setNumberOfTapsRequired(integer(n, "taps", 1, 1));
            g = tap;
        } else {
            auto pan = std::make_shared<PanGestureRecognizer>();
            pan->setMinimumNumberOfTouches(integer(n, "minTouches", 1, 1));
            pan->setMaximumNumberOfTouches(integer(n, "maxTouches", 1000, 1));
            g = pan;
        }
        g->setEnabled(flag(n, "enabled", true));
        view->addGestureRecognizer(g);
        remember(b, n, g);
    }

    void connectOutlet(pugi::xml_node n, const Building& b, const ClassInfo& cls, Object* owner) const {
        std::string property = required(n, "property");
        const OutletInfo* outlet = cls.outlet(property);
        if (!outlet) fail(n, "class " + cls.name + " has no outlet '" + property + "'");
        auto target = lookup(b, n, "destination");
        if (!outlet->accepts(*target))
            fail(n, "outlet '" + property + "' of " + cls.name + " does not take the " + b.kindOf.at(n.attribute("destination").value()) +
                        " '" + n.attribute("destination").value() + "'");
        if (owner) outlet->set(*owner, target);
    }

    void connectAction(pugi::xml_node n, const Building& b, const ClassInfo& cls, Object* owner) const {
        std::string selector = required(n, "selector");
        const ActionFn* fn = cls.action(selector);
        if (!fn) fail(n, "class " + cls.name + " has no action '" + selector + "'");
        auto source = lookup(b, n, "source");
        if (auto* control = dynamic_cast<Control*>(source.get())) {
            unsigned events = 0;
            std::istringstream in(n.attribute("event").value());
            for (std::string word; in >> word;) {
                auto e = kEvents.find(word);
                if (e == kEvents.end()) fail(n, "unknown event '" + word + "'");
                events |= e->second;
            }
            if (!events) fail(n, "an action of a control needs its event");
            if (owner) control->addTarget(owner->weak_from_this(), selector, *fn, events);
        } else if (auto* gesture = dynamic_cast<GestureRecognizer*>(source.get())) {
            if (n.attribute("event")) fail(n, "a gesture recogniser's action takes no event");
            if (owner) gesture->addTarget(owner->weak_from_this(), selector, *fn);
        } else {
            fail(n, "the source of an action must be a control or a gesture recogniser");
        }
    }

    const ClassInfo& ownerClassInfo(pugi::xml_node container) const {
        const char* key = kind == Kind::nib ? "owner" : "class";
        std::string name = required(container, key);
        const ClassInfo* cls = Registry::shared().find(name);
        if (!cls) fail(container, "unknown class '" + name + "'");
        return *cls;
    }

    // Makes everything of one scene or of the nib; with no owner it only checks.
    Built build(pugi::xml_node container, Object* owner) const {
        const ClassInfo& cls = ownerClassInfo(container);
        if (owner) {
            const ClassInfo* actual = Registry::shared().classOf(*owner);
            if (actual && actual->type != cls.type) fail(container, "the owner is a " + actual->name + ", the file expects a " + cls.name);
        }
        const bool building = owner != nullptr;
        Building b;
        for (auto child : container.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string name = child.name();
            if (kViewElements.contains(name)) b.topViews.push_back(makeView(child, b, building));
            else if (!kOtherElements.contains(name) || (name == "segue" && kind == Kind::nib)) fail(child, "unknown element");
            else checkAttributes(child, kOtherElements.at(name));
        }
        std::shared_ptr<View> root;
        if (kind == Kind::storyboard) {
            if (b.topViews.size() != 1) fail(container, "a scene holds exactly one view, the controller's");
            root = b.topViews.front();
        } else {
            root = std::dynamic_pointer_cast<View>(lookup(b, container, "view"));
            if (!root || std::find(b.topViews.begin(), b.topViews.end(), root) == b.topViews.end())
                fail(container, "the owner's view must be a top-level view");
        }
        for (auto child : container.children()) {
            std::string name = child.name();
            if (name == "constraint") makeConstraint(child, b);
            else if (name == "tapGesture" || name == "panGesture") makeGesture(child, b);
        }
        for (auto child : container.children()) {
            std::string name = child.name();
            if (name == "outlet") connectOutlet(child, b, cls, owner);
            else if (name == "action") connectAction(child, b, cls, owner);
            else if (name == "segue") checkSegue(child);
        }
        for (const auto& v : b.topViews) v->layoutIfNeeded();
        return {root, std::move(b.objects), std::move(b.byId)};
    }

    void checkSegue(pugi::xml_node n) const {
        required(n, "id");
        std::string dest = required(n, "destination");
        if (!scenes.contains(dest)) fail(n, "no scene has the id '" + dest + "'");
        flag(n, "animated", true);
    }

    void check() {
        pugi::xml_node root = doc.document_element();
        std::string name = root.name();
        if (name == "storyboard") {
            kind = Kind::storyboard;
            checkAttributes(root, {"initial"});
            std::set<std::string> identifiers;
            for (auto scene : root.children()) {
                if (scene.type() != pugi::node_element) continue;
                if (std::string(scene.name()) != "scene") fail(scene, "a storyboard holds only scenes");
                checkAttributes(scene, {"id", "class", "identifier"});
                std::string id = required(scene, "id");
                if (scenes.contains(id)) fail(scene, "the scene id '" + id + "' is used twice");
                if (auto ident = scene.attribute("identifier"); ident && !identifiers.insert(ident.value()).second)
                    fail(scene, std::string("the identifier '") + ident.value() + "' is used twice");
                scenes[id] = scene;
            }
            initial = required(root, "initial");
            if (!scenes.contains(initial)) fail(root, "no scene has the id '" + initial + "'");
            for (const auto& [id, scene] : scenes) checkContainer(scene);
        } else if (name == "nib") {
            kind = Kind::nib;
            checkAttributes(root, {"owner", "view"});
            owner = required(root, "owner");
            checkContainer(root);
        } else {
            fail(root, "an interface file is a <storyboard> or a <nib>");
        }
    }

    void checkContainer(pugi::xml_node container) const {
        const ClassInfo& cls = ownerClassInfo(container);
        auto probe = cls.factory();
        if (!dynamic_cast<ViewController*>(probe.get())) fail(container, "class '" + cls.name + "' is no view controller");
        build(container, nullptr);
    }
};

InterfaceFile::InterfaceFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
InterfaceFile::~InterfaceFile() = default;

std::shared_ptr<const InterfaceFile> InterfaceFile::parse(const std::string& text, const std::string& fileName) {
    auto impl = std::make_unique<Impl>();
    impl->fileName = fileName;
    impl->text = text;
    auto result = impl->doc.load_buffer(impl->text.data(), impl->text.size());
    if (!result) {
        auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, result.offset));
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
        throw InterfaceFileError(fileName + ":" + std::to_string(line) + ": not well-formed XML: " + result.description());
    }
    impl->check();
    return std::shared_ptr<const InterfaceFile>(new InterfaceFile(std::move(impl)));
}

std::shared_ptr<const InterfaceFile> InterfaceFile::load(const std::filesystem::path& file) {
    auto* process = foundation::Process::currentOrNull();
    if (process) {
        auto& cache = process->state<InterfaceCache>().files;
        if (auto it = cache.find(file.string()); it != cache.end()) return it->second;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw InterfaceFileError(file.filename().string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = parse(text.str(), file.filename().string());
    if (process) process->state<InterfaceCache>().files[file.string()] = parsed;
    return parsed;
}

InterfaceFile::Kind InterfaceFile::kind() const { return impl_->kind; }
const std::string& InterfaceFile::fileName() const { return impl_->fileName; }
const std::string& InterfaceFile::initialScene() const { return impl_->initial; }
const std::string& InterfaceFile::ownerClass() const { return impl_->owner; }

std::optional<std::string> InterfaceFile::sceneWithIdentifier(const std::string& identifier) const {
    for (const auto& [id, scene] : impl_->scenes)
        if (identifier == scene.attribute("identifier").value() && scene.attribute("identifier")) return id;
    return std::nullopt;
}

std::vector<std::string> InterfaceFile::scenes() const {
    std::vector<std::string> out;
    for (const auto& [id, scene] : impl_->scenes) out.push_back(id);
    return out;
}

std::string InterfaceFile::sceneClass(const std::string& sceneId) const {
    auto it = impl_->scenes.find(sceneId);
    return it == impl_->scenes.end() ? std::string() : it->second.attribute("class").value();
}

std::optional<SegueInfo> InterfaceFile::segue(const std::string& sceneId, const std::string& identifier) const {
    auto it = impl_->scenes.find(sceneId);
    if (it == impl_->scenes.end()) return std::nullopt;
    for (auto s : it->second.children("segue"))
        if (identifier == s.attribute("id").value())
            return SegueInfo{identifier, s.attribute("destination").value(), std::string(s.attribute("animated").value()) != "no"};
    return std::nullopt;
}

InterfaceFile::Built InterfaceFile::instantiate(const std::string& sceneId, Object& owner) const {
    pugi::xml_node container = impl_->doc.document_element();
    if (impl_->kind == Kind::storyboard) {
        auto it = impl_->scenes.find(sceneId);
        if (it == impl_->scenes.end()) throw InterfaceFileError(impl_->fileName + ": no scene '" + sceneId + "'");
        container = it->second;
    }
    return impl_->build(container, &owner);
}

}  // namespace ui

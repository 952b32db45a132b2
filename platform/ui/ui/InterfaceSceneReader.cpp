/*
 * Reads one storyboard scene, or a nib's contents, into an InterfaceScene of plain parts, checking
 * the file as it goes. `read` walks the container three times. The first pass reads the views
 * depth first, each getting its index in scene.views and an id entry. The second reads constraints
 * and gestures, which name views by id and are numbered after the last view. The third reads
 * outlets, actions and segues, which may name any numbered object. Since every view is read before
 * any other part, a number below views.size() is always a view.
 */
#include "ui/InterfaceSceneReader.h"

#include "ui/Control.h"

#include <algorithm>
#include <string_view>

namespace ui {

namespace {

// No screen needs more; the walk over the views, their layout and their release all recurse.
constexpr int kMaxViewNesting = 100;

using ViewKind = InterfaceScene::ViewKind;

// readView looks each view element's name up here without checking for a miss, so every name
// accepted as a view element needs an entry.
const std::map<std::string, ViewKind, std::less<>> kViewKinds = {
    {"view", ViewKind::view},
    {"label", ViewKind::label},
    {"button", ViewKind::button},
    {"slider", ViewKind::slider},
    {"switch", ViewKind::switchControl},
    {"imageView", ViewKind::imageView},
    {"visualEffectView", ViewKind::visualEffectView},
    {"control", ViewKind::control},
};

// The blank-separated words of an attribute's text.
template <class F>
void forEachWord(std::string_view text, F f) {
    constexpr std::string_view kBlanks = " \t\n\r";
    for (auto start = text.find_first_not_of(kBlanks); start != std::string_view::npos;
         start = text.find_first_not_of(kBlanks, start)) {
        // With no blank after the word, find_first_of gives npos and min clamps it to the end. For
        // example, "width  height" yields "width" (0 to 5), then the next search starts at 5 and
        // skips to 7, and yields "height".
        const auto end = std::min(text.find_first_of(kBlanks, start), text.size());
        f(text.substr(start, end - start));
        start = end;
    }
}

// The words of `resize`: the phone's flexible sizes and margins.
const std::map<std::string, unsigned, std::less<>> kResizeWords = {
    {"width", resizeWidth},           {"height", resizeHeight},
    {"leftMargin", resizeLeftMargin}, {"rightMargin", resizeRightMargin},
    {"topMargin", resizeTopMargin},   {"bottomMargin", resizeBottomMargin},
};
// Serves both for a resize with no words and, through notAResizeWord, for an unknown word with
// that word appended.
constexpr const char* kResizeUsage = "resize takes width, height, leftMargin, rightMargin, topMargin and/or bottomMargin";

std::string notAResizeWord(std::string_view word) {
    std::string message = kResizeUsage;
    message.append(", not '").append(word).append("'");
    return message;
}

// The attribute's text, or null when the element has none.
const char* textOf(pugi::xml_node n, const char* name) {
    auto a = n.attribute(name);
    return a ? a.value() : nullptr;
}

}  // namespace

InterfaceScene InterfaceSceneReader::read(pugi::xml_node container) const {
    InterfaceScene scene(elements_);
    scene.container = container;
    // A nib names its owner's class under "owner", a storyboard scene under "class".
    scene.nib = kind_ == InterfaceFile::Kind::nib;
    const char* key = scene.nib ? "owner" : "class";
    elements_.required(container, key);
    scene.ownerClass = container.attribute(key).value();

    // First pass, which reads views only. Other known elements only have their attributes checked
    // here, and their content is read in the later passes.
    for (auto child : container.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        const auto other = kOtherElements.find(name);
        if (kViewElements.contains(name)) scene.topViews.push_back(readView(child, scene, 1));
        else if (other == kOtherElements.end() || (name == "segue" && scene.nib)) elements_.fail(child, "unknown element");
        else elements_.checkAttributes(child, other->second);
    }
    if (!scene.nib) {
        // In a storyboard the single top-level view is the root.
        if (scene.topViews.size() != 1) elements_.fail(container, "a scene holds exactly one view, the controller's");
        scene.root = scene.topViews.front();
    } else {
        // In a nib the container's "view" attribute names the root. Since topViews holds only view
        // indices, the find also rejects an id that belongs to a constraint or gesture.
        const int root = lookup(scene, container, "view");
        if (std::find(scene.topViews.begin(), scene.topViews.end(), root) == scene.topViews.end())
            elements_.fail(container, "the owner's view must be a top-level view");
        scene.root = root;
    }
    // Second pass, run once every view has its number, so a constraint or gesture may name a view
    // that appears later in the file. Text and other non-element nodes have an empty name and
    // match nothing.
    for (auto child : container.children()) {
        const std::string_view name = child.name();
        if (name == "constraint") readConstraint(child, scene);
        else if (name == "tapGesture" || name == "panGesture") readGesture(child, scene);
    }
    // Last pass, so connections can name constraints and gestures as well as views.
    for (auto child : container.children()) {
        const std::string_view name = child.name();
        if (name == "outlet") readConnection(child, scene, false);
        else if (name == "action") readConnection(child, scene, true);
        else if (name == "segue") checkSegue(child);
    }
    return scene;
}

void InterfaceSceneReader::remember(pugi::xml_node n, InterfaceScene& scene, int number) const {
    auto id = n.attribute("id");
    if (!id) return;
    // Views, constraints and gestures share one id table, so an id may not repeat across kinds
    // either.
    if (!scene.ids.emplace(id.value(), number).second)
        elements_.fail(n, std::string("the id '") + id.value() + "' is used twice");
}

int InterfaceSceneReader::lookup(const InterfaceScene& scene, pugi::xml_node n, const char* attribute) const {
    std::string id = elements_.required(n, attribute);
    auto it = scene.ids.find(id);
    if (it == scene.ids.end()) elements_.fail(n, "no object has the id '" + id + "'");
    return it->second;
}

int InterfaceSceneReader::readView(pugi::xml_node n, InterfaceScene& scene, int depth) const {
    // Top-level views enter at 1, so 100 levels pass and the 101st fails.
    if (depth > kMaxViewNesting) elements_.fail(n, "views nest deeper than " + std::to_string(kMaxViewNesting) + " levels");
    const std::string_view kind = n.name();
    // Both callers pass only names that kViewElements contains, so this find never misses.
    elements_.checkAttributes(n, kCommonViewAttributes, &kViewElements.find(kind)->second);
    // Taken before the push, so it is this view's slot, and a parent's index is always below its
    // subviews'.
    const int index = static_cast<int>(scene.views.size());
    {
        InterfaceScene::ViewPart part;
        part.element = n;
        part.kind = kViewKinds.find(kind)->second;
        part.customClass = textOf(n, "customClass");
        readCommon(n, part);
        readKind(n, part);
        scene.views.push_back(std::move(part));
    }
    // Ids are recorded in the same pre-order as the indices.
    remember(n, scene, index);
    for (auto child : n.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!kViewElements.contains(child.name())) elements_.fail(child, "a view holds only views");
        const int sub = readView(child, scene, depth + 1);
        scene.views[static_cast<std::size_t>(index)].subviews.push_back(sub);
    }
    return index;
}

void InterfaceSceneReader::readCommon(pugi::xml_node n, InterfaceScene::ViewPart& part) const {
    if (auto f = n.attribute("frame")) {
        double xywh[4];
        if (!InterfaceElements::numbers(f.value(), xywh, 4)) elements_.fail(n, "frame takes four numbers: x y width height");
        part.frame = Rect{xywh[0], xywh[1], xywh[2], xywh[3]};
    }
    if (auto r = n.attribute("resize")) {
        // Each word adds its bit, so "width height" gives resizeWidth | resizeHeight.
        forEachWord(r.value(), [&](std::string_view word) {
            auto rule = kResizeWords.find(word);
            if (rule == kResizeWords.end()) elements_.fail(n, notAResizeWord(word));
            part.resize |= rule->second;
        });
        // Blank text calls the lambda for no word and adds nothing, so this check is what rejects
        // it.
        if (part.resize == resizeNone) elements_.fail(n, kResizeUsage);
    }
    part.alpha = elements_.number(n, "alpha", 1);
    part.hidden = elements_.flag(n, "hidden", false);
    if (auto c = n.attribute("backgroundColor")) {
        const std::string_view text = c.value();
        // Anything but "clear" goes to fromHex, and an empty result fails below.
        part.background = text == "clear" ? std::optional<Color>(Color::clear()) : Color::fromHex(text);
        if (!part.background)
            elements_.fail(n, "backgroundColor takes #RRGGBB, #RRGGBBAA or clear, not '" + std::string(text) + "'");
    }
    part.tag = elements_.integer(n, "tag", 0);
    part.cornerRadius = elements_.number(n, "cornerRadius", 0);
    part.interaction = elements_.flag(n, "userInteraction", true);
    part.accessibilityLabel = readText(n, "accessibilityLabel");
    if (auto s = n.attribute("semantic")) {
        const std::string_view text = s.value();
        // "unspecified" is accepted and leaves part.semantic as it was.
        if (text == "forceLeftToRight") part.semantic = SemanticContentAttribute::forceLeftToRight;
        else if (text == "forceRightToLeft") part.semantic = SemanticContentAttribute::forceRightToLeft;
        else if (text != "unspecified") elements_.fail(n, "semantic takes unspecified, forceLeftToRight or forceRightToLeft");
    }
}

// Only the attributes of the element's own kind are there to read (checkAttributes saw to that).
void InterfaceSceneReader::readKind(pugi::xml_node n, InterfaceScene::ViewPart& part) const {
    // Read for every kind. Where checkAttributes forbids these attributes they are absent, and the
    // defaults hold.
    part.enabled = elements_.flag(n, "enabled", true);
    part.selected = elements_.flag(n, "selected", false);
    switch (part.kind) {
        case ViewKind::label: part.text = readText(n, "text"); break;
        case ViewKind::button:
            part.text = readText(n, "title");
            part.selectedTitle = readText(n, "selectedTitle");
            part.image = textOf(n, "image");
            part.selectedImage = textOf(n, "selectedImage");
            break;
        case ViewKind::slider:
            part.minimum = elements_.single(n, "min", 0);
            part.maximum = elements_.single(n, "max", 1);
            // Equal bounds fail too, e.g. min 1 and max 1.
            if (!(part.minimum < part.maximum)) elements_.fail(n, "min must lie below max");
            // When absent, the value starts at the minimum.
            part.value = elements_.single(n, "value", part.minimum);
            part.continuous = elements_.flag(n, "continuous", true);
            break;
        case ViewKind::switchControl: part.on = elements_.flag(n, "on", false); break;
        case ViewKind::imageView: part.image = textOf(n, "image"); break;
        case ViewKind::visualEffectView:
            // Set only when the attribute is present, so otherwise part.blur keeps its default.
            if (n.attribute("blur")) part.blur = elements_.integer(n, "blur", 0, 0);
            break;
        case ViewKind::view:
        case ViewKind::control: break;
    }
}

InterfaceScene::Text InterfaceSceneReader::readText(pugi::xml_node n, std::string_view name) const {
    // For "title" the twin is "titleKey". With only the twin the result is {its text, true}, with
    // only the plain attribute {its text, false}, and with neither {null, false}.
    const std::string keyName = std::string(name) + "Key";
    const auto plain = n.attribute(std::string(name).c_str()), key = n.attribute(keyName.c_str());
    if (plain && key) elements_.fail(n, "takes " + std::string(name) + " or " + keyName + ", not both");
    if (key) return {key.value(), true};
    return {plain ? plain.value() : nullptr, false};
}

void InterfaceSceneReader::readConstraint(pugi::xml_node n, InterfaceScene& scene) const {
    InterfaceScene::OtherPart part;
    part.element = n;
    part.view = lookup(scene, n, "item");
    // Numbers at or past views.size() belong to constraints or gestures, as the second pass
    // numbers those after every view.
    if (static_cast<std::size_t>(part.view) >= scene.views.size()) elements_.fail(n, "the item of a constraint must be a view");
    auto attr = kLayoutAttributes.find(elements_.required(n, "attribute"));
    if (attr == kLayoutAttributes.end())
        elements_.fail(n, "attribute takes top, bottom, leading, trailing, centerX, centerY, width, height or none");
    part.attribute = attr->second;
    if (n.attribute("to")) {
        part.anchor = lookup(scene, n, "to");
        if (static_cast<std::size_t>(part.anchor) >= scene.views.size())
            elements_.fail(n, "the anchor of a constraint must be a view");
        // A size or `none` has no edge of the anchor to sit against.
        if (part.attribute == LayoutAttribute::width || part.attribute == LayoutAttribute::height ||
            part.attribute == LayoutAttribute::none)
            elements_.fail(n, "to goes with an edge or a centre");
    }
    // Checked apart because number() below is given a default of 0 and would accept absence.
    if (!n.attribute("constant")) elements_.fail(n, "needs the attribute 'constant'");
    if (auto s = n.attribute("safeArea")) {
        if (std::string_view(s.value()) != "top") elements_.fail(n, "safeArea takes top");
        part.safeArea = true;
    }
    part.constant = elements_.number(n, "constant", 0);
    part.base = elements_.number(n, "base", 0);
    part.active = elements_.flag(n, "active", true);
    scene.others.push_back(part);
    // Numbered after all views. With five views, the first constraint or gesture gets 5.
    remember(n, scene, static_cast<int>(scene.views.size() + scene.others.size() - 1));
}

void InterfaceSceneReader::readGesture(pugi::xml_node n, InterfaceScene& scene) const {
    InterfaceScene::OtherPart part;
    part.element = n;
    part.view = lookup(scene, n, "view");
    if (static_cast<std::size_t>(part.view) >= scene.views.size()) elements_.fail(n, "a gesture recogniser belongs to a view");
    if (std::string_view(n.name()) == "tapGesture") {
        part.kind = InterfaceScene::OtherPart::Kind::tapGesture;
        // A tap recogniser defaults to one tap.
        part.taps = elements_.integer(n, "taps", 1, 1);
    } else {
        part.kind = InterfaceScene::OtherPart::Kind::panGesture;
        part.minTouches = elements_.integer(n, "minTouches", 1, 1);
        part.maxTouches = elements_.integer(n, "maxTouches", 1000, 1);
    }
    part.enabled = elements_.flag(n, "enabled", true);
    scene.others.push_back(part);
    remember(n, scene, static_cast<int>(scene.views.size() + scene.others.size() - 1));
}

void InterfaceSceneReader::readConnection(pugi::xml_node n, InterfaceScene& scene, bool action) const {
    InterfaceScene::Connection c;
    c.element = n;
    c.action = action;
    // An action names its selector and its source, an outlet its property and its destination.
    const char* key = action ? "selector" : "property";
    elements_.required(n, key);
    c.name = n.attribute(key).value();
    c.object = lookup(scene, n, action ? "source" : "destination");
    if (auto event = n.attribute("event")) {
        c.hasEvent = true;
        // Unknown words do not fail here. Only the first one is kept in badEvent, and hasEvent is
        // set even when no word is known.
        forEachWord(event.value(), [&](std::string_view word) {
            auto e = kEvents.find(word);
            if (e != kEvents.end()) c.events |= e->second;
            else if (c.badEvent.empty()) c.badEvent = word;
        });
    }
    scene.connections.push_back(std::move(c));
}

void InterfaceSceneReader::checkSegue(pugi::xml_node n) const {
    elements_.required(n, "id");
    std::string dest = elements_.required(n, "destination");
    // Scenes are all known before any is read, so a segue may point at a scene later in the file.
    if (!scenes_.contains(dest)) elements_.fail(n, "no scene has the id '" + dest + "'");
    // Read only so that a malformed flag fails, and the value is dropped.
    elements_.flag(n, "animated", true);
}

}  // namespace ui

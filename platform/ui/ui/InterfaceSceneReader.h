#pragma once
// Internal to the interface-file loader; not part of ui's API.
#include "ui/InterfaceElements.h"
#include "ui/InterfaceFile.h"
#include "ui/InterfaceScene.h"

#include <pugixml.hpp>

#include <map>
#include <string>
#include <string_view>

namespace ui {

// Reads one scene of a storyboard, or a nib, into what making it needs. Every fault that the file alone
// shows (an unknown element or attribute, a value of the wrong form, an id used twice or named before it
// exists, a segue to no scene) fails with its one message.
class InterfaceSceneReader {
public:
    using Scenes = std::map<std::string, pugi::xml_node, std::less<>>;

    // Keeps a reference to `scenes`, which must outlive the reader.
    InterfaceSceneReader(const InterfaceElements& elements, InterfaceFile::Kind kind, const Scenes& scenes)
        : elements_(elements), kind_(kind), scenes_(scenes) {}

    InterfaceScene read(pugi::xml_node container) const;

private:
    // `depth`: 1 for a top-level view.
    int readView(pugi::xml_node n, InterfaceScene& scene, int depth) const;
    void readCommon(pugi::xml_node n, InterfaceScene::ViewPart& part) const;
    void readKind(pugi::xml_node n, InterfaceScene::ViewPart& part) const;
    // The text attribute `name`, or its twin `name`Key that names the text's key; not both.
    InterfaceScene::Text readText(pugi::xml_node n, std::string_view name) const;
    void readConstraint(pugi::xml_node n, InterfaceScene& scene) const;
    void readGesture(pugi::xml_node n, InterfaceScene& scene) const;
    void readConnection(pugi::xml_node n, InterfaceScene& scene, bool action) const;
    void checkSegue(pugi::xml_node n) const;
    // Gives the object made from `n` the next number, under its id if it has one.
    void remember(pugi::xml_node n, InterfaceScene& scene, int number) const;
    int lookup(const InterfaceScene& scene, pugi::xml_node n, const char* attribute) const;

    InterfaceElements elements_;
    InterfaceFile::Kind kind_;
    const Scenes& scenes_;
};

}  // namespace ui

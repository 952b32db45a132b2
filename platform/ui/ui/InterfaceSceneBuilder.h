#pragma once
// Internal to the interface-file loader; not part of ui's API.
#include "ui/InterfaceElements.h"
#include "ui/InterfaceFile.h"
#include "ui/Registry.h"

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Makes the views and objects of one scene or of the nib. The same walk, with no owner, checks every
// scene when the file loads, so its faults show then rather than when a scene is first built.
class InterfaceSceneBuilder {
public:
    using Scenes = std::map<std::string, pugi::xml_node>;

    // Keeps a reference to `scenes`, which must outlive the builder.
    InterfaceSceneBuilder(const InterfaceElements& elements, InterfaceFile::Kind kind, const Scenes& scenes)
        : elements_(elements), kind_(kind), scenes_(scenes) {}

    const ClassInfo& ownerClassInfo(pugi::xml_node container) const;
    // With no owner it only checks.
    InterfaceFile::Built build(pugi::xml_node container, Object* owner) const;

private:
    // What one build made, by id, with the element kind of each for messages.
    struct Building {
        std::map<std::string, std::shared_ptr<Object>> byId;
        std::map<std::string, std::string_view, std::less<>> kindOf;  // the element names, in the file's document
        std::vector<std::shared_ptr<Object>> objects;
        std::vector<std::shared_ptr<View>> topViews;
    };

    void remember(Building& b, pugi::xml_node n, const std::shared_ptr<Object>& o) const;
    std::shared_ptr<Object> lookup(const Building& b, pugi::xml_node n, const char* attribute) const;
    // `depth`: 1 for a top-level view.
    std::shared_ptr<View> makeView(pugi::xml_node n, Building& b, bool building, int depth) const;
    void applyCommon(pugi::xml_node n, View& v) const;
    void applyKind(pugi::xml_node n, std::string_view kind, View& v, bool building) const;
    void makeConstraint(pugi::xml_node n, Building& b) const;
    void makeGesture(pugi::xml_node n, Building& b) const;
    void connectOutlet(pugi::xml_node n, const Building& b, const ClassInfo& cls, Object* owner) const;
    void connectAction(pugi::xml_node n, const Building& b, const ClassInfo& cls, Object* owner) const;
    void checkSegue(pugi::xml_node n) const;

    InterfaceElements elements_;
    InterfaceFile::Kind kind_;
    const Scenes& scenes_;
};

}  // namespace ui

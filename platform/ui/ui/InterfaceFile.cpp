/*
 * Loads an interface file, either a storyboard of scenes or a single-scene nib, from XML text.
 * parse loads the document, and index checks its outline and maps scene ids to their nodes. Each
 * scene's full contents are read only at first use, through scene, which caches the result under a
 * mutex. instantiate, objectIndex, objectIds and check each reach a scene through container and
 * then scene, and load shares one parsed file per path across the device's launches while a
 * process is running.
 */
#include "ui/InterfaceFile.h"

#include "ui/InterfaceElements.h"
#include "ui/InterfaceScene.h"
#include "ui/InterfaceSceneReader.h"
#include "ui/Registry.h"
#include "ui/ViewController.h"

#include "foundation/Process.h"

#include <pugixml.hpp>

#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace ui {

struct InterfaceFile::Impl {
    std::string fileName;
    // Kept so that error messages can give line numbers; elements() refers to this text and to
    // fileName.
    std::string text;
    pugi::xml_document doc;
    Kind kind = Kind::storyboard;
    std::string initial;
    std::string owner;
    // Scene ids mapped to their <scene> nodes in doc; empty for a nib.
    InterfaceSceneReader::Scenes scenes;
    // Each scene as read at its first use; a scene that cannot be read is read (and refused) again.
    mutable std::mutex readMutex;
    mutable std::map<std::string, std::unique_ptr<const InterfaceScene>, std::less<>> read;

    InterfaceElements elements() const { return {fileName, text}; }

    const InterfaceScene& scene(pugi::xml_node container, const std::string& sceneId) const {
        std::lock_guard lock(readMutex);
        // operator[] leaves an empty slot when reading throws, so the next call reads again; the
        // lock is held across the read, so concurrent callers never read the same scene at once.
        auto& slot = read[sceneId];
        if (!slot) slot = std::make_unique<const InterfaceScene>(InterfaceSceneReader(elements(), kind, scenes).read(container));
        // The reference stays valid because the scene lives on the heap and is never replaced once
        // set.
        return *slot;
    }
    pugi::xml_node container(const std::string& sceneId) const {
        // A nib has one scene, its root, whatever id is asked for.
        if (kind == Kind::nib) return doc.document_element();
        auto it = scenes.find(sceneId);
        if (it == scenes.end()) throw InterfaceFileError(fileName + ": no scene '" + sceneId + "'");
        return it->second;
    }

    // What the run-time loader needs to find its way: the kind of file, its scenes and the first one.
    void index() {
        const InterfaceElements in = elements();
        pugi::xml_node root = doc.document_element();
        std::string_view name = root.name();
        if (name == "storyboard") {
            kind = Kind::storyboard;
            in.checkAttributes(root, {"initial"});
            std::set<std::string, std::less<>> identifiers;
            for (auto scene : root.children()) {
                // Text and comment nodes between scenes are skipped.
                if (scene.type() != pugi::node_element) continue;
                if (std::string_view(scene.name()) != "scene") in.fail(scene, "a storyboard holds only scenes");
                in.checkAttributes(scene, {"id", "class", "identifier"});
                std::string id = in.required(scene, "id");
                if (scenes.contains(id)) in.fail(scene, "the scene id '" + id + "' is used twice");
                // identifier is optional, but no two scenes may share one.
                if (auto ident = scene.attribute("identifier"); ident && !identifiers.insert(ident.value()).second)
                    in.fail(scene, std::string("the identifier '") + ident.value() + "' is used twice");
                scenes[id] = scene;
            }
            // Checked after the loop, so the initial scene may come later in the file.
            initial = in.required(root, "initial");
            if (!scenes.contains(initial)) in.fail(root, "no scene has the id '" + initial + "'");
        } else if (name == "nib") {
            kind = Kind::nib;
            in.checkAttributes(root, {"owner", "view"});
            owner = in.required(root, "owner");
        } else {
            in.fail(root, "an interface file is a <storyboard> or a <nib>");
        }
    }

    void check(const std::string& sceneId) const {
        const InterfaceScene& s = scene(container(sceneId), sceneId);
        // A class the registry does not know passes; a known one is made once to check that it is
        // a view controller.
        if (const ClassInfo* cls = Registry::shared().find(s.ownerClass)) {
            auto probe = cls->factory();
            if (!dynamic_cast<ViewController*>(probe.get()))
                elements().fail(s.container, "class '" + cls->name + "' is no view controller");
        }
        // Builds the scene with no owner, so errors raised while making its objects surface at
        // check time.
        s.make(nullptr);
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
        // pugixml reports a byte offset, which is turned into the line for the message.
        int line = InterfaceElements::lineAt(text, result.offset);
        throw InterfaceFileError(fileName + ":" + std::to_string(line) + ": not well-formed XML: " + result.description());
    }
    impl->index();
    return std::shared_ptr<const InterfaceFile>(new InterfaceFile(std::move(impl)));
}

void InterfaceFile::check() const {
    // A nib's one scene is checked under the empty id, which container ignores.
    if (impl_->kind == Kind::nib) return impl_->check("");
    for (const auto& [id, scene] : impl_->scenes) impl_->check(id);
}

std::shared_ptr<const InterfaceFile> InterfaceFile::load(const std::filesystem::path& file) {
    auto read = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        // The message names the file without its directory.
        if (!in) throw InterfaceFileError(f.filename().string() + ": cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        return parse(text.str(), f.filename().string());
    };
    // Interface files come with bundles, which do not change while installed: the device keeps what was
    // read of one (its scenes as they are read too) for its later launches.
    auto* process = foundation::Process::currentOrNull();
    // With no process the file is read again on every call.
    return process ? process->system().parsedFiles.get<InterfaceFile>(file, read) : read(file);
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
    // An unknown scene and a scene without a class both give an empty string.
    return it == impl_->scenes.end() ? std::string() : it->second.attribute("class").value();
}

std::optional<SegueInfo> InterfaceFile::segue(const std::string& sceneId, const std::string& identifier) const {
    auto it = impl_->scenes.find(sceneId);
    if (it == impl_->scenes.end()) return std::nullopt;
    for (auto s : it->second.children("segue"))
        if (identifier == s.attribute("id").value())
            return SegueInfo{identifier, s.attribute("destination").value(),
                             std::string(s.attribute("animated").value()) != "no"};
    return std::nullopt;
}

InterfaceFile::Built InterfaceFile::instantiate(const std::string& sceneId, Object& owner) const {
    // Each call makes new objects from the cached scene, with owner passed to make.
    return impl_->scene(impl_->container(sceneId), sceneId).make(&owner);
}

std::optional<std::size_t> InterfaceFile::objectIndex(const std::string& sceneId, std::string_view id) const {
    // Throws for a storyboard scene id that is unknown, as container does.
    const auto& ids = impl_->scene(impl_->container(sceneId), sceneId).ids;
    auto it = ids.find(id);
    if (it == ids.end()) return std::nullopt;
    return static_cast<std::size_t>(it->second);
}

std::vector<std::string> InterfaceFile::objectIds(const std::string& sceneId) const {
    std::vector<std::string> out;
    for (const auto& [id, index] : impl_->scene(impl_->container(sceneId), sceneId).ids) out.push_back(id);
    return out;
}

}  // namespace ui

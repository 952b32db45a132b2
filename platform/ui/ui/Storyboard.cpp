/*
 * Loads a storyboard from a bundle or a path and refuses other kinds of interface files. It makes
 * a controller for a scene by asking the registry for the scene's class name. The new controller
 * receives the file, its scene id and a back reference to this storyboard.
 */
#include "ui/Storyboard.h"

#include "ui/InterfaceFile.h"
#include "ui/Registry.h"
#include "ui/ViewController.h"

#include "foundation/Bundle.h"

#include <stdexcept>

namespace ui {

std::shared_ptr<Storyboard> Storyboard::named(const std::string& name, const foundation::Bundle* bundle) {
    // With no bundle given, the main bundle is searched.
    const foundation::Bundle& b = bundle ? *bundle : foundation::Bundle::main();
    auto path = b.pathForResource(name, "storyboard");
    // A missing resource throws InterfaceFileError naming the file and the bundle's path.
    if (!path) throw InterfaceFileError(name + ".storyboard: no such interface file in " + b.bundlePath().string());
    return fromFile(*path);
}

std::shared_ptr<Storyboard> Storyboard::fromFile(const std::filesystem::path& file) {
    auto parsed = InterfaceFile::load(file);
    // A file that parses but is of another kind also throws.
    if (parsed->kind() != InterfaceFile::Kind::storyboard)
        throw InterfaceFileError(file.filename().string() + ": is not a storyboard");
    return std::make_shared<Storyboard>(parsed);
}

// The initial scene's id comes from the file itself.
std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() { return instantiateScene(file_->initialScene()); }

std::shared_ptr<ViewController> Storyboard::instantiateViewController(const std::string& identifier) {
    auto scene = file_->sceneWithIdentifier(identifier);
    if (!scene)
        throw std::invalid_argument("storyboard " + file_->fileName() + " has no scene with identifier '" + identifier + "'");
    return instantiateScene(*scene);
}

std::shared_ptr<ViewController> Storyboard::instantiateScene(const std::string& sceneId) {
    // The registry gives null for an unknown class name, and the cast gives null for a class that
    // is not a controller; both cases throw below.
    auto vc = std::dynamic_pointer_cast<ViewController>(Registry::shared().make(file_->sceneClass(sceneId)));
    if (!vc) throw InterfaceFileError(file_->fileName() + ": class '" + file_->sceneClass(sceneId) + "' is no longer registered");
    vc->interface_ = file_;
    vc->scene_ = sceneId;
    // `shared_from_this` needs this storyboard to be owned by a shared_ptr, as `named` and
    // `fromFile` create it. Otherwise it throws std::bad_weak_ptr.
    vc->storyboard_ = shared_from_this();
    return vc;
}

}  // namespace ui

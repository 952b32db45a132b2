// The interface-file loader and the build's check: any text as a storyboard or nib of the app. A file is
// refused with one "FILE:LINE: ..." message or loads; each scene of one that loads builds or is refused
// the same way; every scene of one that passes the check builds.
#include "FuzzSupport.h"
#include "Simulator.h"

#include "ui/InterfaceFile.h"
#include "ui/Registry.h"
#include "ui/ViewController.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A phone with the app running, so that its classes are registered and its bundle localises titles.
struct Phone {
    std::filesystem::path folder;
    std::unique_ptr<device::Device> device;
    foundation::Process* app = nullptr;

    Phone() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "torchlet-fuzz-XXXXXX").string();
        folder = ::mkdtemp(tmpl.data());
        device = std::make_unique<device::Device>(folder);
        device->trace().setKeepLines(false);
        torchlet::installDeliverables(*device);
        app = &device->launch(torchlet::Simulator::kApp);
    }
};

void requireOneLine(const ui::InterfaceFileError& e) {
    const std::string message = e.what();
    fuzz::require(message.starts_with("fuzz.storyboard:") && message.find('\n') == std::string::npos,
                  "a refusal that is not one FILE:LINE line: " + message);
}

// Builds a scene as the app would; false when it is refused with one FILE:LINE line.
bool build(const ui::InterfaceFile& file, const std::string& scene, const std::string& className) {
    // The app refuses a class that is unknown or no view controller when it makes the controller.
    auto owner = std::dynamic_pointer_cast<ui::ViewController>(ui::Registry::shared().make(className));
    if (!owner) return false;
    try {
        file.instantiate(scene, *owner);
        return true;
    } catch (const ui::InterfaceFileError& e) {
        requireOneLine(e);
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Phone phone;
    const std::string text(reinterpret_cast<const char*>(data), size);
    phone.device->in(*phone.app, [&] {
        std::shared_ptr<const ui::InterfaceFile> file;
        try {
            file = ui::InterfaceFile::parse(text, "fuzz.storyboard");
        } catch (const ui::InterfaceFileError& e) {
            return requireOneLine(e);
        }
        bool checked = true;
        try {
            file->check();
        } catch (const ui::InterfaceFileError& e) {
            requireOneLine(e);
            checked = false;
        }
        const bool nib = file->kind() == ui::InterfaceFile::Kind::nib;
        for (const auto& scene : nib ? std::vector<std::string>{""} : file->scenes()) {
            const bool built = build(*file, scene, nib ? file->ownerClass() : file->sceneClass(scene));
            fuzz::require(built || !checked, "a scene of a file that passed the check is refused: " + scene);
        }
    });
    return 0;
}

// The interface-file loader: any text as a storyboard or nib of the app. A file is refused with one
// "FILE:LINE: ..." message or loads; one that loads builds every scene.
#include "FuzzSupport.h"
#include "Simulator.h"

#include "ui/InterfaceFile.h"
#include "ui/Registry.h"

#include <cstdlib>
#include <string>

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

void build(const ui::InterfaceFile& file, const std::string& scene, const std::string& className) {
    auto owner = ui::Registry::shared().make(className);
    fuzz::require(owner != nullptr, "a file that loaded names the unknown class " + className);
    file.instantiate(scene, *owner);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Phone phone;
    const std::string text(reinterpret_cast<const char*>(data), size);
    phone.device->in(*phone.app, [&] {
        try {
            auto file = ui::InterfaceFile::parse(text, "fuzz.storyboard");
            if (file->kind() == ui::InterfaceFile::Kind::nib) {
                build(*file, "", file->ownerClass());
            } else {
                for (const auto& scene : file->scenes()) build(*file, scene, file->sceneClass(scene));
            }
        } catch (const ui::InterfaceFileError& e) {
            const std::string message = e.what();
            fuzz::require(message.starts_with("fuzz.storyboard:") && message.find('\n') == std::string::npos,
                          "a refusal that is not one FILE:LINE line: " + message);
        }
    });
    return 0;
}

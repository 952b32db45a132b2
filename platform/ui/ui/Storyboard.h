#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace foundation {
class Bundle;
}

namespace ui {

class InterfaceFile;
class ViewController;

// A storyboard: scenes with their controllers' classes, identifiers and segues. Loading checks the whole
// file (throws InterfaceFileError); each instantiation makes a new controller whose view loads later.
class Storyboard : public std::enable_shared_from_this<Storyboard> {
public:
    // "<name>.storyboard" in `bundle` (the main bundle when none).
    static std::shared_ptr<Storyboard> named(const std::string& name, const foundation::Bundle* bundle = nullptr);
    static std::shared_ptr<Storyboard> fromFile(const std::filesystem::path& file);

    explicit Storyboard(std::shared_ptr<const InterfaceFile> file) : file_(std::move(file)) {}

    std::shared_ptr<ViewController> instantiateInitialViewController();
    // Throws std::invalid_argument when no scene has that identifier.
    std::shared_ptr<ViewController> instantiateViewController(const std::string& identifier);

    const InterfaceFile& file() const { return *file_; }

private:
    friend class ViewController;
    std::shared_ptr<ViewController> instantiateScene(const std::string& sceneId);

    std::shared_ptr<const InterfaceFile> file_;
};

}  // namespace ui

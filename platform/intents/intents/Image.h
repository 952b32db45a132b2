#pragma once
#include <memory>
#include <string>

namespace intents {

// An image an intent object shows, by the name of an asset of the extension's bundle. Whether the asset
// exists is for whoever draws it to find out.
class Image {
public:
    explicit Image(std::string name) : name_(std::move(name)) {}
    static std::shared_ptr<const Image> imageNamed(std::string name) { return std::make_shared<Image>(std::move(name)); }

    const std::string& name() const { return name_; }
    bool operator==(const Image&) const = default;

private:
    std::string name_;
};

}  // namespace intents

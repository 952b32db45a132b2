#pragma once
#include "ui/Geometry.h"

#include <string>

namespace ui {

enum class ImageResizingMode { tile, stretch };

// An image as model value: the asset name it was made from (empty for an empty image) and how it stretches.
class Image {
public:
    Image() = default;
    // The image of that name in the main bundle's asset catalogue. A name the catalogue lacks draws as
    // nothing (an empty image) and is logged once per name and process.
    static Image named(std::string name);

    const std::string& name() const { return name_; }
    bool isEmpty() const { return name_.empty(); }
    Image resizable(EdgeInsets capInsets, ImageResizingMode mode) const {
        Image copy = *this;
        copy.capInsets_ = capInsets;
        copy.mode_ = mode;
        return copy;
    }
    const EdgeInsets& capInsets() const { return capInsets_; }
    ImageResizingMode resizingMode() const { return mode_; }
    bool operator==(const Image&) const = default;

private:
    explicit Image(std::string name) : name_(std::move(name)) {}
    std::string name_;
    EdgeInsets capInsets_;
    ImageResizingMode mode_ = ImageResizingMode::tile;
};

}  // namespace ui

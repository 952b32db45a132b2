/*
 * A view holding an optional image; no image and an empty image both describe as "none".
 */
#pragma once
#include "ui/Image.h"
#include "ui/View.h"

#include <optional>

namespace ui {

class ImageView : public View {
public:
    using View::View;

    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> image) { image_ = std::move(image); }

    std::string describeState() const override;

private:
    std::optional<Image> image_;
};

}  // namespace ui

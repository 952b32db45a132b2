/*
 * Describes an image view as hidden, by its image's name, or as "none".
 */
#include "ui/ImageView.h"

namespace ui {

std::string ImageView::describeState() const {
    if (!isShown()) return "hidden";
    return image_ && !image_->isEmpty() ? image_->name() : "none";
}

}  // namespace ui

/*
 * Draws one mode icon, tinted with the theme colour, in a size-by-size frame over a one-point ring
 * at quarter opacity.
 */
#include "SmallCircleIcon.h"

namespace torchlet_widget_extension {

using namespace widgets;

View SmallCircleIcon::body() const {
    return Image(imageName)
        .renderingMode(TemplateRenderingMode::template_)
        .foregroundColor(themeColor)
        .unredacted()
        .frame({.width = size, .height = size})
        .background(Alignment::center, Circle().strokeBorder(themeColor.opacity(0.25), 1));
}

}  // namespace torchlet_widget_extension

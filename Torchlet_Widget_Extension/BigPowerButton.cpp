/*
 * Draws the big power button as a gradient circle with a faint ring and a tinted icon. It then
 * masks the circle so that, when labels show, a circle the badge's size is cut from its
 * bottom-leading corner.
 */
#include "BigPowerButton.h"

namespace torchlet_widget_extension {

using namespace widgets;

View BigPowerButton::body() const {
    // The icon is unredacted so it still shows when the widget is drawn redacted.
    View face =
        Circle()
            .fill(LinearGradient{buttonGradient, UnitPoint::top, UnitPoint::bottom})
            .overlay(Alignment::center, ZStack(Alignment::center, {Circle().strokeBorder(foregroundThemeColor.opacity(0.25), 1),
                                                                   Image("powerIcon")
                                                                       .renderingMode(TemplateRenderingMode::template_)
                                                                       .foregroundColor(foregroundThemeColor)
                                                                       .unredacted()}));
    // White keeps the button, black cuts the notch away.
    View notch = ZStack(Alignment::bottomLeading,
                        {Rectangle().fill(Color::white()), Circle()
                                                               .fill(showLabels ? Color::black() : Color::white())
                                                               .frame({.width = smallCircleSize, .height = smallCircleSize})})
                     .compositingGroup()
                     .luminanceToAlpha();
    // Luminance-to-alpha makes the white parts opaque and the black circle transparent. Without
    // labels that circle is white too, so the mask keeps the whole face.
    return ZStack(Alignment::center, {face.mask(Alignment::center, notch)});
}

}  // namespace torchlet_widget_extension

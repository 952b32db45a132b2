#include "SmallCircleButton.h"

#include "SmallCircleIcon.h"

namespace torchlet_widget_extension {

using namespace widgets;

View SmallCircleButton::body() const {
    ViewList items{SmallCircleIcon{circleSize, modeIconName, themeColor}};
    if (label) {
        // A long name shrinks to half its size and takes two lines before it is cut.
        items.push_back(Text(labelString)
                            .minimumScaleFactor(0.5)
                            .allowsTightening(true)
                            .font(TextStyle::subheadline)
                            .foregroundColor(themeColor)
                            .lineLimit(2));
    }
    return HStack(VerticalAlignment::center, std::nullopt, std::move(items));
}

}  // namespace torchlet_widget_extension

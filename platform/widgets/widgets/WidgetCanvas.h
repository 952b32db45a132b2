#pragma once
#include "widgets/AssetCatalog.h"
#include "widgets/Bitmap.h"
#include "widgets/Layout.h"
#include "widgets/Rendering.h"

#include "foundation/URL.h"

#include <optional>
#include <vector>

namespace widgets {

// A link as the widget draws it.
struct LinkTarget {
    foundation::URL url;
    ui::Rect frame;
};

// A widget's content laid out as the home or lock screen shows it: at the family's size; from system 17 within
// the system's content margins, with the content's container background laid behind the whole widget.
struct LaidOutWidget {
    View content;  // the tree the layout points into
    WidgetFamily family = WidgetFamily::systemSmall;
    ui::Size size;
    std::optional<Placed> background;
    Placed placed;
    std::vector<LinkTarget> links;             // in drawing order
    std::optional<foundation::URL> widgetURL;  // what a tap outside the links opens
};

LaidOutWidget layOutWidget(View content, WidgetFamily family, const AssetCatalog& catalog);
// The frontmost link under the point, if any.
const LinkTarget* linkAt(const LaidOutWidget& widget, ui::Point point);
// The widget drawn `scale` pixels a point, clipped to the family's shape (a rounded square or a circle), as the
// screen it is placed on draws it in the appearance: in full colour; accented on the tinted home screen, over the
// tinted backdrop instead of its container background; vibrant on the lock screen. Content built in
// `colorScheme(appearance)` was laid out for it.
Bitmap drawWidget(const LaidOutWidget& widget, Appearance appearance, double scale, const AssetCatalog& catalog,
                  Redaction redaction = Redaction::none);
// A view alone, offered `size` points, on a transparent canvas of that size: what a view draws, for tests.
Bitmap drawView(const View& view, ui::Size size, ColorScheme scheme, double scale, const AssetCatalog& catalog);

// The system's content margins of the family from system 17 on, in points.
double contentMargin(WidgetFamily family);

}  // namespace widgets

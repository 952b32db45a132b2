#pragma once
#include "widgets/Family.h"

#include "ui/Color.h"

#include <optional>
#include <string>

namespace widgets {

// How the system renders a widget's content: in its own colours; as two groups of one colour each (the views
// marked accentable, then the rest), keeping only their opacity; or in the lock screen's vibrant monochrome,
// where the content's luminance becomes the opacity of one light colour.
enum class WidgetRenderingMode { fullColor, accented, vibrant };

// How the home and lock screens look: light, dark, or, from system 18, tinted (dark, the home screen's widgets
// drawn accented in the tint colour).
enum class Appearance { light, dark, tinted };

std::string appearanceName(Appearance appearance);  // "light", "dark", "tinted"
std::optional<Appearance> appearanceNamed(const std::string& name);
// The colour scheme the widget's views are built in.
ColorScheme colorScheme(Appearance appearance);
// The lock screen draws its accessory widgets vibrant whatever the appearance; the tinted home screen draws
// its widgets accented.
WidgetRenderingMode renderingMode(WidgetFamily family, Appearance appearance);

// The tinted appearance's colour (the phone takes it from the wallpaper; this stand-in keeps one): the accent
// group is drawn in it, the rest in white, over a backdrop of it darkened in place of the container background.
inline constexpr ui::Color kTint{0xF5 / 255.0, 0xC4 / 255.0, 0x51 / 255.0, 1};
inline constexpr ui::Color kTintedBackdrop{kTint.red * 0.2, kTint.green * 0.2, kTint.blue * 0.2, 1};
// The lock screen's vibrant material, as drawn where a widget's content is fully light and opaque.
inline constexpr ui::Color kVibrant{1, 1, 1, 1};

// Why the system draws a widget redacted: a placeholder hides everything its views do not mark unredacted.
enum class Redaction { none, placeholder };

}  // namespace widgets

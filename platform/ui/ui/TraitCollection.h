#pragma once

namespace ui {

enum class UserInterfaceIdiom { phone, pad };
enum class SizeClass { unspecified, compact, regular };

// What a screen is shown on: the device's idiom and the horizontal size class of the space it has.
struct TraitCollection {
    UserInterfaceIdiom userInterfaceIdiom = UserInterfaceIdiom::phone;
    SizeClass horizontalSizeClass = SizeClass::compact;

    // The traits of the current process's device now.
    static TraitCollection current();
    bool operator==(const TraitCollection&) const = default;
};

// The device's idiom (phone or pad).
UserInterfaceIdiom currentUserInterfaceIdiom();

}  // namespace ui

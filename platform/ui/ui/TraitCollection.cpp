/*
 * Reads the traits fresh from the current device profile on every call; nothing is cached.
 */
#include "ui/TraitCollection.h"

#include "ui/UIProfile.h"

namespace ui {

TraitCollection TraitCollection::current() {
    const auto& p = UIProfile::current();
    return {p.idiom, p.horizontalSizeClass};
}

UserInterfaceIdiom currentUserInterfaceIdiom() { return TraitCollection::current().userInterfaceIdiom; }

}  // namespace ui

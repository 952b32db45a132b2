#include "ui/TraitCollection.h"

#include "foundation/Process.h"

namespace ui {

TraitCollection TraitCollection::current() {
    const auto& p = foundation::Process::current().profile();
    return {p.idiom == foundation::DeviceProfile::Idiom::pad ? UserInterfaceIdiom::pad : UserInterfaceIdiom::phone,
            p.width == foundation::DeviceProfile::WidthClass::regular ? SizeClass::regular : SizeClass::compact};
}

UserInterfaceIdiom currentUserInterfaceIdiom() { return TraitCollection::current().userInterfaceIdiom; }

}  // namespace ui

/*
 * Describes the open-app control: a static button, with the localized title and the logo image,
 * that runs SimpleOpenIntent.
 */
#include "LaunchAppControl.h"

#include "SimpleOpenIntent.h"

#include "foundation/Bundle.h"

namespace torchlet_widget_extension {

LaunchAppControl::LaunchAppControl() : label{"openShortcut.title"} {}

widgets::WidgetConfiguration LaunchAppControl::body() const {
    widgets::ControlWidgetButton button{std::make_shared<SimpleOpenIntent>(),
                                        {foundation::Bundle::main().localizedString(label.key, "", ""), "torchlet.logo"}};
    // The display name takes the resource itself, while the button title above is looked up
    // straight away.
    return widgets::StaticControlConfiguration("com.quorvane.torchlethd.widget.launch", std::move(button)).displayName(label);
}

}  // namespace torchlet_widget_extension

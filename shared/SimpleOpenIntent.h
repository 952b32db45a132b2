#pragma once
#include "appintents/AppIntent.h"
#include "appintents/LocalizedStringResource.h"

namespace appintents {
class Registry;
}

// Brings the app forward and switches the LED torch off; offered nowhere, run by the widget's control.
// Compiled into the app and the widget extension: only the app's process has an observer of the
// notification it posts.
class SimpleOpenIntent : public appintents::AppIntent {
public:
    static void registerIntent(appintents::Registry& registry);

    static const appintents::LocalizedStringResource& title();
    static constexpr bool openAppWhenRun = true;
    static constexpr bool isDiscoverable = false;

    void perform(appintents::PerformCompletion completion) override;
};

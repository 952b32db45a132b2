#pragma once
#include "AppMode.h"

#include "appintents/AppIntent.h"
#include "appintents/IntentParameter.h"
#include "appintents/LocalizedStringResource.h"
#include "appintents/TextPiece.h"

namespace appintents {
class Registry;
}

// Brings the app forward and opens the chosen mode's launch link through the system, so that the mode
// starts by the app's own link routing, as from a widget.
class OpenAppIntent : public appintents::AppIntent {
public:
    static void registerIntent(appintents::Registry& registry);

    static const appintents::LocalizedStringResource& title();
    static constexpr bool openAppWhenRun = true;
    static appintents::ParameterSummary parameterSummary();
    static const appintents::IntentDescription& description();

    OpenAppIntent();

    // Ends with the empty result once the system has answered the open, whether or not it opened the link.
    void perform(appintents::PerformCompletion completion) override;

    appintents::IntentParameter<AppMode> mode;
};

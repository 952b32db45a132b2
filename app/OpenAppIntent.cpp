/*
 * Declares the open-app shortcut with a mode parameter, registers it under "OpenAppIntent", and
 * performs it by opening the chosen mode's launch link through the system.
 */
#include "OpenAppIntent.h"

#include "ModeRoutes.h"

#include "appintents/Registry.h"
#include "foundation/URL.h"
#include "ui/Application.h"

#include <string>
#include <vector>

namespace {

// The parameter offers every AppMode case, defaults to simpleLed, and has no disambiguation
// dialog.
appintents::ParameterDeclaration<AppMode> modeDeclaration() {
    const auto all = AppMode::allCases();
    return {
        .texts = {.title = {"openShortcut.modeParameter.title"},
                  .description = appintents::LocalizedStringResource{"openShortcut.modeParameter.description"},
                  .requestValueDialog = appintents::IntentDialog{{"openShortcut.modeParameter.requestValueDialog"}},
                  .requestDisambiguationDialog = std::nullopt,
                  .inputConnectionBehavior = appintents::InputConnectionBehavior::standard},
        .defaultValue = AppMode::simpleLed,
        .supportedValues = std::vector<AppMode>(all.begin(), all.end()),
    };
}

}  // namespace

void OpenAppIntent::registerIntent(appintents::Registry& registry) {
    registry.registerIntent<OpenAppIntent>("OpenAppIntent").parameter("mode", &OpenAppIntent::mode);
}

const appintents::LocalizedStringResource& OpenAppIntent::title() {
    // The text is built once, on the first call, and later calls get the same object by reference.
    static const appintents::LocalizedStringResource text{"openShortcut.title"};
    return text;
}

// The summary reads "Open " followed by the chosen mode.
appintents::ParameterSummary OpenAppIntent::parameterSummary() { return {"Open ", &OpenAppIntent::mode}; }

const appintents::IntentDescription& OpenAppIntent::description() {
    static const appintents::IntentDescription text{{"openShortcut.description"}};
    return text;
}

OpenAppIntent::OpenAppIntent() : mode(modeDeclaration()) {}

void OpenAppIntent::perform(appintents::PerformCompletion completion) {
    // routes::of throws for a light mode that has no row. If the link does not parse, the intent
    // ends at once with the empty result.
    auto url = foundation::URL::fromString(std::string(routes::of(mode.value().lightMode()).link));
    if (!url) {
        completion(appintents::IntentResult::result());
        return;
    }
    // The link goes out through the system and comes back into the open-URL handler, as a widget's does.
    // Whether the system opened it is not read: a refused link ends the same way.
    ui::Application::shared().open(
        *url, {}, [completion = std::move(completion)](bool) mutable { completion(appintents::IntentResult::result()); });
}

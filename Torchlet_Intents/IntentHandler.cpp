/*
 * Answers the configuration intent for the widget's launch-mode parameter. Every intent is handled
 * by the extension object itself. The options arrive as one collection of three sections, and the
 * defaults are the first modes of the shared default list. Both answers are built from the shared
 * mode tables on each call and ignore the configuration being edited.
 */
#include "IntentHandler.h"

#include "LaunchModes/WidgetLaunchMode.h"

#include "foundation/Bundle.h"

namespace torchlet_intents {
namespace {

std::string localized(const char* key) { return foundation::Bundle::main().localizedString(key, "", ""); }

intents::ObjectList itemsWithImages(const std::vector<shared::WidgetLaunchMode>& modes) {
    intents::ObjectList items;
    for (const auto& mode : modes)
        items.push_back(
            std::make_shared<shared::LaunchMode>(mode.id, mode.name, std::nullopt, intents::Image::imageNamed(mode.imageName)));
    return items;
}

}  // namespace

std::shared_ptr<ui::Object> IntentHandler::handlerForIntent(const intents::Intent&) { return shared_from_this(); }

void IntentHandler::provideLaunchModesOptionsCollection(const shared::ConfigurationIntent&, OptionsCompletion completion) {
    auto screenItems = itemsWithImages(shared::screenModes());
    auto ledItems = itemsWithImages(shared::ledModes());
    auto openApp = shared::openAppMode();
    // The open-app entry carries no image, unlike the screen and LED entries.
    intents::ObjectList openAppItems{std::make_shared<shared::LaunchMode>(openApp.id, openApp.name)};

    auto collection = std::make_shared<intents::ObjectCollection>(std::vector<intents::ObjectSection>{
        {std::nullopt, std::move(openAppItems)},
        {localized("mode.Screen"), std::move(screenItems)},
        {localized("mode.LED"), std::move(ledItems)},
    });
    // Answered at once, and never with an error.
    completion(std::move(collection), std::nullopt);
}

std::optional<IntentHandler::LaunchModes> IntentHandler::defaultLaunchModes(const shared::ConfigurationIntent&) {
    LaunchModes modes;
    for (const auto& mode : shared::defaultModes()) {
        modes.push_back(std::make_shared<shared::LaunchMode>(mode.id, mode.name));
        // At most three, one for each button of the medium widget; fewer when the shared list is
        // shorter.
        if (modes.size() == 3) break;
    }
    return modes;
}

}  // namespace torchlet_intents

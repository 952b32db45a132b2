/*
 * Default bodies that let an adopter of the handling protocol override either the callback form or
 * the asynchronous form of the options, confirm and handle requests. Each form's default calls the
 * other form through the intents library's bridges, so every pair needs at least one form
 * overridden. The default-modes and flat-options defaults answer nothing.
 */
#include "IntentTypes/ConfigurationIntentHandling.h"

namespace shared {
namespace {

using intents::HandlerForms;
using Response = std::shared_ptr<ConfigurationIntentResponse>;

// The two forms of confirm and handle, whose callback has no room for an error: a failed asynchronous
// form answers no response.
void responseThroughAsync(const std::function<intents::Async<Response>()>& asyncForm,
                          const ConfigurationIntentHandling::ResponseCompletion& completion) {
    HandlerForms::callbackThroughAsync<Response>(
        asyncForm, [&](HandlerForms::Answer<Response> answer) { completion(answer ? *answer : nullptr); });
}

intents::Async<Response> responseThroughCallback(
    const std::function<void(ConfigurationIntentHandling::ResponseCompletion)>& callbackForm) {
    return HandlerForms::asyncThroughCallback<Response>([&](std::function<void(HandlerForms::Answer<Response>)> keep) {
        // keep is copied into the response callback, so the callback form may answer after this
        // call returns. Every response, null included, becomes a successful answer.
        callbackForm([keep](Response response) { keep(std::move(response)); });
    });
}

}  // namespace

void ConfigurationIntentHandling::provideLaunchModesOptionsCollection(const ConfigurationIntent& configuration,
                                                                      OptionsCompletion completion) {
    // A successful answer passes its collection and no error. A failed one passes a null
    // collection and the answer's error.
    HandlerForms::callbackThroughAsync<OptionsCollection>([&] { return provideLaunchModesOptionsCollection(configuration); },
                                                          [&](HandlerForms::Answer<OptionsCollection> answer) {
                                                              if (answer) completion(std::move(*answer), std::nullopt);
                                                              else completion(nullptr, answer.error());
                                                          });
}

intents::Async<ConfigurationIntentHandling::OptionsCollection> ConfigurationIntentHandling::provideLaunchModesOptionsCollection(
    const ConfigurationIntent& configuration) {
    return HandlerForms::asyncThroughCallback<OptionsCollection>(
        [&](std::function<void(HandlerForms::Answer<OptionsCollection>)> keep) {
            provideLaunchModesOptionsCollection(configuration,
                                                [keep](OptionsCollection collection, std::optional<ui::Error> error) {
                                                    // Any reported error becomes a failed answer.
                                                    // Otherwise the answer is a success, even when the
                                                    // collection is null.
                                                    if (error) keep(std::unexpected(std::move(*error)));
                                                    else keep(std::move(collection));
                                                });
        });
}

void ConfigurationIntentHandling::confirmConfiguration(const ConfigurationIntent& configuration, ResponseCompletion completion) {
    // The one-argument call is the virtual asynchronous overload, so an adopter's override of it
    // answers here.
    responseThroughAsync([&] { return confirmConfiguration(configuration); }, completion);
}

intents::Async<Response> ConfigurationIntentHandling::confirmConfiguration(const ConfigurationIntent& configuration) {
    return responseThroughCallback(
        [&](ResponseCompletion completion) { confirmConfiguration(configuration, std::move(completion)); });
}

void ConfigurationIntentHandling::handleConfiguration(const ConfigurationIntent& configuration, ResponseCompletion completion) {
    // Bridged like confirmConfiguration, for the handle step.
    responseThroughAsync([&] { return handleConfiguration(configuration); }, completion);
}

intents::Async<Response> ConfigurationIntentHandling::handleConfiguration(const ConfigurationIntent& configuration) {
    return responseThroughCallback(
        [&](ResponseCompletion completion) { handleConfiguration(configuration, std::move(completion)); });
}

std::optional<ConfigurationIntentHandling::LaunchModes> ConfigurationIntentHandling::defaultLaunchModes(
    const ConfigurationIntent&) {
    // With no default, the description's provideDefault hook gives the system none.
    return std::nullopt;
}

void ConfigurationIntentHandling::provideLaunchModesOptions(const ConfigurationIntent&, LaunchModesCompletion completion) {
    // Answers at once with neither a list nor an error.
    completion(std::nullopt, std::nullopt);
}

}  // namespace shared

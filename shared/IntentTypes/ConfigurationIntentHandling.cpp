#include "IntentTypes/ConfigurationIntentHandling.h"

namespace shared {
namespace {

using intents::HandlerForms;
using Response = std::shared_ptr<ConfigurationIntentResponse>;

// A response answer without room for an error: a failed asynchronous form answers no response.
void deliverResponse(const HandlerForms::Answer<Response>& answer, const ConfigurationIntentHandling::ResponseCompletion& completion) {
    completion(answer ? *answer : nullptr);
}

}  // namespace

void ConfigurationIntentHandling::provideLaunchModesOptionsCollection(const ConfigurationIntent& configuration,
                                                                      OptionsCompletion completion) {
    HandlerForms::callbackThroughAsync<OptionsCollection>(
        [&] { return provideLaunchModesOptionsCollection(configuration); },
        [&](HandlerForms::Answer<OptionsCollection> answer) {
            if (answer) completion(std::move(*answer), std::nullopt);
            else completion(nullptr, answer.error());
        });
}

intents::Async<ConfigurationIntentHandling::OptionsCollection> ConfigurationIntentHandling::provideLaunchModesOptionsCollection(
    const ConfigurationIntent& configuration) {
    return HandlerForms::asyncThroughCallback<OptionsCollection>([&](std::function<void(HandlerForms::Answer<OptionsCollection>)> keep) {
        provideLaunchModesOptionsCollection(configuration, [keep](OptionsCollection collection, std::optional<ui::Error> error) {
            if (error) keep(std::unexpected(std::move(*error)));
            else keep(std::move(collection));
        });
    });
}

void ConfigurationIntentHandling::confirmConfiguration(const ConfigurationIntent& configuration, ResponseCompletion completion) {
    HandlerForms::callbackThroughAsync<Response>([&] { return confirmConfiguration(configuration); },
                                                 [&](HandlerForms::Answer<Response> answer) { deliverResponse(answer, completion); });
}

intents::Async<Response> ConfigurationIntentHandling::confirmConfiguration(const ConfigurationIntent& configuration) {
    return HandlerForms::asyncThroughCallback<Response>([&](std::function<void(HandlerForms::Answer<Response>)> keep) {
        confirmConfiguration(configuration, [keep](Response response) { keep(std::move(response)); });
    });
}

void ConfigurationIntentHandling::handleConfiguration(const ConfigurationIntent& configuration, ResponseCompletion completion) {
    HandlerForms::callbackThroughAsync<Response>([&] { return handleConfiguration(configuration); },
                                                 [&](HandlerForms::Answer<Response> answer) { deliverResponse(answer, completion); });
}

intents::Async<Response> ConfigurationIntentHandling::handleConfiguration(const ConfigurationIntent& configuration) {
    return HandlerForms::asyncThroughCallback<Response>([&](std::function<void(HandlerForms::Answer<Response>)> keep) {
        handleConfiguration(configuration, [keep](Response response) { keep(std::move(response)); });
    });
}

std::optional<ConfigurationIntentHandling::LaunchModes> ConfigurationIntentHandling::defaultLaunchModes(const ConfigurationIntent&) {
    return std::nullopt;
}

void ConfigurationIntentHandling::provideLaunchModesOptions(const ConfigurationIntent&, LaunchModesCompletion completion) {
    completion(std::nullopt, std::nullopt);
}

}  // namespace shared

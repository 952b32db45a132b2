// The system's side of app intents: checking a request, bringing the app forward, running perform.
#include "device/Device.h"

#include "appintents/Availability.h"
#include "ui/Application.h"

#include <memory>

namespace device {

namespace {

// Joins the raw values with ", " for the refusal of a bad parameter value; an empty list gives an
// empty string, so the message then ends in "()".
std::string joined(const std::vector<appintents::ParameterValue>& values) {
    std::string out;
    for (const auto& v : values) out += (out.empty() ? "" : ", ") + v.rawValue;
    return out;
}

// Builds the trace text: the intent name, then " name=value" for each parameter in request order,
// then " in RUNNER" only when another deliverable runs it. Example: intent "Open", mode=dark, app
// "Notes", runner "Widgets" gives "Open mode=dark in Widgets".
std::string traceText(const IntentRequest& request, const std::string& runner) {
    std::string text = request.intent;
    for (const auto& [name, value] : request.parameters) text += " " + name + "=" + value;
    if (runner != request.app) text += " in " + runner;
    return text;
}

}  // namespace

void Device::bringForward(const std::string& name) {
    auto* process = running(name);
    if (!process) {
        launch(name);
        return;
    }
    // The state is asked with the process current, so it is that program's application that
    // answers; an active app is left as it is, with no trace.
    const bool active = in(*process, [] { return ui::Application::shared().applicationState() == ui::ApplicationState::active; });
    if (active) return;
    trace_.emit("foreground", name);
    foreground(name);
}

foundation::Expected<> Device::runIntent(const IntentRequest& request) {
    if (!appintents::isAvailable(profile_))
        return foundation::fail("app intents need system " + std::to_string(appintents::kFirstSystemVersion) +
                                " or later (the device runs " + profile_.osVersion + ")");
    // The registry looked up is the runner's, so the intent must be declared by the deliverable
    // that runs it, not by the app.
    const std::string runner = request.runIn.empty() ? request.app : request.runIn;
    const appintents::Registry* registry = appIntents(runner);
    const appintents::IntentType* type = registry ? registry->intent(request.intent) : nullptr;
    // The refusal lists what the runner does declare, e.g. "Notes has no app intent 'X' (it has
    // Open, Search)"; the list is left off when nothing is installed under that name or it
    // declares none.
    if (!type) {
        std::string known;
        if (registry)
            for (const auto& t : registry->intents()) known += (known.empty() ? "" : ", ") + t.name;
        return foundation::fail(runner + " has no app intent '" + request.intent + "'" +
                                (known.empty() ? "" : " (it has " + known + ")"));
    }

    std::shared_ptr<appintents::AppIntent> intent = type->make();
    // Parameters are set in request order; the first unknown name or rejected raw value refuses
    // the run, before anything is traced or launched.
    for (const auto& [name, raw] : request.parameters) {
        const appintents::IntentParameterField* field = type->parameter(name);
        if (!field) return foundation::fail(request.intent + " has no parameter '" + name + "'");
        appintents::AnyIntentParameter& parameter = field->on(*intent);
        if (!parameter.setRawValue(raw))
            return foundation::fail("'" + raw + "' is no value of " + name + " (" + joined(parameter.supportedValues()) + ")");
    }

    trace_.emit("intent", traceText(request, runner));
    // The app named by the request comes forward even when `runIn` names another deliverable,
    // which is then launched below if it does not run.
    if (type->openAppWhenRun) bringForward(request.app);
    foundation::Process& process = running(runner) ? *running(runner) : launch(runner);
    // A program suspended in the background is woken there to run it, and suspended again once perform
    // has completed, unless it has come to the front meanwhile.
    const bool woken = process.runLoop().isSuspended();
    // `woken` was read before this resume; without the resume a suspended loop would not run the
    // dispatched block.
    process.runLoop().resume();
    // The value lives for this run only: until perform has called its completion.
    process.runLoop().dispatchAsync([this, intent, woken, runner, name = request.intent] {
        // The completion looks the runner up again, as its process may have ended or been
        // relaunched while perform ran; the result itself is not read.
        intent->perform([this, intent, woken, runner, name](appintents::IntentResult) {
            trace_.emit("intent", name + " done");
            if (auto* p = running(runner); p && woken && front_ != runner) p->runLoop().suspend();
        });
    });
    // Success means perform is scheduled, not done: it runs when the loop next runs, through
    // runFor or runUntilIdle.
    return {};
}

}  // namespace device

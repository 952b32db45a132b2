#pragma once
#include <functional>

namespace appintents {

// The result of a run that hands back no value and says nothing.
struct IntentResult {
    static IntentResult result() { return {}; }
};

using PerformCompletion = std::move_only_function<void(IntentResult)>;

// Who may run an intent. The simulated device never locks, so the stand-in knows no stricter policy.
enum class AuthenticationPolicy { alwaysAllowed };

// An action the app offers the system. Besides `perform`, an intent type declares static members that the
// registry reads (see Registry.h): `title()` always; `openAppWhenRun`, `authenticationPolicy`,
// `isDiscoverable`, `parameterSummary()` and `description()` when it does not keep the defaults.
class AppIntent {
public:
    virtual ~AppIntent() = default;

    // Runs on the main loop of the process the system chose; calls `completion` exactly once, maybe later.
    virtual void perform(PerformCompletion completion) = 0;
};

}  // namespace appintents

#pragma once
#include "foundation/Value.h"

#include <concepts>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace services {

// The analytics client: events go to the trace and to the device's event log.
class Analytics {
public:
    using StringParameters = std::map<std::string, std::string>;

    // Once per process (later calls do nothing): reports a crash record left by an earlier run (a log
    // line and an "app_exception" event with its "signal"), then starts crash reporting.
    static void bootstrap();

    // Traces "event <name> <key>=<value> ..." and appends the event to the event log.
    static void logEvent(std::string_view name, const foundation::Dictionary& parameters = {});
    // Braced lists go to the overload above.
    template <std::same_as<StringParameters> Parameters>
    static void logEvent(std::string_view name, const Parameters& parameters) {
        logEvent(name, toDictionary(parameters));
    }

    // Where a device keeps its event log and the crash record, under its storage folder.
    static std::filesystem::path eventLogPath(const std::filesystem::path& storage);
    static std::filesystem::path crashRecordPath(const std::filesystem::path& storage);

private:
    static foundation::Dictionary toDictionary(const StringParameters& parameters);
};

}  // namespace services

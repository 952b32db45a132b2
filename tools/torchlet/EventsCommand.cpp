#include "EventsCommand.h"

#include "services/Analytics.h"
#include "services/EventLog.h"

#include "foundation/Time.h"

#include <cstdio>
#include <iostream>

int printEventLog(const std::filesystem::path& deviceDir, std::ostream& out) {
    std::error_code ec;
    if (!std::filesystem::is_directory(deviceDir, ec)) {
        std::cerr << "torchlet events: no device folder " << deviceDir.string() << "\n";
        return 1;
    }
    auto log = services::readEventLog(services::Analytics::eventLogPath(deviceDir));
    for (const auto& event : log.events) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%.3f ", foundation::toSeconds(event.time));
        out << stamp << "event " << services::describeEvent(event.name, event.parameters) << "\n";
    }
    if (log.damagedRecords > 0) out << "# " << log.damagedRecords << " damaged record(s) skipped\n";
    if (log.incompleteTailBytes > 0)
        out << "# an incomplete record at the end skipped (" << log.incompleteTailBytes << " bytes)\n";
    return 0;
}

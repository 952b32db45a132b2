/*
 * Reads a whole event log into memory by draining an EventLogReader over bytes or over a file,
 * then copying its damage and tail counts into the result.
 */
#include "services/EventLog.h"

#include "services/EventLogReader.h"

#include "foundation/StoredFile.h"

namespace services {

namespace {

EventLog readAll(EventLogReader reader) {
    EventLog log;
    while (auto event = reader.next()) log.events.push_back(std::move(*event));
    log.damagedRecords = reader.damagedStretches();
    log.damagedBytes = reader.damagedBytes();
    log.incompleteTailBytes = reader.tailBytes();
    return log;
}

}  // namespace

EventLog decodeEventLog(std::span<const std::uint8_t> bytes) { return readAll(EventLogReader::ofBytes(bytes)); }

EventLog readEventLog(const std::filesystem::path& path) {
    auto opened = foundation::openRegularFile(path, foundation::Links::refuse, foundation::Access::read);
    // A file that cannot be opened, or that yields no descriptor, gives an empty log with nothing
    // counted as damaged.
    if (!opened || !opened->fd) return {};
    return readAll(EventLogReader::ofFile(opened->fd.get()));
}

}  // namespace services

#pragma once
#include "services/Event.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace services {

// The events of an event log in the order they were logged, and what could not be read.
struct EventLog {
    std::vector<Event> events;
    // Complete records whose contents are not an event (skipped; later records are still read).
    std::size_t damagedRecords = 0;
    // An incomplete record at the end, left by a crash mid-write (skipped).
    std::size_t incompleteTailBytes = 0;
};

EventLog decodeEventLog(std::span<const std::uint8_t> bytes);
// A missing file is an empty log.
EventLog readEventLog(const std::filesystem::path& path);

}  // namespace services

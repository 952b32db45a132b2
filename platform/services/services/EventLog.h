#pragma once
#include "services/Event.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace services {

// The events of an event log in the order they were logged, and what could not be read. Held whole in
// memory: for tests and small logs; EventLogReader reads any log as a stream.
struct EventLog {
    std::vector<Event> events;
    // Damaged stretches between sound records (skipped; the records after them are still read).
    std::size_t damagedRecords = 0;
    std::uint64_t damagedBytes = 0;
    // Bytes at the end that make no record, such as one cut short by a crash mid-write (skipped).
    std::uint64_t incompleteTailBytes = 0;
};

EventLog decodeEventLog(std::span<const std::uint8_t> bytes);
// A missing file is an empty log.
EventLog readEventLog(const std::filesystem::path& path);

}  // namespace services

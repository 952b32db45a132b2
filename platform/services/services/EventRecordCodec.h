#pragma once
#include "services/Event.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace services {

// The event log's record format: a varint length, then an EventRecord message (nanopb).
class EventRecordCodec {
public:
    // Appends one whole record to `out`; false (and `out` as it was) when it would be longer than
    // kMaxRecordBytes. Values that are neither text, numbers nor booleans are kept as their description.
    static bool append(foundation::Nanos time, std::string_view name, const foundation::Dictionary& parameters,
                       std::vector<std::uint8_t>& out);

    // Decodes one record's message (the bytes after its length); nothing when they are not a record.
    static std::optional<Event> decode(std::span<const std::uint8_t> message);

    // No record is longer: the writer refuses longer ones, and a reader finding its way back after
    // damage need never look further ahead than two records.
    static constexpr std::size_t kMaxRecordBytes = 64 * 1024;

    // What stands at `at` in a stretch of log.
    struct RecordAt {
        enum class Kind { sound, damaged, cutShort } kind = Kind::damaged;
        std::size_t size = 0;  // of a sound record, its length included
    };
    // A sound record is one this codec writes: its length is in range and its message decodes to an
    // event that encodes to exactly the same bytes. One that runs past the end of `bytes` is cut short.
    // The event of a sound record goes to `event` when given.
    static RecordAt recordAt(std::span<const std::uint8_t> bytes, std::size_t at, Event* event = nullptr);
};

}  // namespace services

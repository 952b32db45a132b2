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
    // Appends one whole record to `out`. Values that are neither text, numbers nor booleans are kept as
    // their description.
    static void append(foundation::Nanos time, std::string_view name, const foundation::Dictionary& parameters,
                       std::vector<std::uint8_t>& out);

    // Decodes one record's message (the bytes after its length); nothing when they are not a record.
    static std::optional<Event> decode(std::span<const std::uint8_t> message);

    // The messages of a log in order. A last record cut short (a crash mid-write) is left out;
    // `completeBytes` is where the complete records end.
    struct Split {
        std::vector<std::span<const std::uint8_t>> messages;
        std::size_t completeBytes = 0;
    };
    static Split split(std::span<const std::uint8_t> log);
};

}  // namespace services

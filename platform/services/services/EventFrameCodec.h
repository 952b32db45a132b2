#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace services {

// The event log's framing: the log starts with kHeader, then each record (EventRecordCodec) stands in a
// frame of its own: its bytes stuffed (COBS) so that they hold no 0, then a 0. A reader cuts the log at
// the 0s and reads each frame alone, so damage costs the frames it touches and nothing appended later can
// join what came before it: a log reads as it did, plus what was appended. Logs of earlier builds hold the
// records one after another without a header (EventLogReader reads both).
class EventFrameCodec {
public:
    static constexpr std::string_view kHeader{"\0torchlet-events/2\0", 19};
    static constexpr std::uint8_t kEnd = 0;

    // Appends `payload` as one frame, its closing 0 included.
    static void append(std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& out);
    // The payload of a frame (the bytes before its 0); nothing unless the frame is exactly what append
    // makes of it.
    static std::optional<std::vector<std::uint8_t>> decode(std::span<const std::uint8_t> frame);

    // Bytes of an earlier build's log that make no record, kept in frames of their own when the log is
    // rewritten in frames: a payload starting with 0 (a record's length is never 0), so none reads as an event.
    static void appendKept(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out);
    // The longest frame of a record; a longer run without a 0 is damage.
    static constexpr std::size_t maxFrameBytes(std::size_t payload) { return payload + payload / 254 + 2; }
};

}  // namespace services

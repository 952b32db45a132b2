// The event-log reader and the writer's opening of a log: any bytes in the event log's place.
// - Read as a stream in pieces of any size, the log gives the same events as read whole.
// - The writer opens it and appends: the log reads as the events read before, in order, then the new one.
// - Nothing is lost: a log in frames is what it was (less a tail moved aside) plus the new frame; a log of
//   the earlier kind is rewritten in frames whose payloads make its bytes again.
// - Opened again, the log stays as it is.
#include "FuzzSupport.h"

#include "services/EventFrameCodec.h"
#include "services/EventLog.h"
#include "services/EventLogReader.h"
#include "services/EventLogWriter.h"
#include "services/EventRecordCodec.h"

#include <algorithm>

namespace {

// Equal as logged: a NaN parameter equals itself.
bool sameEvent(const services::Event& a, const services::Event& b) {
    return a.time == b.time && a.name == b.name &&
           fuzz::sameValue(foundation::Value(a.parameters), foundation::Value(b.parameters));
}

bool sameEvents(const std::vector<services::Event>& a, const std::vector<services::Event>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameEvent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto whole = services::decodeEventLog(bytes);
    fuzz::require(whole.incompleteTailBytes + whole.damagedBytes <= size, "more bytes skipped than the log holds");

    // In pieces of 1 to 13 bytes, as a file may come.
    std::size_t piece = size % 13 + 1;
    auto rest = bytes;
    services::EventLogReader pieces([&](std::span<std::uint8_t> into) -> std::ptrdiff_t {
        const std::size_t n = std::min({into.size(), rest.size(), piece});
        std::copy_n(rest.begin(), n, into.begin());
        rest = rest.subspan(n);
        return static_cast<std::ptrdiff_t>(n);
    });
    std::vector<services::Event> events;
    while (auto e = pieces.next()) events.push_back(std::move(*e));
    fuzz::require(sameEvents(events, whole.events) && pieces.damagedStretches() == whole.damagedRecords &&
                      pieces.tailBytes() == whole.incompleteTailBytes,
                  "read in pieces, the log gives other events");

    const auto log = fuzz::freshFolder() / "events.log";
    fuzz::writeFile(log, data, size);
    {
        services::EventLogWriter writer(log);
        fuzz::require(writer.isOpen(), "the writer could not open a log file");
        fuzz::require(writer.append(1, "fuzz", {{"k", "v"}}).has_value(), "the writer could not append");
    }
    const auto after = services::readEventLog(log);
    fuzz::require(!after.events.empty() && after.events.back().name == "fuzz", "the new event is not the last");
    fuzz::require(sameEvents({after.events.begin(), after.events.end() - 1}, whole.events),
                  "the log no longer reads the events it read before");

    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string written = fuzz::fileText(log);
    const std::string_view header = services::EventFrameCodec::kHeader;
    std::vector<std::uint8_t> record, frame;
    services::EventRecordCodec::append(1, "fuzz", {{"k", "v"}}, record);
    services::EventFrameCodec::append(record, frame);
    const std::string newFrame(frame.begin(), frame.end());
    fuzz::require(written.starts_with(header) && written.ends_with(newFrame), "the log is not in frames");
    const auto aside = std::filesystem::path(log.string() + ".damaged-1");
    if (input.starts_with(header)) {
        std::string joined = written.substr(0, written.size() - newFrame.size());
        if (std::filesystem::exists(aside)) joined += fuzz::fileText(aside);
        fuzz::require(joined == input, "bytes of the log were lost");
    } else {
        // Every frame's payload in order, a kept frame's without its leading 0, makes the old log.
        fuzz::require(!std::filesystem::exists(aside), "a log rewritten in frames put bytes aside");
        std::string joined;
        const std::string_view frames =
            std::string_view(written).substr(header.size(), written.size() - header.size() - newFrame.size());
        for (std::size_t at = 0; at < frames.size();) {
            const auto end = frames.find('\0', at);
            fuzz::require(end != std::string_view::npos, "a rewritten log holds a frame without its end");
            const auto piece = frames.substr(at, end - at);
            auto payload = services::EventFrameCodec::decode({reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()});
            fuzz::require(payload && !payload->empty(), "a rewritten log holds a frame that does not decode");
            const bool kept = payload->front() == 0;
            joined.append(reinterpret_cast<const char*>(payload->data()) + kept, payload->size() - kept);
            at = end + 1;
        }
        fuzz::require(joined == input, "bytes of the log were lost in rewriting it");
    }

    { services::EventLogWriter again(log); }
    fuzz::require(fuzz::fileText(log) == written, "opening the log again changed it");
    return 0;
}

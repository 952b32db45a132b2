// The event-log reader and the writer's look at the log's tail: any bytes in the event log's place.
// - Read as a stream in pieces of any size, the log gives the same events as read whole.
// - The writer opens it and appends: every event read before is still read, in order, the new one last,
//   and what it moved aside with the log's new start makes the old bytes again: nothing is lost.
#include "FuzzSupport.h"

#include "services/EventLog.h"
#include "services/EventLogReader.h"
#include "services/EventLogWriter.h"
#include "services/EventRecordCodec.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "torchlet-fuzz-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(tmpl.data()));
    }();
    return dir;
}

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

    const auto log = folder() / "events.log";
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    std::ofstream(log, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        services::EventLogWriter writer(log);
        fuzz::require(writer.isOpen(), "the writer could not open a log file");
        fuzz::require(writer.append(1, "fuzz", {{"k", "v"}}), "the writer could not append");
    }
    const auto after = services::readEventLog(log);
    fuzz::require(!after.events.empty() && after.events.back().name == "fuzz", "the new event is not the last");
    auto kept = whole.events.begin();
    for (auto e = after.events.begin(); e + 1 != after.events.end() && kept != whole.events.end(); ++e)
        if (sameEvent(*e, *kept)) ++kept;
    fuzz::require(kept == whole.events.end(), "an event read before is no longer read");

    std::string joined = fileText(log);
    std::vector<std::uint8_t> record;
    services::EventRecordCodec::append(1, "fuzz", {{"k", "v"}}, record);
    joined.resize(joined.size() - record.size());
    if (auto aside = std::filesystem::path(log.string() + ".damaged-1"); std::filesystem::exists(aside)) joined += fileText(aside);
    fuzz::require(joined == std::string(reinterpret_cast<const char*>(data), size), "bytes of the log were lost");
    return 0;
}

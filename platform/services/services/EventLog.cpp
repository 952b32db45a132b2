#include "services/EventLog.h"

#include "services/EventRecordCodec.h"

#include <fstream>
#include <iterator>

namespace services {

EventLog decodeEventLog(std::span<const std::uint8_t> bytes) {
    EventLog log;
    auto split = EventRecordCodec::split(bytes);
    log.incompleteTailBytes = bytes.size() - split.completeBytes;
    for (auto message : split.messages) {
        if (auto event = EventRecordCodec::decode(message)) log.events.push_back(std::move(*event));
        else ++log.damagedRecords;
    }
    return log;
}

EventLog readEventLog(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeEventLog(bytes);
}

}  // namespace services

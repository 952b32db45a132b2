#pragma once
#include "foundation/Time.h"
#include "foundation/Value.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// Appends event records to an event log file, one write per record, keeping the file open.
class EventLogWriter {
public:
    // Opens (or makes) the log. An incomplete record at its end, left by a crash mid-write, is cut off
    // so that new records stay readable; repairedBytes() tells how much was cut.
    explicit EventLogWriter(std::filesystem::path path);
    ~EventLogWriter();
    EventLogWriter(const EventLogWriter&) = delete;
    EventLogWriter& operator=(const EventLogWriter&) = delete;

    // False when the record could not be written; the log is then left as it was.
    bool append(foundation::Nanos time, std::string_view name, const foundation::Dictionary& parameters);

    bool isOpen() const { return fd_ >= 0; }
    std::size_t repairedBytes() const { return repairedBytes_; }
    // Why the log could not be opened or written, for the log line.
    const std::string& failure() const { return failure_; }

private:
    void open();
    void cutPartialRecord(std::size_t written);

    std::filesystem::path path_;
    int fd_ = -1;
    std::size_t repairedBytes_ = 0;
    std::string failure_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace services

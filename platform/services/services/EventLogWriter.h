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
    // Opens (or makes) the log, looking only at its last records whatever its size. When those do not
    // end in a sound record (a record cut short by a crash mid-write), the bytes after the last sound
    // record are moved aside, so that new records follow a sound one; finding it then reads the log once.
    // Something else in the log's place (a folder, a FIFO) is kept aside too.
    explicit EventLogWriter(std::filesystem::path path);
    ~EventLogWriter();
    EventLogWriter(const EventLogWriter&) = delete;
    EventLogWriter& operator=(const EventLogWriter&) = delete;

    // False when the record could not be written; the log is then left as it was.
    bool append(foundation::Nanos time, std::string_view name, const foundation::Dictionary& parameters);

    bool isOpen() const { return fd_ >= 0; }
    // What opening the log found and did, one log line each.
    const std::vector<std::string>& notes() const { return notes_; }
    // Why the log could not be opened or written, for the log line.
    const std::string& failure() const { return failure_; }

private:
    void open();
    void moveTailAside();
    void cutPartialRecord(std::size_t written);

    std::filesystem::path path_;
    int fd_ = -1;
    std::vector<std::string> notes_;
    std::string failure_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace services

#pragma once
#include "foundation/Failure.h"
#include "foundation/FileDescriptor.h"
#include "foundation/Time.h"
#include "foundation/Value.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// Appends event records to an event log file in frames (EventFrameCodec), one write per record, keeping
// the file open. Every event the log read before an append is still read, in order, and the appended one
// after them.
class EventLogWriter {
public:
    // Opens (or makes) the log. A log in frames is looked at only at its end: bytes after its last
    // frame (one cut short by a crash mid-write) are moved aside. A log of an earlier build is rewritten
    // in frames once, every byte kept: its records as frames, what made no record in frames that read as
    // damage. Something else in the log's place (a folder, a FIFO) is kept aside. Other processes that
    // append to the same log wait meanwhile.
    explicit EventLogWriter(std::filesystem::path path);

    // Fails when the record could not be written, saying why as the log line says it ("No space left on
    // device", or why the log could not be opened); the log is then left as it was.
    [[nodiscard]] foundation::Expected<> append(foundation::Nanos time, std::string_view name,
                                                const foundation::Dictionary& parameters);

    bool isOpen() const { return static_cast<bool>(fd_); }
    // What opening the log found and did, one log line each.
    const std::vector<std::string>& notes() const { return notes_; }

private:
    void open();
    // Makes the open log one this writer can append to: ready, or replaced by a log in frames (to be
    // opened again), or failed (failure_ says why).
    enum class Prepared { ready, replaced, failed };
    Prepared prepare();
    // Whether the open file is still the log: another process may have rewritten it meanwhile.
    bool replaced() const;
    void moveTailAside(std::uint64_t size);
    bool rewriteInFrames();
    void cutPartialRecord(std::size_t written);

    std::filesystem::path path_;
    foundation::FileDescriptor fd_;
    std::vector<std::string> notes_;
    std::string failure_;  // why the log is not open
    std::vector<std::uint8_t> record_, frame_;
};

}  // namespace services

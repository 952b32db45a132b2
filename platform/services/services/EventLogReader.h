#pragma once
#include "services/Event.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace services {

// Reads an event log as a stream, in memory bounded by two records whatever the log's size. A log in
// frames (EventFrameCodec) is read a frame at a time; damage costs the frames it touches. A log of an
// earlier build, records one after another, is read as those builds read it: past a damaged stretch (a
// wrong length, bytes overwritten) it finds its way back to the next sound record, so one bad byte costs
// one record, not every record after it.
class EventLogReader {
public:
    // Fills `into` with up to its size in bytes; 0 at the end, negative on a read error.
    using Source = std::function<std::ptrdiff_t(std::span<std::uint8_t> into)>;
    // Every byte of an earlier build's log in order, as a sound record or as bytes that make none.
    using Pieces = std::function<void(std::span<const std::uint8_t> bytes, bool record)>;

    explicit EventLogReader(Source source);
    static EventLogReader ofFile(int fd);
    static EventLogReader ofBytes(std::span<const std::uint8_t> bytes);

    // Hands `pieces` the bytes of a log of the earlier kind as they are read (for rewriting it in frames).
    void setPieces(Pieces pieces) { pieces_ = std::move(pieces); }

    // The next sound record's event; nothing at the end (or on a read error).
    std::optional<Event> next();

    // Whether the log is in frames; known after the first next().
    bool framed() const { return framed_ == Framing::frames; }
    // Damaged stretches skipped between sound records, and their bytes.
    std::size_t damagedStretches() const { return damagedStretches_; }
    std::uint64_t damagedBytes() const { return damagedBytes_; }
    // Bytes at the end that make no record: one cut short by a crash (a frame without its 0), or damage.
    std::uint64_t tailBytes() const { return tailBytes_; }
    bool failed() const { return failed_; }

private:
    enum class Framing { unknown, frames, records };

    // Makes the look-ahead available from pos_, unless the source ends first.
    void fill();
    void skip(std::size_t n, bool record = false);
    std::span<const std::uint8_t> window() const;

    std::optional<Event> nextFrame();
    std::optional<Event> nextRecord();
    // After damage at pos_: moves to the next sound record that a sound record or the end follows;
    // false (at the end) when there is none.
    bool findWayBack();
    static bool soundRecordFrom(std::span<const std::uint8_t> bytes, std::size_t from);
    // Whether sound records, one after another from inside the record of `size` at the window's
    // start, end where it ends, or go past its end after one of them lay wholly inside it.
    static bool swallowsAChain(std::span<const std::uint8_t> bytes, std::size_t size);

    Source source_;
    Pieces pieces_;
    std::vector<std::uint8_t> buffer_;
    std::size_t pos_ = 0, end_ = 0;  // unread bytes: buffer_[pos_, end_)
    std::uint64_t consumed_ = 0;     // bytes before buffer_[pos_]
    bool atEnd_ = false, failed_ = false;
    Framing framed_ = Framing::unknown;
    std::size_t damagedStretches_ = 0;
    std::uint64_t damagedBytes_ = 0, tailBytes_ = 0;
};

}  // namespace services

#include "services/EventLogReader.h"

#include "services/EventFrameCodec.h"
#include "services/EventRecordCodec.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace services {

namespace {

using Kind = EventRecordCodec::RecordAt::Kind;

// Enough for a record, the one after it, and their lengths; the buffer holds a few times that.
constexpr std::size_t kLookAhead = 2 * EventRecordCodec::kMaxRecordBytes + 32;
constexpr std::size_t kBuffer = 4 * kLookAhead;

}  // namespace

EventLogReader::EventLogReader(Source source) : source_(std::move(source)) {}

EventLogReader EventLogReader::ofFile(int fd) {
    return EventLogReader([fd](std::span<std::uint8_t> into) -> std::ptrdiff_t {
        for (;;) {
            ssize_t n = ::read(fd, into.data(), into.size());
            if (n >= 0 || errno != EINTR) return n;
        }
    });
}

EventLogReader EventLogReader::ofBytes(std::span<const std::uint8_t> bytes) {
    return EventLogReader([bytes](std::span<std::uint8_t> into) mutable -> std::ptrdiff_t {
        const std::size_t n = std::min(into.size(), bytes.size());
        std::copy_n(bytes.begin(), n, into.begin());
        bytes = bytes.subspan(n);
        return static_cast<std::ptrdiff_t>(n);
    });
}

std::span<const std::uint8_t> EventLogReader::window() const { return {buffer_.data() + pos_, end_ - pos_}; }

void EventLogReader::fill() {
    if (end_ - pos_ >= kLookAhead || atEnd_) return;
    // Keep only the unread bytes, at the front, then read as much as the buffer holds: the bytes move
    // once per buffer's worth, even while a damaged stretch is searched byte by byte.
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(pos_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
              buffer_.begin());
    end_ -= pos_;
    pos_ = 0;
    // A short log never needs the whole buffer: it grows only while the look-ahead is not there yet.
    if (buffer_.empty()) buffer_.resize(16 * 1024);
    while (!atEnd_) {
        if (end_ == buffer_.size()) {
            if (end_ >= kLookAhead) break;
            buffer_.resize(std::min(kBuffer, 2 * buffer_.size()));
        }
        const std::ptrdiff_t n = source_({buffer_.data() + end_, buffer_.size() - end_});
        if (n < 0) failed_ = true;
        if (n <= 0) atEnd_ = true;
        else end_ += static_cast<std::size_t>(n);
    }
}

void EventLogReader::skip(std::size_t n, bool record) {
    if (pieces_ && framed_ == Framing::records) pieces_({buffer_.data() + pos_, n}, record);
    pos_ += n;
    consumed_ += n;
}

bool EventLogReader::findWayBack() {
    // Byte by byte past the damage: the first sound record that another sound record or the end
    // follows, or a record cut short by the end with no sound record inside what is left. (Were there
    // one, the cut-short claim would be false; and records appended later must not change what was read.)
    // A record that swallows a chain of sound records reaching its end is rather those records: a
    // length made too long by damage, or a claim that only a later record completed.
    for (;;) {
        skip(1);
        fill();
        const auto bytes = window();
        if (bytes.empty()) return false;
        auto here = EventRecordCodec::recordAt(bytes, 0);
        if (here.kind != Kind::sound || swallowsAChain(bytes, here.size)) continue;
        if (here.size == bytes.size()) return true;
        auto next = EventRecordCodec::recordAt(bytes, here.size);
        if (next.kind == Kind::sound) return true;
        if (next.kind == Kind::cutShort && atEnd_ && !soundRecordFrom(bytes, here.size + 1)) return true;
    }
}

bool EventLogReader::swallowsAChain(std::span<const std::uint8_t> bytes, std::size_t size) {
    for (std::size_t at = 1; at < size; ++at) {
        std::size_t end = at;
        bool wholeInside = false;
        for (auto r = EventRecordCodec::recordAt(bytes, end); r.kind == Kind::sound; r = EventRecordCodec::recordAt(bytes, end)) {
            end += r.size;
            if (end >= size) {
                if (wholeInside || end == size) return true;
                break;
            }
            wholeInside = true;
        }
    }
    return false;
}

bool EventLogReader::soundRecordFrom(std::span<const std::uint8_t> bytes, std::size_t from) {
    for (std::size_t at = from; at < bytes.size(); ++at)
        if (EventRecordCodec::recordAt(bytes, at).kind == Kind::sound) return true;
    return false;
}

std::optional<Event> EventLogReader::next() {
    if (framed_ == Framing::unknown) {
        fill();
        const auto start = window();
        const auto& header = EventFrameCodec::kHeader;
        framed_ = start.size() >= header.size() && std::equal(header.begin(), header.end(), start.begin()) ? Framing::frames
                                                                                                           : Framing::records;
        if (framed_ == Framing::frames) skip(header.size());
    }
    return framed_ == Framing::frames ? nextFrame() : nextRecord();
}

std::optional<Event> EventLogReader::nextFrame() {
    static_assert(EventFrameCodec::maxFrameBytes(EventRecordCodec::kMaxRecordBytes) < kLookAhead);
    bool damaged = false, overlong = false;
    const auto skipDamage = [&](std::size_t n) {
        if (!damaged) ++damagedStretches_;
        damaged = true;
        damagedBytes_ += n;
        skip(n);
    };
    for (;;) {
        fill();
        const auto bytes = window();
        const auto end = std::find(bytes.begin(), bytes.end(), EventFrameCodec::kEnd);
        if (end == bytes.end()) {
            if (bytes.empty()) return std::nullopt;
            // A frame cut short by the end (a crash mid-write), or damage longer than any frame.
            if (atEnd_) {
                tailBytes_ += bytes.size();
                skip(bytes.size());
                return std::nullopt;
            }
            overlong = true;
            skipDamage(bytes.size());
            continue;
        }
        const auto length = static_cast<std::size_t>(end - bytes.begin());
        if (!overlong) {
            auto payload = EventFrameCodec::decode(bytes.first(length));
            Event event;
            const auto record = payload ? EventRecordCodec::recordAt(*payload, 0, &event) : EventRecordCodec::RecordAt{};
            if (record.kind == Kind::sound && record.size == payload->size()) {
                skip(length + 1);
                return event;
            }
        }
        overlong = false;
        skipDamage(length + 1);
    }
}

std::optional<Event> EventLogReader::nextRecord() {
    for (;;) {
        fill();
        if (pos_ == end_) return std::nullopt;
        Event event;
        auto here = EventRecordCodec::recordAt(window(), 0, &event);
        if (here.kind == Kind::sound) {
            skip(here.size, true);
            return event;
        }
        // Damage, or a record cut short: go on at the next sound record past it, if there is one.
        const std::uint64_t start = consumed_;
        const bool found = findWayBack();
        const std::uint64_t skipped = consumed_ - start;
        if (!found) tailBytes_ += skipped;
        else ++damagedStretches_, damagedBytes_ += skipped;
    }
}

}  // namespace services

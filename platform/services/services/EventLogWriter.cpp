/*
 * Opens an event log for appending and keeps it in frames. On open, an empty file gets the header,
 * a file without the header is rewritten in frames through a temporary file renamed over it, and
 * bytes after the last frame end go to a side file. Preparing holds the file lock exclusive, and
 * each append holds it shared while writing one whole frame. When fstat shows the open file
 * unlinked, another process has replaced it, so the writer drops its descriptor and opens the path
 * again. failure_ says why opening failed, and notes_ records what opening did.
 */
#include "services/EventLogWriter.h"

#include "services/EventFrameCodec.h"
#include "services/EventLogReader.h"
#include "services/EventRecordCodec.h"

#include "foundation/FileAside.h"
#include "foundation/FileLock.h"
#include "foundation/StoredFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace services {

namespace {

using foundation::FileLock;

// Read size for every backward look after the first. It is also the size at which rewriteInFrames
// writes out its frames or closes a run of kept bytes.
constexpr std::size_t kChunk = 64 * 1024;

// Fills all of into from offset at, retrying on EINTR and short reads. It returns false on an
// error or on end of file before into is full. An empty into succeeds without reading.
bool readAt(int fd, std::vector<std::uint8_t>& into, off_t at) {
    std::size_t done = 0;
    while (done < into.size()) {
        ssize_t n = ::pread(fd, into.data() + done, into.size() - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes at the descriptor's current position, which is the end for a log opened to append, and
// loops over partial writes. It returns false on an error or on a write of nothing.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

// A view over text's own bytes, valid only while text is.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Where the bytes after the file's last 0 start, looking back from its end; nothing when it cannot be read.
std::optional<std::uint64_t> pastLastEnd(int fd, std::uint64_t size) {
    std::vector<std::uint8_t> chunk;
    // A log that ends in a whole frame, as nearly every one does, costs a look at its last bytes.
    for (std::uint64_t end = size, look = 256; end > 0; look = kChunk) {
        // The first look reads at most 256 bytes and each later one kChunk, moving end back by
        // what was read. For example, with size 1000 and no kEnd in the last 256 bytes, the next
        // look reads the remaining 744 bytes.
        const auto n = std::min<std::uint64_t>(look, end);
        chunk.resize(static_cast<std::size_t>(n));
        if (!readAt(fd, chunk, static_cast<off_t>(end - n))) return std::nullopt;
        const auto last = std::find(chunk.rbegin(), chunk.rend(), EventFrameCodec::kEnd);
        // The distance from rbegin counts the bytes after the kEnd byte, so this is the offset
        // just past it. A chunk ending in kEnd, x, y with end 1000 gives 998.
        if (last != chunk.rend()) return end - static_cast<std::uint64_t>(last - chunk.rbegin());
        end -= n;
    }
    // No kEnd anywhere, so no byte follows a frame end and the tail starts at 0.
    return 0;
}

}  // namespace

// A failed open leaves fd_ empty and failure_ saying why; isOpen tells which.
EventLogWriter::EventLogWriter(std::filesystem::path path) : path_(std::move(path)) { open(); }

void EventLogWriter::open() {
    std::error_code ec;
    // The error is ignored here; a missing directory shows as a failed open below.
    std::filesystem::create_directories(path_.parent_path(), ec);
    for (;;) {
        auto opened = foundation::openRegularFile(path_, foundation::Links::refuse, foundation::Access::append);
        // Something other than a regular file stands at the path. It is moved aside once and the
        // path is opened afresh, and if it cannot be moved, opening fails.
        if (opened && opened->found == foundation::Found::other) {
            auto aside = foundation::keepAside(path_);
            if (!aside) {
                failure_ = path_.string() + " " + opened->other;
                return;
            }
            notes_.push_back("the event log " + path_.string() + " " + opened->other + "; kept aside as " + aside->string());
            opened = foundation::openRegularFile(path_, foundation::Links::refuse, foundation::Access::append);
        }
        if (!opened || !opened->fd) {
            failure_ = path_.string() + " " + (opened ? opened->other : opened.error().what);
            return;
        }
        fd_ = std::move(opened->fd);
        Prepared prepared;
        {
            // Held exclusive so that appenders holding it shared wait until the log is prepared.
            FileLock lock(fd_.get(), FileLock::Mode::exclusive);
            // Another process may have put a log in frames in its place while this one waited.
            prepared = replaced() ? Prepared::replaced : prepare();
        }
        if (prepared == Prepared::ready) return;
        // The descriptor is dropped on failure and on replacement alike; only replacement goes
        // round again to open the new file.
        fd_.reset();
        if (prepared == Prepared::failed) return;
    }
}

// A failing fstat also counts as replaced, so the caller reopens rather than write to a file it
// cannot inspect.
bool EventLogWriter::replaced() const {
    struct stat info {};
    return ::fstat(fd_.get(), &info) != 0 || info.st_nlink == 0;
}

EventLogWriter::Prepared EventLogWriter::prepare() {
    struct stat info {};
    const int fd = fd_.get();
    if (::fstat(fd, &info) != 0) {
        failure_ = path_.string() + " cannot be read (" + std::strerror(errno) + ")";
        return Prepared::failed;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const auto header = bytesOf(EventFrameCodec::kHeader);
    if (size == 0) {
        // If the header write fails, the file is cut back to empty so the next open finds it empty
        // again.
        if (writeAll(fd, header)) return Prepared::ready;
        failure_ = std::strerror(errno);
        [[maybe_unused]] int ignored = ::ftruncate(fd, 0);
        return Prepared::failed;
    }
    // The four-iterator equal needs equal lengths, so a file shorter than the header never matches
    // and is rewritten in frames.
    std::vector<std::uint8_t> start(static_cast<std::size_t>(std::min<std::uint64_t>(size, header.size())));
    if (!readAt(fd, start, 0)) {
        failure_ = path_.string() + " cannot be read (" + std::strerror(errno) + ")";
        return Prepared::failed;
    }
    if (!std::equal(start.begin(), start.end(), header.begin(), header.end()))
        return rewriteInFrames() ? Prepared::replaced : Prepared::failed;
    // A log with the header is taken as sound up to its last frame end; only the bytes after it
    // are looked at.
    moveTailAside(size);
    return Prepared::ready;
}

void EventLogWriter::moveTailAside(std::uint64_t size) {
    // The header ends in a 0: bytes after the last one are a frame cut short, or damage.
    const int fd = fd_.get();
    const auto past = pastLastEnd(fd, size);
    // Nothing is moved when the search failed or the log already ends at a kEnd byte.
    if (!past || *past >= size) return;
    std::vector<std::uint8_t> tail(size - *past);
    if (!readAt(fd, tail, static_cast<off_t>(*past))) return;
    // Kept aside rather than cut: nothing is lost, and the next frame starts after a whole one.
    const std::string_view bytes(reinterpret_cast<const char*>(tail.data()), tail.size());
    auto aside = foundation::writeAside(path_, bytes);
    const std::string what = "the event log ended in " + std::to_string(bytes.size()) + " bytes that make no record";
    // Each outcome is noted: not copied so the bytes stay, copied and cut, or copied but not cut
    // so the bytes are in both places.
    if (!aside) {
        notes_.push_back(what + "; they could not be kept aside (" + aside.error().what + ") and stay");
    } else if (::ftruncate(fd, static_cast<off_t>(*past)) == 0) {
        notes_.push_back(what + "; moved aside as " + aside->string());
    } else {
        notes_.push_back(what + "; copied aside as " + aside->string() + " but they stay (" + std::strerror(errno) + ")");
    }
}

bool EventLogWriter::rewriteInFrames() {
    // Written beside the log and then put in its place: a crash meanwhile leaves the log as it was.
    auto temp = path_;
    // The pid keeps two processes from writing the same temp file, and O_TRUNC empties any file
    // already at that name.
    temp += ".tmp-" + std::to_string(::getpid());
    foundation::FileDescriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    // The reader takes the log through this descriptor, so its offset is first moved to the start.
    if (!out || ::lseek(fd_.get(), 0, SEEK_SET) != 0) {
        failure_ = path_.string() + " cannot be rewritten in frames (" + std::strerror(errno) + ")";
        return false;
    }
    const auto header = bytesOf(EventFrameCodec::kHeader);
    std::vector<std::uint8_t> frames(header.begin(), header.end()), kept;
    bool written = true;
    // Bytes that make no record collect in kept and go out as one kept frame per run, or per
    // kChunk, ahead of the next record, so the file's order is kept.
    const auto keep = [&] {
        if (!kept.empty()) EventFrameCodec::appendKept(kept, frames);
        kept.clear();
    };
    // After the first failed write, later writes are skipped but the pieces still go through the
    // reader.
    const auto flush = [&] {
        written = written && writeAll(out.get(), frames);
        frames.clear();
    };
    auto reader = EventLogReader::ofFile(fd_.get());
    reader.setPieces([&](std::span<const std::uint8_t> bytes, bool record) {
        if (!record) {
            kept.insert(kept.end(), bytes.begin(), bytes.end());
            if (kept.size() >= kChunk) keep();
        } else {
            keep();
            EventFrameCodec::append(bytes, frames);
        }
        if (frames.size() >= kChunk) flush();
    });
    while (reader.next()) {
    }
    // errno is saved before keep and flush can change it, so a read failure reports the reader's
    // own error.
    const int readError = errno;
    keep();
    flush();
    written = out.close() && written;
    // On success the temp file takes the log's place and the old file, still open as fd_, is
    // unlinked. replaced() detects this in other writers, and the caller reopens.
    if (reader.failed() || !written || ::rename(temp.c_str(), path_.c_str()) != 0) {
        failure_ = path_.string() + " cannot be rewritten in frames (" + std::strerror(reader.failed() ? readError : errno) + ")";
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

foundation::Expected<> EventLogWriter::append(foundation::Nanos time, std::string_view name,
                                              const foundation::Dictionary& parameters) {
    // With no open log, every append fails with the reason opening gave.
    if (!fd_) return foundation::fail(failure_, path_);
    record_.clear();
    if (!EventRecordCodec::append(time, name, parameters, record_))
        return foundation::fail("a record longer than " + std::to_string(EventRecordCodec::kMaxRecordBytes) + " bytes", path_);
    frame_.clear();
    EventFrameCodec::append(record_, frame_);
    // The whole frame goes in a single write call, unlike writeAll, which would split it over
    // several writes.
    for (;;) {
        {
            // Shared with other appenders; a process rewriting the log holds it alone meanwhile.
            FileLock lock(fd_.get(), FileLock::Mode::shared);
            // Each pass either writes or finds the file unlinked and reopens, which prepares the
            // new log too; a failed reopen ends the loop.
            if (!replaced()) {
                ssize_t written;
                do {
                    written = ::write(fd_.get(), frame_.data(), frame_.size());
                } while (written < 0 && errno == EINTR);
                if (written == static_cast<ssize_t>(frame_.size())) return {};
                const int error = written < 0 ? errno : 0;
                failure_ = error ? std::strerror(error) : "short write";
                // The part of the frame already written is cut off again, so the log still ends at
                // a frame end.
                if (written > 0) cutPartialRecord(static_cast<std::size_t>(written));
                return foundation::fail(failure_, path_, error);
            }
        }
        fd_.reset();
        open();
        if (!fd_) return foundation::fail(failure_, path_);
    }
}

void EventLogWriter::cutPartialRecord(std::size_t written) {
    // A part of a frame would join the next one; with appends it is the file's last bytes.
    struct stat info {};
    if (::fstat(fd_.get(), &info) == 0 && static_cast<std::size_t>(info.st_size) >= written &&
        ::ftruncate(fd_.get(), info.st_size - static_cast<off_t>(written)) == 0)
        return;
    // If the part cannot be cut, the descriptor is dropped so that no later append follows a
    // broken frame. failure_ keeps the write error for later appends.
    fd_.reset();
}

}  // namespace services

#include "services/EventLogWriter.h"

#include "services/EventLogReader.h"
#include "services/EventRecordCodec.h"

#include "foundation/FileAside.h"
#include "foundation/StoredFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace services {

namespace {

// How far from the end the look at the tail starts, and how far it may grow while it finds no sound record.
constexpr std::size_t kFirstTailLook = 256;
constexpr std::size_t kLongestTailLook = 4 * EventRecordCodec::kMaxRecordBytes;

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

}  // namespace

EventLogWriter::EventLogWriter(std::filesystem::path path) : path_(std::move(path)) { open(); }

EventLogWriter::~EventLogWriter() {
    if (fd_ >= 0) ::close(fd_);
}

void EventLogWriter::open() {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    auto opened = foundation::openRegularFile(path_, foundation::Links::refuse, foundation::Access::append);
    if (opened.status == foundation::FileStatus::notAFile) {
        auto aside = foundation::keepAside(path_);
        if (!aside) {
            failure_ = path_.string() + " " + opened.problem;
            return;
        }
        notes_.push_back("the event log " + path_.string() + " " + opened.problem + "; kept aside as " + aside->string());
        opened = foundation::openRegularFile(path_, foundation::Links::refuse, foundation::Access::append);
    }
    fd_ = opened.fd;
    if (fd_ < 0) {
        failure_ = path_.string() + " " + opened.problem;
        return;
    }
    moveTailAside();
}

void EventLogWriter::moveTailAside() {
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || info.st_size == 0) return;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // A look at the last records: a log that ends in a sound record needs nothing more.
    for (std::size_t look = kFirstTailLook; look <= kLongestTailLook; look *= 4) {
        const std::uint64_t start = size > look ? size - look : 0;
        std::vector<std::uint8_t> tail(size - start);
        if (!readAt(fd_, tail, static_cast<off_t>(start))) return;
        auto reader = EventLogReader::ofBytes(tail, start > 0);
        while (reader.next()) {
        }
        if (reader.soundEnd() == tail.size()) return;
        if (reader.soundEnd() > 0 || start == 0) break;
    }
    // Otherwise (after a crash mid-write, or damage) the whole log is read once from its start, as any
    // reader reads it, for where its last sound record ends: a look from the middle could be misled.
    if (::lseek(fd_, 0, SEEK_SET) != 0) return;
    auto reader = EventLogReader::ofFile(fd_);
    while (reader.next()) {
    }
    if (reader.failed()) return;
    const std::uint64_t soundEnd = reader.soundEnd();
    if (soundEnd == size) return;
    std::vector<std::uint8_t> tail(size - soundEnd);
    if (!readAt(fd_, tail, static_cast<off_t>(soundEnd))) return;
    // Kept aside rather than cut: nothing is lost, and new records follow a sound one.
    const std::string_view bytes(reinterpret_cast<const char*>(tail.data()), tail.size());
    auto aside = foundation::writeAside(path_, bytes);
    const std::string what = "the event log ended in " + std::to_string(bytes.size()) + " bytes that make no record";
    if (!aside) {
        notes_.push_back(what + "; they could not be kept aside (" + aside.error().message() + ") and stay");
    } else if (::ftruncate(fd_, static_cast<off_t>(soundEnd)) == 0) {
        notes_.push_back(what + "; moved aside as " + aside->string());
    } else {
        notes_.push_back(what + "; copied aside as " + aside->string() + " but they stay (" + std::strerror(errno) + ")");
    }
}

bool EventLogWriter::append(foundation::Nanos time, std::string_view name, const foundation::Dictionary& parameters) {
    if (fd_ < 0) return false;
    buffer_.clear();
    if (!EventRecordCodec::append(time, name, parameters, buffer_)) {
        failure_ = "a record longer than " + std::to_string(EventRecordCodec::kMaxRecordBytes) + " bytes";
        return false;
    }
    ssize_t written;
    do {
        written = ::write(fd_, buffer_.data(), buffer_.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(buffer_.size())) return true;
    failure_ = written < 0 ? std::strerror(errno) : "short write";
    if (written > 0) cutPartialRecord(static_cast<std::size_t>(written));
    return false;
}

void EventLogWriter::cutPartialRecord(std::size_t written) {
    // A part of a record would hide every record after it; with appends it is the file's last bytes.
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && static_cast<std::size_t>(info.st_size) >= written &&
        ::ftruncate(fd_, info.st_size - static_cast<off_t>(written)) == 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace services

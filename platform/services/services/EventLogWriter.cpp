#include "services/EventLogWriter.h"

#include "services/EventRecordCodec.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace services {

namespace {

std::vector<std::uint8_t> readAll(int fd) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

}  // namespace

EventLogWriter::EventLogWriter(std::filesystem::path path) : path_(std::move(path)) { open(); }

EventLogWriter::~EventLogWriter() {
    if (fd_ >= 0) ::close(fd_);
}

void EventLogWriter::open() {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        failure_ = std::strerror(errno);
        return;
    }
    auto bytes = readAll(fd_);
    auto split = EventRecordCodec::split(bytes);
    if (split.completeBytes < bytes.size()) {
        if (::ftruncate(fd_, static_cast<off_t>(split.completeBytes)) == 0) {
            repairedBytes_ = bytes.size() - split.completeBytes;
        } else {
            failure_ = std::strerror(errno);
            ::close(fd_);
            fd_ = -1;
        }
    }
}

bool EventLogWriter::append(foundation::Nanos time, std::string_view name, const foundation::Dictionary& parameters) {
    if (fd_ < 0) return false;
    buffer_.clear();
    EventRecordCodec::append(time, name, parameters, buffer_);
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

#include "foundation/SharedFile.h"

#include "foundation/FileAside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace foundation {

SharedFile::SharedFile(std::filesystem::path file) : file_(std::move(file)) {}

SharedFile::~SharedFile() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

SharedFile::SharedFile(SharedFile&& other) noexcept
    : file_(std::move(other.file_)),
      lockFd_(std::exchange(other.lockFd_, -1)),
      known_(other.known_),
      knownSaves_(other.knownSaves_) {}

SharedFile& SharedFile::operator=(SharedFile&& other) noexcept {
    if (this != &other) {
        if (lockFd_ >= 0) ::close(lockFd_);
        file_ = std::move(other.file_);
        lockFd_ = std::exchange(other.lockFd_, -1);
        known_ = other.known_;
        knownSaves_ = other.knownSaves_;
    }
    return *this;
}

FileLock SharedFile::lock() { return FileLock(lockFile(true), FileLock::Mode::exclusive); }

int SharedFile::lockFile(bool make) {
    if (lockFd_ >= 0) return lockFd_;
    std::error_code ec;
    if (make) std::filesystem::create_directories(file_.parent_path(), ec);
    auto path = file_;
    path += ".lock";
    // Never a hang on a FIFO nor a way out through a link; whatever else stands there leaves saves unlocked.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (make ? O_CREAT : 0), 0644);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    lockFd_ = fd;
    return lockFd_;
}

std::uint64_t SharedFile::saves() {
    const int fd = lockFile(false);
    std::uint64_t count = 0;
    if (fd >= 0 && ::pread(fd, &count, sizeof count, 0) != static_cast<ssize_t>(sizeof count)) count = 0;
    return count;
}

bool SharedFile::changed() { return saves() != knownSaves_ || identityAt(file_) != known_; }

SharedFile::Reading SharedFile::read(const std::function<bool(std::string_view bytes)>& accept) {
    // The count first: a save between the two shows as a change later, never the other way round.
    knownSaves_ = saves();
    auto file = readRegularFile(file_);
    known_ = file.identity;
    Reading reading;
    reading.problem = std::move(file.problem);
    switch (file.status) {
        case FileStatus::missing: return reading;
        case FileStatus::failed:
        case FileStatus::tooLarge: reading.outcome = Reading::Outcome::unreadable; return reading;
        case FileStatus::ok:
            if (accept(file.bytes)) {
                reading.outcome = Reading::Outcome::read;
                return reading;
            }
            break;
        case FileStatus::notAFile: break;
    }
    // Kept aside rather than written over by the next save, so that nothing is lost silently.
    if (auto aside = keepAside(file_)) {
        reading.outcome = Reading::Outcome::keptAside;
        reading.aside = std::move(*aside);
        known_ = {};
    } else {
        reading.outcome = Reading::Outcome::stuck;
        reading.asideError = aside.error();
    }
    return reading;
}

bool SharedFile::write(std::string_view bytes, std::string* failure) {
    if (!replaceFile(file_, bytes, failure)) return false;
    known_ = identityAt(file_);
    if (const int fd = lockFile(false); fd >= 0) {
        knownSaves_ = saves() + 1;
        [[maybe_unused]] auto written = ::pwrite(fd, &knownSaves_, sizeof knownSaves_, 0);
    }
    return true;
}

}  // namespace foundation

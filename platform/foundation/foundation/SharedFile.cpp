#include "foundation/SharedFile.h"

#include "foundation/FileAside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace foundation {

SharedFile::SharedFile(std::filesystem::path file) : file_(std::move(file)) {}

FileLock SharedFile::lock() { return FileLock(lockFile(true), FileLock::Mode::exclusive); }

int SharedFile::lockFile(bool make) {
    if (lockFd_) return lockFd_.get();
    std::error_code ec;
    if (make) std::filesystem::create_directories(file_.parent_path(), ec);
    auto path = file_;
    path += ".lock";
    // Never a hang on a FIFO nor a way out through a link; whatever else stands there leaves saves unlocked.
    FileDescriptor fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (make ? O_CREAT : 0), 0644));
    struct stat info {};
    if (fd && (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))) return -1;
    lockFd_ = std::move(fd);
    return lockFd_.get();
}

std::uint64_t SharedFile::saves() {
    const int fd = lockFile(false);
    std::uint64_t count = 0;
    if (fd >= 0 && ::pread(fd, &count, sizeof count, 0) != static_cast<ssize_t>(sizeof count)) count = 0;
    return count;
}

bool SharedFile::changed() { return saves() != knownSaves_ || identityAt(file_) != known_; }

Expected<SharedFile::Reading> SharedFile::read(const std::function<bool(std::string_view bytes)>& accept) {
    // The count first: a save between the two shows as a change later, never the other way round.
    knownSaves_ = saves();
    auto file = readRegularFile(file_);
    known_ = file ? file->identity : FileIdentity{};
    if (!file) return std::unexpected(std::move(file.error()));
    Reading reading;
    if (file->found == Found::nothing || (file->found == Found::file && accept(file->bytes))) return reading;
    // Kept aside rather than written over by the next save, so that nothing is lost silently.
    reading.damaged = true;
    reading.problem = std::move(file->other);
    reading.aside = keepAside(file_);
    if (reading.aside) known_ = {};
    return reading;
}

Expected<> SharedFile::write(std::string_view bytes) {
    if (auto replaced = replaceFile(file_, bytes); !replaced) return replaced;
    known_ = identityAt(file_);
    if (const int fd = lockFile(false); fd >= 0) {
        knownSaves_ = saves() + 1;
        [[maybe_unused]] auto written = ::pwrite(fd, &knownSaves_, sizeof knownSaves_, 0);
    }
    return {};
}

}  // namespace foundation

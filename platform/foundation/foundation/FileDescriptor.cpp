#include "foundation/FileDescriptor.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace foundation {

Expected<> FileDescriptor::close() {
    // Not retried on EINTR: on Linux the descriptor is gone whatever close answers.
    if (fd_ < 0 || ::close(std::exchange(fd_, -1)) == 0) return {};
    const int error = errno;
    return fail(std::strerror(error), {}, error);
}

void FileDescriptor::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

}  // namespace foundation

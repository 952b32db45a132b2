/*
 * Locks with flock in the constructor, retrying waits a signal interrupts, and unlocks in the
 * destructor.
 */
#include "foundation/FileLock.h"

#include <sys/file.h>
#include <cerrno>

namespace foundation {

FileLock::FileLock(int fd, Mode mode) : fd_(fd) {
    if (fd_ < 0) return;
    while (::flock(fd_, mode == Mode::exclusive ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

}  // namespace foundation

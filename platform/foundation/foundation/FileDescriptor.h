#pragma once
#include "foundation/Failure.h"

#include <utility>

namespace foundation {

// An open file descriptor and the duty to close it: closed when the owner goes, or at once by close(),
// which says whether closing failed (a write's failure may show only there). Empty holds -1.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Closes it now, keeping no descriptor; a failure carries the errno.
    [[nodiscard]] Expected<> close();
    // Closes what it holds, ignoring a failure, and holds `fd` instead.
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

}  // namespace foundation

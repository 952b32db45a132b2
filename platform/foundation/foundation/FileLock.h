#pragma once

namespace foundation {

// An advisory lock on an open file (flock), held while the object lives: processes that share a stored
// file take it around what must not interleave. It waits for the lock; without a file (fd -1) it holds
// nothing.
class [[nodiscard]] FileLock {
public:
    enum class Mode { shared, exclusive };
    FileLock(int fd, Mode mode);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_;
};

}  // namespace foundation

#include "foundation/StoredFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

// What stands at a path that is no regular file, for a log line ("is a folder"); empty for a regular file.
std::string notAFile(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISLNK(mode)) return "is a link, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a file";
}

// Why `open` failed: what stands there when it is no regular file, else the system's reason.
std::string openFailure(const std::filesystem::path& file, int error, const char* doing) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0) {
        if (auto what = notAFile(info.st_mode); !what.empty()) return what;
    }
    return std::string("cannot be ") + doing + " (" + std::strerror(error) + ")";
}

}  // namespace

FileRead readRegularFile(const std::filesystem::path& file, Links links) {
    FileRead result;
    // Not blocking: a FIFO would wait here for a writer forever.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::refuse ? O_NOFOLLOW : 0);
    int fd = ::open(file.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;  // nothing there, or no folder to hold it
        result.problem = openFailure(file, errno, "read");
        result.status = result.problem.starts_with("is ") ? FileRead::Status::notAFile : FileRead::Status::failed;
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = FileRead::Status::notAFile;
        result.problem = notAFile(info.st_mode);
        ::close(fd);
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = FileRead::Status::failed;
            result.problem = std::string("cannot be read (") + std::strerror(errno) + ")";
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        result.bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = FileRead::Status::ok;
    return result;
}

int openStoredFileForAppend(const std::filesystem::path& file, std::string& problem) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = openFailure(file, errno, "opened");
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = notAFile(info.st_mode);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::filesystem::path keepAside(const std::filesystem::path& file, std::error_code& ec) {
    ec.clear();
    for (unsigned n = 1;; ++n) {
        auto aside = file;
        aside += ".damaged-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL) {
            ec = std::error_code(errno, std::generic_category());
            return {};
        }
        // A file system that cannot refuse to replace: look first.
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0) continue;
        std::filesystem::rename(file, aside, ec);
        return ec ? std::filesystem::path() : aside;
    }
}

std::string safeFileName(std::string_view name) {
    if (name.empty()) return "%00";
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '/' || c == '\0' || c == '%' || (i == 0 && c == '.')) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace foundation

/*
 * Opens, reads, writes and names stored files without hanging on a FIFO or following a link when
 * links are refused. openRegularFile opens without blocking and sorts what stands at the path into
 * nothing, a regular file, or something else described by notAFile. readRegularFile builds on it
 * to read the whole file, with its identity and a size cap. replaceFile writes a uniquely named
 * sibling through writeNewFile, then renames it over the target. Each failure carries the system's
 * errno and a reason for a log line.
 */
#include "foundation/StoredFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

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
    // Also reached for a zero mode, as left when the fstat below fails.
    return "is not a file";
}

FileIdentity identityOf(const struct stat& info) {
    // Folded into nanoseconds, so a rewrite within the same second still changes the identity when
    // the filesystem keeps sub-second times.
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

}  // namespace

FileIdentity identityAt(const std::filesystem::path& file) {
    struct stat info {};
    // Any lstat failure, a missing file included, gives the all-zero identity, so two absent files
    // compare equal.
    return ::lstat(file.c_str(), &info) == 0 ? identityOf(info) : FileIdentity{};
}

Expected<OpenedFile> openRegularFile(const std::filesystem::path& file, Links links, Access access) {
    OpenedFile opened;
    // Not blocking: a FIFO would wait here for a writer forever.
    int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::refuse ? O_NOFOLLOW : 0);
    flags |= access == Access::append ? O_RDWR | O_CREAT | O_APPEND : O_RDONLY;
    FileDescriptor fd(::open(file.c_str(), flags, 0644));
    if (!fd) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return opened;  // nothing there, or no folder to hold it
        struct stat info {};
        // Another open failure: lstat tells whether something other than a regular file stands
        // there (a link refused by O_NOFOLLOW gives ELOOP), which is reported as Found::other
        // rather than as a failure.
        if (::lstat(file.c_str(), &info) == 0) opened.other = notAFile(info.st_mode);
        if (opened.other.empty())
            return fail(
                std::string("cannot be ") + (access == Access::append ? "opened" : "read") + " (" + std::strerror(error) + ")",
                file, error);
        opened.found = Found::other;
        return opened;
    }
    struct stat info {};
    // A FIFO or device that opened only because of O_NONBLOCK lands here and is reported, never
    // read.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        opened.found = Found::other;
        opened.other = notAFile(info.st_mode);
        return opened;
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    opened.found = Found::file;
    opened.fd = std::move(fd);
    return opened;
}

Expected<FileRead> readRegularFile(const std::filesystem::path& file, Links links, std::size_t maximumBytes) {
    auto opened = openRegularFile(file, links, Access::read);
    if (!opened) return std::unexpected(std::move(opened.error()));
    FileRead result;
    result.found = opened->found;
    result.other = std::move(opened->other);
    if (!opened->fd) return result;
    const int fd = opened->fd.get();
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        result.identity = identityOf(info);
        // Capped at maximumBytes, so a huge st_size cannot force a huge allocation up front.
        result.bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), maximumBytes));
    }
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            return fail(std::string("cannot be read (") + std::strerror(error) + ")", file, error);
        }
        if (n == 0) break;
        // Counted as read rather than taken from the size: a file may grow while it is read.
        if (static_cast<std::size_t>(n) > maximumBytes - result.bytes.size())
            return fail("is larger than " + std::to_string(maximumBytes) + " bytes", file, EFBIG);
        result.bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return result;
}

Expected<> replaceFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    auto folder = file.parent_path();
    // An empty parent means a bare name in the current folder; an existing folder is no error for
    // create_directories.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot make the folder " + folder.string() + ": " + ec.message(), file, ec.value());
    static std::atomic<unsigned> counter{0};
    auto temp = file;
    // The process id and a per-process counter keep concurrent saves apart: file "a" in process
    // 412 with counter 0 gives "a.tmp-412-0".
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (auto written = writeNewFile(temp, bytes); !written)
        return fail("cannot write beside it: " + written.error().what, file, written.error().error);
    // rename replaces the target in one step, so a reader sees the old file or the new one, never
    // a mix.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return fail(std::string("cannot replace it: ") + std::strerror(error), file, error);
    }
    return {};
}

std::string safeFileName(std::string_view name) {
    if (name.empty()) return "%00";
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // A leading dot is escaped so that "." and ".." cannot arise: "../x" becomes "%2E.%2Fx".
        if (c == '/' || c == '\0' || c == '%' || (i == 0 && c == '.')) {
            char escaped[4];
            // Three characters and the terminator fill the four-byte buffer.
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

Expected<> writeNewFile(const std::filesystem::path& file, std::string_view bytes) {
    // O_EXCL refuses a file that exists; O_NOFOLLOW refuses a link at the name.
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd) {
        const int error = errno;
        return fail(std::strerror(error), file, error);
    }
    int error = 0;
    std::size_t done = 0;
    while (!error && done < bytes.size()) {
        const ssize_t written = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        // Interrupted writes are retried; any other error ends the loop, keeping its errno.
        if (written < 0 && errno != EINTR) error = errno;
        else if (written > 0) done += static_cast<std::size_t>(written);
    }
    // A failed close counts as a failure too, but never replaces an error already seen.
    if (auto closed = fd.close(); !closed && !error) error = closed.error().error;
    if (!error) return {};
    ::unlink(file.c_str());
    return fail(std::strerror(error), file, error);
}

}  // namespace foundation

#include "foundation/FileAside.h"

#include "foundation/StoredFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace foundation {
namespace {

std::filesystem::path asideName(const std::filesystem::path& file, unsigned n) {
    auto aside = file;
    aside += ".damaged-" + std::to_string(n);
    return aside;
}

std::unexpected<Failure> lastError(const std::filesystem::path& file) {
    const int error = errno;
    return fail(std::strerror(error), file, error);
}

}  // namespace

Expected<std::filesystem::path> keepAside(const std::filesystem::path& file) {
    for (unsigned n = 1;; ++n) {
        const auto aside = asideName(file, n);
        // Refused when the name is taken, so that no race overwrites an earlier damaged file.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL) return lastError(file);
        // A file system that cannot refuse to replace: look first (a dangling link counts as taken).
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0) continue;
        if (::rename(file.c_str(), aside.c_str()) != 0) return lastError(file);
        return aside;
    }
}

Expected<std::filesystem::path> writeAside(const std::filesystem::path& file, std::string_view bytes) {
    for (unsigned n = 1;; ++n) {
        const auto aside = asideName(file, n);
        auto written = writeNewFile(aside, bytes);
        if (written) return aside;
        if (written.error().error != EEXIST) return std::unexpected(std::move(written.error()));
    }
}

}  // namespace foundation

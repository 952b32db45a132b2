#include "foundation/FileAside.h"

#include "foundation/StoredFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {
namespace {

std::filesystem::path asideName(const std::filesystem::path& file, unsigned n) {
    auto aside = file;
    aside += ".damaged-" + std::to_string(n);
    return aside;
}

std::unexpected<std::error_code> lastError() { return std::unexpected(std::error_code(errno, std::generic_category())); }

}  // namespace

std::expected<std::filesystem::path, std::error_code> keepAside(const std::filesystem::path& file) {
    for (unsigned n = 1;; ++n) {
        const auto aside = asideName(file, n);
        // Refused when the name is taken, so that no race overwrites an earlier damaged file.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL) return lastError();
        // A file system that cannot refuse to replace: look first (a dangling link counts as taken).
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0) continue;
        if (::rename(file.c_str(), aside.c_str()) != 0) return lastError();
        return aside;
    }
}

std::expected<std::filesystem::path, std::error_code> writeAside(const std::filesystem::path& file,
                                                                 std::string_view bytes) {
    for (unsigned n = 1;; ++n) {
        const auto aside = asideName(file, n);
        const int error = writeNewFile(aside, bytes);
        if (error == EEXIST) continue;
        if (!error) return aside;
        return std::unexpected(std::error_code(error, std::generic_category()));
    }
}

}  // namespace foundation

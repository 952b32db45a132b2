#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace foundation {

// The files a device keeps for its programs (the settings store, the event log, the crash record).
// Whatever stands in a stored file's place (a folder, a FIFO, a device, a link) is never opened into
// a hang nor followed elsewhere, and what is damaged is kept aside, never deleted.

struct FileRead {
    enum class Status { ok, missing, notAFile, failed };
    Status status = Status::missing;
    std::string bytes;
    // For notAFile and failed, what a log line says after the path: "is a folder", "cannot be read (...)".
    std::string problem;
};

enum class Links { follow, refuse };

// Reads a whole regular file. A stored file refuses links; a bundle's resources may be links.
FileRead readRegularFile(const std::filesystem::path& file, Links links = Links::refuse);

// Opens a stored file for reading and appending, made when missing; -1 when it cannot be, with `problem`.
int openStoredFileForAppend(const std::filesystem::path& file, std::string& problem);

// Renames `file` to "<file>.damaged-<n>" with the first n not taken (nothing is overwritten); the new
// path, or an empty one with `ec` set.
std::filesystem::path keepAside(const std::filesystem::path& file, std::error_code& ec);

// `name` as one file name that cannot leave its folder: "/", NUL, "%" and a leading dot are written as
// %XX, and an empty name as "%00". Names without those stay as they are.
std::string safeFileName(std::string_view name);

}  // namespace foundation

#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace foundation {

// The files a device keeps for its programs (the settings store, the event log, the crash record).
// Whatever stands in a stored file's place (a folder, a FIFO, a device, a link) is never opened into
// a hang nor followed elsewhere; what is damaged is kept aside (FileAside.h), never deleted.

enum class FileStatus { ok, missing, notAFile, failed, tooLarge };

// Which version of a file stands at a path: a file replaced by a rename is another inode, one written
// again has another size or modification time. All zero for no file.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNanos = 0;
    bool operator==(const FileIdentity&) const = default;
};
// What stands at the path now, not following a link.
FileIdentity identityAt(const std::filesystem::path& file);

struct FileRead {
    FileStatus status = FileStatus::missing;
    std::string bytes;
    // For notAFile, failed and tooLarge, what a log line says after the path: "is a folder, not a file",
    // "cannot be read (Permission denied)", "is larger than 262144 bytes".
    std::string problem;
    FileIdentity identity;  // of the file read
};

// A regular file opened, or why not (as FileRead says it).
struct OpenedFile {
    int fd = -1;  // the caller's to close
    FileStatus status = FileStatus::missing;
    std::string problem;
};

enum class Links { follow, refuse };
enum class Access { read, append };  // append opens for reading too, and makes a missing file

// A stored file refuses links; a bundle's resources may be links.
OpenedFile openRegularFile(const std::filesystem::path& file, Links links, Access access);
// Reads a whole regular file; one of more than `maximumBytes` is tooLarge, and nothing of it is kept.
FileRead readRegularFile(const std::filesystem::path& file, Links links = Links::refuse,
                         std::size_t maximumBytes = std::numeric_limits<std::size_t>::max());

// Writes `bytes` into a new file with mode 0644, never over one that exists nor through a link: 0 when it
// stands whole, else the errno (EEXIST when the name is taken). A file left half-written is removed.
int writeNewFile(const std::filesystem::path& file, std::string_view bytes);

// Replaces the file with `bytes` atomically: a new file beside it, then a rename; a file left half-written
// is removed. Not flushed to the disk: a save is whole or absent, not promised to outlive a power cut.
// False, with the reason for a log line in `failure` when given, when it could not.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes, std::string* failure = nullptr);

// `name` as one file name that cannot leave its folder: "/", NUL, "%" and a leading dot are written as
// %XX, and an empty name as "%00". Names without those stay as they are.
std::string safeFileName(std::string_view name);

}  // namespace foundation

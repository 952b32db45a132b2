#pragma once
#include "foundation/Failure.h"
#include "foundation/FileDescriptor.h"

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

// Which version of a file stands at a path: a file replaced by a rename is another inode, one written
// again has another size or modification time. All zero for no file.
struct FileIdentity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNanos = 0;
    bool operator==(const FileIdentity&) const = default;
};
// What stands at the path now, not following a link.
FileIdentity identityAt(const std::filesystem::path& file);

// What stands at a stored file's path. Something else than a regular file is no failure: a store keeps
// it aside as it keeps damaged bytes, and is never opened into a hang nor followed elsewhere.
enum class Found { nothing, file, other };

// A stored file's path opened.
struct OpenedFile {
    Found found = Found::nothing;
    FileDescriptor fd;  // the regular file, when one was found
    // For something else, what a log line says after the path: "is a folder, not a file".
    std::string other;
};

// A stored file's path read.
struct FileRead {
    Found found = Found::nothing;
    std::string bytes;      // the whole file
    std::string other;      // as OpenedFile has it
    FileIdentity identity;  // of the file read
};

enum class Links { follow, refuse };
enum class Access { read, append };  // append opens for reading too, and makes a missing file

// A stored file refuses links; a bundle's resources may be links. Fails with the system's reason, for a log
// line after the path: "cannot be read (Permission denied)".
[[nodiscard]] Expected<OpenedFile> openRegularFile(const std::filesystem::path& file, Links links, Access access);
// Reads a whole regular file; one of more than `maximumBytes` fails as EFBIG ("is larger than 262144
// bytes"), and nothing of it is kept.
[[nodiscard]] Expected<FileRead> readRegularFile(const std::filesystem::path& file, Links links = Links::refuse,
                                                 std::size_t maximumBytes = std::numeric_limits<std::size_t>::max());

// Writes `bytes` into a new file with mode 0644, never over one that exists nor through a link; the failure
// is the system's (EEXIST when the name is taken), its text the system's reason. A file left half-written
// is removed.
[[nodiscard]] Expected<> writeNewFile(const std::filesystem::path& file, std::string_view bytes);

// Replaces the file with `bytes` atomically: a new file beside it, then a rename; a file left half-written
// is removed. Not flushed to the disk: a save is whole or absent, not promised to outlive a power cut.
// The failure says why for a log line ("cannot replace it: Permission denied").
[[nodiscard]] Expected<> replaceFile(const std::filesystem::path& file, std::string_view bytes);

// `name` as one file name that cannot leave its folder: "/", NUL, "%" and a leading dot are written as
// %XX, and an empty name as "%00". Names without those stay as they are.
std::string safeFileName(std::string_view name);

}  // namespace foundation

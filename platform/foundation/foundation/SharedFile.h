#pragma once
#include "foundation/Failure.h"
#include "foundation/FileDescriptor.h"
#include "foundation/FileLock.h"
#include "foundation/StoredFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace foundation {

// A stored file that several processes hold a copy of and write (a settings store, the widget list). As
// a phone's system service does, each saves only its own changes onto what the file holds at that moment:
// a save locks the file (flock on "<file>.lock" beside it), reads it again when another process wrote it
// since this one last read or wrote it, applies its own changes and replaces it, so that no process
// writes over a save it has not seen. The lock file also counts the saves: with the file's identity it
// tells whether another process wrote.
class SharedFile {
public:
    explicit SharedFile(std::filesystem::path file);

    const std::filesystem::path& path() const { return file_; }

    // Held for one load–merge–save. Without a lock file (the folder refuses one) the save goes on unlocked.
    FileLock lock();

    // Whether the file may differ from what this object last read or wrote: another process wrote it, or
    // something else replaced it.
    bool changed();

    // What reading found: nothing (no file: an empty store), what `accept` took, or something damaged.
    struct Reading {
        // Damaged bytes, or something else in the file's place.
        bool damaged = false;
        // For something that is no file, what a log line says after the path ("is a folder, not a file");
        // empty for damaged bytes.
        std::string problem;
        // Where the damaged file was kept aside, or why it could not be: then it must not be written over.
        Expected<std::filesystem::path> aside;
    };
    // Reads the file and hands its bytes to `accept`, which takes them or says they are damaged (false).
    // What it cannot take is kept aside (FileAside.h). Fails for a file that could not be read
    // ("cannot be read (Permission denied)"): it may be sound, so it must not be written over.
    [[nodiscard]] Expected<Reading> read(const std::function<bool(std::string_view bytes)>& accept);

    // Replaces the file atomically (replaceFile); call it holding the lock.
    [[nodiscard]] Expected<> write(std::string_view bytes);

private:
    // The lock file, made when `make` (for a save) and absent; -1 when there is none.
    int lockFile(bool make);
    std::uint64_t saves();

    std::filesystem::path file_;
    FileDescriptor lockFd_;
    // What this object last read or wrote, and the count of saves then.
    FileIdentity known_;
    std::uint64_t knownSaves_ = 0;
};

}  // namespace foundation

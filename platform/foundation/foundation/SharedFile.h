#pragma once
#include "foundation/FileLock.h"
#include "foundation/StoredFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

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
    ~SharedFile();
    SharedFile(SharedFile&& other) noexcept;
    SharedFile& operator=(SharedFile&& other) noexcept;
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    const std::filesystem::path& path() const { return file_; }

    // Held for one load–merge–save. Without a lock file (the folder refuses one) the save goes on unlocked.
    FileLock lock();

    // Whether the file may differ from what this object last read or wrote: another process wrote it, or
    // something else replaced it.
    bool changed();

    // What reading found.
    struct Reading {
        enum class Outcome {
            missing,     // no file: an empty store
            read,        // `accept` took the bytes
            unreadable,  // a file that could not be read: it may be sound, so it must not be written over
            keptAside,   // damaged, or something else in the file's place: moved to `aside`
            stuck,       // the same, but it could not be moved (`asideError`): it must not be written over
        };
        Outcome outcome = Outcome::missing;
        // For something that is no file, or a file that cannot be read, what a log line says after the
        // path ("is a folder, not a file", "cannot be read (Permission denied)"); empty for damaged bytes.
        std::string problem;
        std::filesystem::path aside;
        std::error_code asideError;
    };
    // Reads the file and hands its bytes to `accept`, which takes them or says they are damaged (false).
    // What it cannot take is kept aside (FileAside.h).
    Reading read(const std::function<bool(std::string_view bytes)>& accept);

    // Replaces the file atomically (replaceFile); call it holding the lock.
    bool write(std::string_view bytes, std::string* failure = nullptr);

private:
    // The lock file, made when `make` (for a save) and absent; -1 when there is none.
    int lockFile(bool make);
    std::uint64_t saves();

    std::filesystem::path file_;
    int lockFd_ = -1;
    // What this object last read or wrote, and the count of saves then.
    FileIdentity known_;
    std::uint64_t knownSaves_ = 0;
};

}  // namespace foundation

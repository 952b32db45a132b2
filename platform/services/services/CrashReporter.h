#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace services {

// Leaves a crash record when a fatal signal arrives, for the next run to report. Signal handlers
// belong to the whole operating-system process, so one simulated process at a time owns them: the
// latest to install, until it uninstalls. After writing, the handler hands the signal on to whatever
// handled it before (the default action, or a sanitizer), so the process still ends as it would.
class CrashReporter {
public:
    // Installs the handlers; the record will go to `recordPath`. Returns a ticket for uninstall,
    // 0 when the path is too long to keep.
    static std::uint64_t install(const std::filesystem::path& recordPath);
    // Restores the earlier handlers if `ticket` is still the owner's.
    static void uninstall(std::uint64_t ticket);

    // What the handler runs: writes "signal <n>" to the installed path with open, write and close
    // only (async-signal-safe). Does nothing when nothing is installed.
    static void writeRecord(int signal) noexcept;

    // The signal of a record left at `recordPath` (0 when the record is unreadable), removing it;
    // nothing when there is none.
    static std::optional<int> takeRecord(const std::filesystem::path& recordPath);
};

}  // namespace services

#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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

    // What stood at the record's place when the next run looked.
    struct Taken {
        std::optional<int> signal;  // a sound record's signal; the record is gone
        std::string problem;        // else, when something stood there, what was wrong with it (for the log)
    };
    // Takes the record left at `recordPath`. Only a sound record ("signal N") is reported; anything else
    // there (damaged, or no file at all) is kept aside, never deleted and never taken for a crash.
    static Taken takeRecord(const std::filesystem::path& recordPath);
};

}  // namespace services

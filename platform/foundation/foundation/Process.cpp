#include "foundation/Process.h"

#include "foundation/LineWriter.h"
#include "foundation/StoredFile.h"

#include <cstdlib>

namespace foundation {

Process::Process(System& system, std::filesystem::path bundleRoot, std::optional<Dictionary> info)
    : system_(system),
      runLoop_(system.clock),
      bundle_(std::move(bundleRoot), system.profile.language, std::move(info), &system.parsedFiles) {}

Process::~Process() { terminate(); }

Process& Process::current() {
    if (!current_) {
        writeErrorLine("foundation: no process is running");
        std::abort();
    }
    return *current_;
}

Process* Process::currentOrNull() { return current_; }

UserDefaults& Process::userDefaults() {
    if (!defaults_) {
        Scope scope(*this);  // loading may log
        // The identifier comes from the bundle: it names a file, never a way out of the folder.
        auto name = safeFileName(bundle_.bundleIdentifier()) + ".plist";
        defaults_.emplace(system_.storage / "Library" / "Preferences" / name);
    }
    return *defaults_;
}

void Process::terminate() {
    Scope scope(*this);  // destructors of app objects may still reach their process
    // State first: it may own controllers whose timers and observers refer to the loop.
    states_.clear();
}

}  // namespace foundation

#pragma once
#include "foundation/Clock.h"
#include "foundation/DeviceProfile.h"
#include "foundation/FileCache.h"
#include "foundation/Trace.h"
#include "foundation/URL.h"

#include <filesystem>
#include <functional>

namespace foundation {

class Process;

// What every process of one device shares: the clock, the trace, the storage folder and the profile,
// and what the system itself does for a program: opening a link and putting a prompt of its own over it.
struct System {
    Clock& clock;
    Trace& trace;
    std::filesystem::path storage;
    DeviceProfile& profile;
    // Opens a link that a program asks the system to open (into the program whose scheme it is, else
    // elsewhere, which the program in front leaves for); false when the system refuses it. The device
    // sets it; without one (a bare process) every link is refused.
    std::function<bool(const URL&)> openLink;
    // Puts a prompt of the system's own over `process`, which is not active while `answer` runs. The
    // device sets it; without one the answer comes at once.
    std::function<void(Process& process, const std::function<void()>& answer)> prompt;

    // What the programs made of their bundles' files, for the later launches.
    FileCache parsedFiles;

    void promptOver(Process& process, const std::function<void()>& answer) const {
        if (prompt) prompt(process, answer);
        else answer();
    }
};

}  // namespace foundation

#pragma once
#include "foundation/Clock.h"
#include "foundation/DeviceProfile.h"
#include "foundation/Trace.h"

#include <filesystem>
#include <functional>
#include <string>

namespace foundation {

class Process;

// What the system itself does for a program, beyond the program's own process: opening a link wherever
// it belongs, and putting a prompt of its own over the program. The device provides it.
class SystemServices {
public:
    virtual ~SystemServices() = default;
    // Opens `url`: in the program whose property list declares its scheme, else elsewhere. False when
    // the text is no URL.
    virtual bool openLink(const std::string& url) = 0;
    // A prompt of the system's own covers `process` (which is not active meanwhile) while `answer` runs.
    virtual void prompt(Process& process, const std::function<void()>& answer) = 0;
};

// What every process of one device shares: the clock, the trace, the storage folder, the profile and
// the system's services (none for a lone process without a device: its links and prompts stay with it).
struct System {
    Clock& clock;
    Trace& trace;
    std::filesystem::path storage;
    DeviceProfile& profile;
    SystemServices* services = nullptr;

    // A prompt of the system's own over `process`; without a device it is answered in place.
    void prompt(Process& process, const std::function<void()>& answer) {
        if (services) services->prompt(process, answer);
        else answer();
    }
};

}  // namespace foundation

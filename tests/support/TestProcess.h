#pragma once
#include "TempFolder.h"

#include "foundation/Process.h"

// A process on a virtual clock with its own temporary storage folder, current for the test's length.
struct TestProcess {
    TempFolder folder;
    const std::filesystem::path& storage = folder.path;
    foundation::VirtualClock clock;
    foundation::Trace trace{clock};
    foundation::DeviceProfile profile;
    foundation::System system{clock, trace, storage, profile};
    foundation::Process process;
    foundation::Process::Scope scope{process};

    explicit TestProcess(const std::filesystem::path& bundle = {}) : process(system, bundle) {}

    static std::filesystem::path makeFolder() {
        static std::atomic<int> counter{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("torchlet-test-" + std::to_string(::getpid()) + "-dir" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        return dir;
    }
};

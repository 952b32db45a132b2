/*
 * Builds a whole test process on a virtual clock whose storage is a fresh temporary folder,
 * removed when the object is destroyed. Members are built in declaration order, so the folder
 * exists before the system is built on it, and the scope is built last and destroyed first.
 */
#pragma once
#include "foundation/Process.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

// A process on a virtual clock with its own temporary storage folder, current for the test's length.
struct TestProcess {
    std::filesystem::path storage;
    foundation::VirtualClock clock;
    foundation::Trace trace{clock};
    foundation::DeviceProfile profile;
    foundation::System system{clock, trace, storage, profile};
    foundation::Process process;
    foundation::Process::Scope scope{process};

    explicit TestProcess(const std::filesystem::path& bundle = {})
        : storage(makeFolder()), system{clock, trace, storage, profile}, process(system, bundle) {}
    // remove_all takes an error_code here so a failed cleanup cannot throw out of the destructor.
    ~TestProcess() {
        std::error_code ec;
        std::filesystem::remove_all(storage, ec);
    }

    static std::filesystem::path makeFolder() {
        // The process id and a counter shared by every TestProcess keep folder names apart across
        // parallel test binaries and within one run.
        static std::atomic<int> counter{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("torchlet-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        return dir;
    }
};

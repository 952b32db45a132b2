#pragma once
#include "foundation/Process.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

// A phone on a virtual clock with a temporary storage folder and one running process, current for the
// test's length; relaunch() replaces the process and keeps the rest.
class TestPhone {
public:
    TestPhone() : storage_(makeFolder()), system_{clock, trace, storage_, profile} { relaunch(); }
    ~TestPhone() {
        quit();
        std::error_code ec;
        std::filesystem::remove_all(storage_, ec);
    }

    foundation::Process& process() { return *process_; }
    const std::filesystem::path& storage() const { return storage_; }

    void quit() {
        scope_.reset();
        process_.reset();
    }
    void relaunch() {
        quit();
        process_ = std::make_unique<foundation::Process>(system_, std::filesystem::path());
        scope_.emplace(*process_);
    }

    foundation::VirtualClock clock;
    foundation::Trace trace{clock};
    foundation::DeviceProfile profile;

private:
    static std::filesystem::path makeFolder() {
        static std::atomic<int> counter{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("torchlet-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::filesystem::path storage_;
    foundation::System system_;
    std::unique_ptr<foundation::Process> process_;
    std::optional<foundation::Process::Scope> scope_;
};

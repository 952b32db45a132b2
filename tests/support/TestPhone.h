#pragma once
#include "TempFolder.h"

#include "foundation/Process.h"

#include <memory>
#include <optional>

// A phone on a virtual clock with a temporary storage folder and one running process, current for the
// test's length; relaunch() replaces the process and keeps the rest.
class TestPhone {
public:
    TestPhone() : system_{clock, trace, folder_.path, profile} { relaunch(); }
    ~TestPhone() { quit(); }

    foundation::Process& process() { return *process_; }
    const std::filesystem::path& storage() const { return folder_.path; }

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
    TempFolder folder_;
    foundation::System system_;
    std::unique_ptr<foundation::Process> process_;
    std::optional<foundation::Process::Scope> scope_;
};

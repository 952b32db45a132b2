#include "device/Device.h"

#include "foundation/UserDefaults.h"

#include <vector>

namespace device {

Device::Device(std::filesystem::path storage, std::unique_ptr<foundation::Clock> clock)
    : storage_(std::move(storage)),
      clock_(clock ? std::move(clock) : std::make_unique<foundation::VirtualClock>()),
      trace_(*clock_),
      system_{*clock_, trace_, storage_, profile_} {
    std::filesystem::create_directories(storage_);
}

Device::~Device() {
    // The device is switched off: processes end without a trace of it.
    trace_.setSink(nullptr);
    trace_.setKeepLines(false);
    while (!processes_.empty()) quit(std::string(processes_.begin()->first));
}

void Device::install(Deliverable deliverable) {
    auto name = deliverable.name;
    deliverables_[name] = std::move(deliverable);
}

const Deliverable* Device::deliverable(const std::string& name) const {
    auto it = deliverables_.find(name);
    return it == deliverables_.end() ? nullptr : &it->second;
}

foundation::Process& Device::launch(const std::string& name, const LaunchRequest&) {
    quit(name);
    const Deliverable* d = deliverable(name);
    auto bundle = d ? d->bundle : std::filesystem::path();
    auto& process = *(processes_[name] = std::make_unique<foundation::Process>(system_, bundle));
    trace_.emit("launch", name);
    if (d && d->entry) {
        foundation::Process::Scope scope(process);
        std::string argv0 = name;
        char* argv[] = {argv0.data(), nullptr};
        d->entry(1, argv);
    }
    return process;
}

void Device::quit(const std::string& requested) {
    const std::string name = requested;  // the caller's text may live in the map entry erased below
    auto it = processes_.find(name);
    if (it == processes_.end()) return;
    auto process = std::move(it->second);
    processes_.erase(it);
    process->terminate();
    trace_.emit("quit", name);
}

foundation::Process* Device::running(const std::string& name) {
    auto it = processes_.find(name);
    return it == processes_.end() ? nullptr : it->second.get();
}

void Device::writeSetting(const std::string& name, const std::string& key, foundation::Value value) {
    if (auto* process = running(name)) {
        foundation::Process::Scope scope(*process);
        auto& defaults = process->userDefaults();
        defaults.setObject(key, std::move(value));
        defaults.synchronize();
        return;
    }
    // Not running: the settings page writes the store file the app will read at its next launch.
    const Deliverable* d = deliverable(name);
    foundation::Process visitor(system_, d ? d->bundle : std::filesystem::path());
    foundation::Process::Scope scope(visitor);
    auto& defaults = visitor.userDefaults();
    defaults.setObject(key, std::move(value));
    defaults.synchronize();
}

void Device::setLowPowerMode(bool on) {
    if (profile_.lowPowerMode == on) return;
    profile_.lowPowerMode = on;
    for (auto& [name, process] : processes_) {
        foundation::Process::Scope scope(*process);
        process->processInfo().lowPowerModeChanged();
    }
}

void Device::runUntilIdle() {
    for (auto& [name, process] : processes_) {
        foundation::Process::Scope scope(*process);
        process->runLoop().runUntilIdle();
    }
}

void Device::runFor(foundation::Nanos d) {
    // All processes share one clock: step to each next due time across every loop, half-open as runFor is.
    const foundation::Nanos end = clock_->now() + d;
    for (;;) {
        runUntilIdle();
        foundation::Nanos next = -1;
        for (auto& [name, process] : processes_) {
            auto t = process->runLoop().nextDueTime();
            if (t >= 0 && (next < 0 || t < next)) next = t;
        }
        if (next < 0 || next >= end) break;
        clock_->advanceTo(next);
    }
    clock_->advanceTo(end);
}

}  // namespace device

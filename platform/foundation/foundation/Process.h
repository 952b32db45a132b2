#pragma once
#include "foundation/Bundle.h"
#include "foundation/NotificationCenter.h"
#include "foundation/ProcessInfo.h"
#include "foundation/RunLoop.h"
#include "foundation/System.h"
#include "foundation/TypedSlots.h"
#include "foundation/UserDefaults.h"

#include <memory>
#include <optional>
#include <string>

namespace foundation {

// One run of one deliverable: its run loop, default notification centre, settings store (with its
// registered defaults), main bundle and process-wide state. Nothing of it survives the process;
// a relaunch gets a fresh one on the same device.
class Process {
public:
    // `bundleRoot` is the deliverable's bundle folder; its identifier names the settings file. `info`: its
    // property list, when the system has read it already.
    Process(System& system, std::filesystem::path bundleRoot, std::optional<Dictionary> info = std::nullopt);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The process whose code is running now. There is always one while app code runs.
    static Process& current();
    static Process* currentOrNull();

    // Makes a process current for the length of a scope.
    class Scope {
    public:
        explicit Scope(Process& p) : previous_(current_) { current_ = &p; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Process* previous_;
    };

    System& system() { return system_; }
    const DeviceProfile& profile() const { return system_.profile; }
    Trace& trace() { return system_.trace; }
    RunLoop& runLoop() { return runLoop_; }
    NotificationCenter& notificationCenter() { return notifications_; }
    Bundle& mainBundle() { return bundle_; }
    UserDefaults& userDefaults();
    ProcessInfo& processInfo() { return processInfo_; }

    // The process-wide state object of type T, made on first use and gone with the process. Any thread may
    // ask (an extension is called on threads of the system's choosing); T guards its own contents.
    template <class T>
    T& state() {
        return states_.get<T>();
    }

    // Releases the process-wide state and everything the run loop holds (the process ends).
    void terminate();

private:
    static inline Process* current_ = nullptr;

    System& system_;
    RunLoop runLoop_;
    NotificationCenter notifications_;
    Bundle bundle_;
    ProcessInfo processInfo_;
    std::optional<UserDefaults> defaults_;
    TypedSlots states_;
};

}  // namespace foundation

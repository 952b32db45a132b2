/*
 * Keeps the analytics state in the process's state store. bootstrap runs once: it reports any
 * crash record left by an earlier run, then installs crash reporting, and the state uninstalls it
 * through the saved ticket when it is destroyed. logEvent traces each event, opens the event log
 * writer at the storage path on first use, and appends the event with the clock's time, logging
 * only the first failed write.
 */
#include "services/Analytics.h"

#include "services/CrashReporter.h"
#include "services/Event.h"
#include "services/EventLogWriter.h"

#include "foundation/Log.h"
#include "foundation/Process.h"

#include <cstdint>
#include <optional>

namespace services {

namespace {

// The client's state in one process; crash reporting ends with it.
struct AnalyticsState {
    bool bootstrapped = false;
    std::uint64_t crashTicket = 0;
    std::optional<EventLogWriter> writer;
    bool reportedWriteFailure = false;

    AnalyticsState() = default;
    AnalyticsState(const AnalyticsState&) = delete;
    AnalyticsState& operator=(const AnalyticsState&) = delete;
    // The ticket stays 0 when bootstrap never ran in this process.
    ~AnalyticsState() { CrashReporter::uninstall(crashTicket); }
};

EventLogWriter& writerOf(AnalyticsState& state, foundation::Process& process) {
    if (!state.writer) {
        // Created on first use; any notes the writer made while opening are logged once, here.
        state.writer.emplace(Analytics::eventLogPath(process.system().storage));
        for (const auto& note : state.writer->notes()) foundation::log("Analytics: %@", {note});
    }
    return *state.writer;
}

}  // namespace

void Analytics::bootstrap() {
    auto& process = foundation::Process::current();
    auto& state = process.state<AnalyticsState>();
    if (state.bootstrapped) return;
    // Set before the work, so every later call returns at once.
    state.bootstrapped = true;
    auto recordPath = crashRecordPath(process.system().storage);
    auto taken = CrashReporter::takeRecord(recordPath);
    if (taken.signal) {
        foundation::log("Analytics: the previous run crashed (signal %i)", {*taken.signal});
        // Sent through logEvent, so the crash reaches the trace and the event log like any other
        // event.
        logEvent("app_exception", {{"signal", *taken.signal}});
    } else if (!taken.problem.empty()) {
        foundation::log("Analytics: %@", {taken.problem});
    }
    // Installed only after the earlier run's record has been read.
    state.crashTicket = CrashReporter::install(recordPath);
}

void Analytics::logEvent(std::string_view name, const foundation::Dictionary& parameters) {
    auto& process = foundation::Process::current();
    auto& state = process.state<AnalyticsState>();
    process.trace().emit("event", describeEvent(name, parameters));
    auto& writer = writerOf(state, process);
    auto appended = writer.append(process.system().clock.now(), name, parameters);
    // Only the first failed append in a process is logged; later failures are silent, though each
    // event is still traced.
    if (!appended && !state.reportedWriteFailure) {
        state.reportedWriteFailure = true;
        foundation::log("Analytics: cannot write the event log (%@)", {appended.error().what});
    }
}

std::filesystem::path Analytics::eventLogPath(const std::filesystem::path& storage) {
    return storage / "Library" / "Analytics" / "events.log";
}

std::filesystem::path Analytics::crashRecordPath(const std::filesystem::path& storage) {
    return storage / "Library" / "Analytics" / "crash.record";
}

foundation::Dictionary Analytics::toDictionary(const StringParameters& parameters) {
    foundation::Dictionary dictionary;
    // Each string value becomes a Value under the same key.
    for (const auto& [key, value] : parameters) dictionary.emplace(key, foundation::Value(value));
    return dictionary;
}

}  // namespace services

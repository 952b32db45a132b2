// A long run into a file or a pipe, as a person runs the simulator: the screen stroboscope at its fastest
// for an hour of virtual time, the trace on standard output. The simulator runs as its own program, so
// what is measured is what a person waits for, system calls included. Counters: the trace's lines, the
// write calls the simulator made per line, and lines per second of real time.
#include "TempFolder.h"

#include "foundation/FileDescriptor.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>

extern char** environ;

namespace {

constexpr const char* kStrobeHour =
    "settings startup_mode=stroboscope stroboscopeMode-SpeedValue=0.02\n"
    "launch\n"
    "wait 3600\n"
    "quit\n";

// The write calls a finished child made, read before it is reaped.
long writeCalls(pid_t pid) {
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    long calls = -1;
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    for (std::string key; io >> key;) {
        long value = 0;
        io >> value;
        if (key == "syscw:") calls = value;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return calls;
}

pid_t spawnSimulator(const std::string& scenario, int out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string exe = TORCHLET_EXECUTABLE;
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(scenario.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void report(benchmark::State& state, long lines, long writes) {
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["writes_per_line"] = lines > 0 ? static_cast<double>(writes) / static_cast<double>(lines) : 0;
    state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

static void BM_StrobeHourIntoFile(benchmark::State& state) {
    TempFolder folder;
    const std::string scenario = (folder.path / "strobe.scenario").string();
    std::ofstream(scenario) << kStrobeHour;
    const std::string trace = (folder.path / "trace.txt").string();
    long lines = 0, writes = 0;
    for (auto _ : state) {
        // The simulator holds its own copy of the trace file's descriptor; this one goes once it has started.
        pid_t pid = spawnSimulator(
            scenario, foundation::FileDescriptor(::open(trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)).get());
        if (pid < 0) {
            state.SkipWithError("cannot start the simulator");
            return;
        }
        writes = writeCalls(pid);
        state.PauseTiming();
        std::ifstream in(trace);
        lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        state.ResumeTiming();
    }
    report(state, lines, writes);
}
BENCHMARK(BM_StrobeHourIntoFile)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_StrobeHourIntoPipe(benchmark::State& state) {
    TempFolder folder;
    const std::string scenario = (folder.path / "strobe.scenario").string();
    std::ofstream(scenario) << kStrobeHour;
    long lines = 0, writes = 0;
    for (auto _ : state) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            state.SkipWithError("cannot make a pipe");
            return;
        }
        const foundation::FileDescriptor read(ends[0]);
        // The writing end goes once the simulator holds it, so the reading ends with its output.
        pid_t pid = spawnSimulator(scenario, foundation::FileDescriptor(ends[1]).get());
        lines = 0;
        char buffer[1 << 16];
        for (ssize_t n; (n = ::read(read.get(), buffer, sizeof buffer)) > 0;)
            for (ssize_t i = 0; i < n; ++i) lines += buffer[i] == '\n';
        if (pid < 0) {
            state.SkipWithError("cannot start the simulator");
            return;
        }
        writes = writeCalls(pid);
    }
    report(state, lines, writes);
}
BENCHMARK(BM_StrobeHourIntoPipe)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
